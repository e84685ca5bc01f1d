#include "core/training/QuestionTextIndex.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/pattern/Pattern.h"
#include "core/pattern/SpellingPrefixes.h"

namespace nalo {
namespace {

// A line of up to kPrefixLimit spellings finds the questions of the same characters as one of them; a line of
// more, those that begin with the first eight characters of one; a line of more beginnings than that is tried
// against every question of its side.
constexpr std::size_t kWhole = std::numeric_limits<std::size_t>::max();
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
  const TextForm form = FormOf(side);
  indexed.ByChars[NonBlankChars(text, form)].push_back(question);
  indexed.ByPrefix[NonBlankPrefix(text, kPrefixLength, form)].push_back(question);
  indexed.All.push_back(question);
  texts_[at] = std::move(text);
}

void QuestionTextIndex::ForEachAccepted(const EntryLines& lines, int side,
                                        const std::function<void(int question)>& accepted) const {
  const Side& indexed = SideOf(side);
  const TextForm form = FormOf(side);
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
      if (!parsed) parsed.emplace(line, form);
      if (!parsed->Matches(texts_[at])) return;
      seen_[at] = call_;
      found.push_back(question);
    };
    std::string spelling;
    const std::unordered_map<std::string, std::vector<int>>* buckets = &indexed.ByChars;
    if (PlainSpelling(line, spelling, form)) {
      prefixes.assign(1, NonBlankChars(spelling, form));
    } else {
      parsed.emplace(line, form);
      if (!SpellingPrefixes(parsed->Parts(), kWhole, kPrefixLimit, prefixes, form)) {
        buckets = &indexed.ByPrefix;
        if (!SpellingPrefixes(parsed->Parts(), kPrefixLength, kPrefixLimit, prefixes, form)) buckets = nullptr;
      }
    }
    if (!buckets) {
      for (const int question : indexed.All) tryQuestion(question);
      continue;
    }
    for (const std::string& prefix : prefixes) {
      const auto bucket = buckets->find(prefix);
      if (bucket == buckets->end()) continue;
      for (const int question : bucket->second) tryQuestion(question);
    }
  }
  for (const int question : found) accepted(question);
}

}  // namespace nalo
