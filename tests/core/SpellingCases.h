// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Expression lines and texts of every shape that filing lines by their spellings must get right: groups,
// optional and nested parts, notes, escapes, blanks of all kinds, lines of many spellings and one nested too
// deep to follow.

#include <string>

#include "core/io/ByteStream.h"

namespace nalo::test {

inline TextList SpellingCaseLines() {
  TextList lines = {"to(go)", "[to] go", "{to} go", "a\\ b", "(a|b) c", "x[]", "a|b", "go [away]", "[[[[a]]]] b",
                    "\\(x\\)", "  spaced   out ", "",
                    "(go|walk|run) [away|off] (now|later|soon) [please] [at once] [if you can]",
                    // 625 spellings, filed under the few beginnings of their first eight characters
                    "walkers [a|b|c|d] [e|f|g|h] [i|j|k|l] [m|n|o|p]"};
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "(";
  deep += "deep";
  lines.push_back(deep);
  return lines;
}

inline TextList SpellingCaseTexts() {
  return {"togo",
          "to go",
          "go",
          "to\tgo",
          "a b",
          "a c",
          "b c",
          "x",
          "a",
          "b",
          "go away",
          "(x)",
          "spaced out",
          "",
          "deep",
          "walk off later please if you can",
          "run soon at once",
          "to  go",
          "walkers b g l",
          "walkers",
          "walkersz",
          "go\xA0"
          "away"};
}

}  // namespace nalo::test
