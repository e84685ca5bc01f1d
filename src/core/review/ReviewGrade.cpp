// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewGrade.h"

#include <array>
#include <utility>

namespace nalo {
namespace {

// Turns a judged answer into a memory grade, and verdicts and answer modes into words and back.
// One table for each enum serves both directions, so a word and its value can't drift apart. The
// grade depends first on the verdict; only an answer that is right by itself or by a rule goes on
// to the test of mode, try and time.
constexpr std::array<std::pair<VerdictKind, std::string_view>, 6> kVerdictWords = {{
    {VerdictKind::Right, "right"},
    {VerdictKind::RightByRule, "right by rule"},
    {VerdictKind::RightElsewhere, "right elsewhere"},
    {VerdictKind::RightAfterHint, "right after hint"},
    {VerdictKind::ClaimedRight, "claimed right"},
    {VerdictKind::Wrong, "wrong"},
}};

constexpr std::array<std::pair<AnswerMode, std::string_view>, 3> kModeWords = {{
    {AnswerMode::Typed, "typed"},
    {AnswerMode::Confirm, "confirm"},
    {AnswerMode::Choice, "choice"},
}};

template <typename Key, std::size_t N>
std::string_view WordOf(const std::array<std::pair<Key, std::string_view>, N>& words, Key key) {
  for (const auto& [k, word] : words)
    if (k == key) return word;
  // Reached only for a key that the table lacks, which gets the first row's word; the order of the
  // rows therefore matters.
  return words.front().second;
}

template <typename Key, std::size_t N>
std::optional<Key> KeyOf(const std::array<std::pair<Key, std::string_view>, N>& words, std::string_view word) {
  for (const auto& [key, w] : words)
    if (w == word) return key;
  // An unknown word gives none instead of a default, which lets the log pass over such a review.
  return std::nullopt;
}

}  // namespace

std::string_view VerdictKindWord(VerdictKind kind) {
  return WordOf(kVerdictWords, kind);
}

std::optional<VerdictKind> VerdictKindFromWord(std::string_view word) {
  return KeyOf(kVerdictWords, word);
}

std::string_view AnswerModeWord(AnswerMode mode) {
  return WordOf(kModeWords, mode);
}

std::optional<AnswerMode> AnswerModeFromWord(std::string_view word) {
  return KeyOf(kModeWords, word);
}

std::chrono::milliseconds EasyTime(std::size_t answerCharacters) {
  return std::chrono::milliseconds(3000 + 100 * static_cast<std::int64_t>(answerCharacters));
}

Grade GradeOf(VerdictKind kind, AnswerMode mode, bool firstTry, std::chrono::milliseconds answerTime,
              std::size_t answerCharacters) {
  switch (kind) {
    case VerdictKind::Wrong: return Grade::Again;
    case VerdictKind::RightAfterHint:
    case VerdictKind::ClaimedRight: return Grade::Hard;
    case VerdictKind::RightElsewhere: return Grade::Good;
    case VerdictKind::Right:
    case VerdictKind::RightByRule: break;
  }
  // The limit is inclusive: 8 characters allow 3000 + 800 = 3800 ms, so a typed first try at 3800
  // ms is Easy and at 3801 ms Good.
  const bool easy = mode == AnswerMode::Typed && firstTry && answerTime <= EasyTime(answerCharacters);
  return easy ? Grade::Easy : Grade::Good;
}

}  // namespace nalo
