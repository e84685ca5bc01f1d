// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// From a judged answer to the grade that the memory model takes: what kind of verdict it was, in which answer
// mode, and how fast.

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>

#include "core/review/MemoryModel.h"
#include "core/training/TestSession.h"

namespace nalo {

// The words that the review log stores and nalo-tool prints.
std::string_view VerdictKindWord(VerdictKind kind);
std::optional<VerdictKind> VerdictKindFromWord(std::string_view word);
std::string_view AnswerModeWord(AnswerMode mode);
std::optional<AnswerMode> AnswerModeFromWord(std::string_view word);

// A typed answer given within this time counts as easy: 3 s and 0.1 s for each character of the answer.
std::chrono::milliseconds EasyTime(std::size_t answerCharacters);

// Wrong: Again. After a hint or claimed right: Hard. Right, also by a rule or through another entry: Good; a
// typed answer of the entry itself (or by a rule) right at the first try and within EasyTime: Easy.
Grade GradeOf(VerdictKind kind, AnswerMode mode, bool firstTry, std::chrono::milliseconds answerTime,
              std::size_t answerCharacters);

}  // namespace nalo
