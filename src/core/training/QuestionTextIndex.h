// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Question texts indexed by their non-blank characters. A walk over many entries then finds, for each entry,
// the questions whose text one of its expression lines accepts, without trying every question on every entry:
// only the questions whose text has the non-blank characters of one of the line's spellings are matched, or,
// for a line of too many spellings, those whose text begins as one of them begins.

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/data/EntryTexts.h"
#include "core/io/ByteStream.h"
#include "core/text/TextRules.h"

namespace nalo {

class QuestionTextIndex {
 public:
  // The texts of side 1 and side 2 have the forms of their languages.
  explicit QuestionTextIndex(TextForm form1 = TextForm::SingleByte, TextForm form2 = TextForm::SingleByte)
      : forms_{form1, form2} {}

  // Question number `question` (0 or more) shows text and expects the entries whose lines of side (1 or 2)
  // accept it.
  void Add(int question, int side, std::string text);
  [[nodiscard]] bool HasSide(int side) const { return !SideOf(side).All.empty(); }

  // Calls accepted(question) once for every indexed question of that side whose text one of lines accepts,
  // case-sensitive: the same questions that EntryMatches with caseSensitive would accept, in no particular
  // order. Each line is parsed at most once.
  void ForEachAccepted(const EntryLines& lines, int side, const std::function<void(int question)>& accepted) const;

 private:
  struct Side {
    std::unordered_map<std::string, std::vector<int>> ByChars;
    std::unordered_map<std::string, std::vector<int>> ByPrefix;
    std::vector<int> All;
  };
  const Side& SideOf(int side) const { return sides_[side == 1 ? 0 : 1]; }
  TextForm FormOf(int side) const { return forms_[side == 1 ? 0 : 1]; }

  std::array<TextForm, 2> forms_;
  std::array<Side, 2> sides_;
  std::vector<std::string> texts_;  // by question number
  // The questions found for the current entry, marked with the number of the call that found them.
  mutable std::vector<unsigned> seen_;
  mutable unsigned call_ = 0;
};

}  // namespace nalo
