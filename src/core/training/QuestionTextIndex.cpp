#include "core/training/QuestionTextIndex.h"

#include <algorithm>
#include <optional>

#include "core/pattern/Pattern.h"
#include "core/pattern/SpellingPrefixes.h"

namespace nalo {
namespace {

// Eight characters tell most vocabulary apart; a line with more than kPrefixLimit beginnings is tried against
// every question of its side instead.
constexpr std::size_t kPrefixLength = 8;
constexpr std::size_t kPrefixLimit = 256;

}  // namespace

void QuestionTextIndex::Add(int question, int side, std::string text) {
  if (question < 0) return;
  const auto at = static_cast<std::size_t>(question);
  if (texts_.size() <= at) {
    texts_.resize(at + 1);
    seen_.resize(at + 1, 0);
  }
  Side& indexed = sides_[side == 1 ? 0 : 1];
  indexed.ByPrefix[NonBlankPrefix(text, kPrefixLength)].push_back(question);
  indexed.All.push_back(question);
  texts_[at] = std::move(text);
}

void QuestionTextIndex::ForEachAccepted(const EntryLines& lines, int side,
                                        const std::function<void(int question)>& accepted) const {
  const Side& indexed = SideOf(side);
  if (indexed.All.empty() || lines.empty()) return;
  if (++call_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    call_ = 1;
  }
  std::vector<int> found;
  std::vector<std::string> prefixes;
  for (const std::string_view line : lines) {
    std::optional<ParsedPattern> parsed;
    const auto tryQuestion = [&](int question) {
      const auto at = static_cast<std::size_t>(question);
      if (seen_[at] == call_) return;
      if (!parsed) parsed.emplace(line);
      if (!parsed->Matches(texts_[at])) return;
      seen_[at] = call_;
      found.push_back(question);
    };
    std::string spelling;
    bool known = true;
    if (PlainSpelling(line, spelling)) {
      prefixes.assign(1, NonBlankPrefix(spelling, kPrefixLength));
    } else {
      parsed.emplace(line);
      known = SpellingPrefixes(parsed->Parts(), kPrefixLength, kPrefixLimit, prefixes);
    }
    if (!known) {
      for (const int question : indexed.All) tryQuestion(question);
      continue;
    }
    for (const std::string& prefix : prefixes) {
      const auto bucket = indexed.ByPrefix.find(prefix);
      if (bucket == indexed.ByPrefix.end()) continue;
      for (const int question : bucket->second) tryQuestion(question);
    }
  }
  for (const int question : found) accepted(question);
}

}  // namespace nalo
