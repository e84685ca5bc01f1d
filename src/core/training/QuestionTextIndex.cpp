// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/QuestionTextIndex.h"

#include <algorithm>
#include <optional>

#include "core/pattern/Pattern.h"
#include "core/training/SpellingKeys.h"

namespace nalo {

// Files each question's text under two keys, all of its non-blank characters and just the first
// eight, in the maps of its side, and then finds the questions that an entry's lines accept.
// ForEachAccepted takes a line's keys from LineKeys, looks them up in the map of the same kind,
// and confirms each candidate with the parsed line, since a key only narrows the choice. The call
// number stored in seen_ keeps a question from being found twice in one call.
void QuestionTextIndex::Add(int question, int side, std::string text) {
  if (question < 0) return;
  const auto at = static_cast<std::size_t>(question);
  if (texts_.size() <= at) {
    texts_.resize(at + 1);
    seen_.resize(at + 1, 0);
  }
  Side& indexed = sides_[side == 1 ? 0 : 1];
  const TextForm form = FormOf(side);
  indexed.ByChars[TextKey(text, SpellingKeyKind::Whole, form)].push_back(question);
  indexed.ByPrefix[TextKey(text, SpellingKeyKind::Beginning, form)].push_back(question);
  indexed.All.push_back(question);
  texts_[at] = std::move(text);
}

void QuestionTextIndex::ForEachAccepted(const EntryLines& lines, int side,
                                        const std::function<void(int question)>& accepted) const {
  const Side& indexed = SideOf(side);
  const TextForm form = FormOf(side);
  if (indexed.All.empty() || lines.empty()) return;
  // The counter has wrapped to 0, which is also the mark of a question not yet found; without
  // clearing, such questions would pass for found already.
  if (++call_ == 0) {
    std::fill(seen_.begin(), seen_.end(), 0);
    call_ = 1;
  }
  std::vector<int> found;
  LineKeys keys;
  for (const std::string_view line : lines) {
    const SpellingKeyKind kind = keys.Of(line, form);
    std::optional<ParsedPattern> parsed;
    const auto tryQuestion = [&](int question) {
      const auto at = static_cast<std::size_t>(question);
      if (seen_[at] == call_) return;
      if (!keys.Parsed() && !parsed) parsed.emplace(line, form);  // a plain line is parsed only for a question
      if (!(keys.Parsed() ? *keys.Parsed() : *parsed).Matches(texts_[at])) return;
      seen_[at] = call_;
      found.push_back(question);
    };
    if (kind == SpellingKeyKind::None) {
      for (const int question : indexed.All) tryQuestion(question);
      continue;
    }
    const auto& buckets = kind == SpellingKeyKind::Whole ? indexed.ByChars : indexed.ByPrefix;
    for (const std::string& key : keys.Keys()) {
      const auto bucket = buckets.find(key);
      if (bucket == buckets.end()) continue;
      for (const int question : bucket->second) tryQuestion(question);
    }
  }
  // By now all matching is done, so a callback that searches this index again can't disturb this
  // search's marks.
  for (const int question : found) accepted(question);
}

}  // namespace nalo
