// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How a language writes: the direction in which its texts run (Arabic, Hebrew, Persian and Urdu from right to
// left, most other scripts from left to right), and the regional form of its Han characters. The windows and the
// print set each language's texts in its direction and choose its fonts by them.

#include <string_view>

#include "core/text/TextRules.h"

namespace nalo {

// Whether a language's texts run from right to left. Its locale decides when it has one ("ar", "he", "fa-IR");
// without one, its alphabet decides: more of its letters are of a script that runs from right to left than of
// one that runs from left to right.
[[nodiscard]] bool RunsRightToLeft(std::string_view locale, std::string_view alphabet, const TextRules& rules);

// The regional forms of the Han characters, which Japanese, Korean and Chinese write differently and which fonts
// draw each in its own face.
enum class HanForm { None, Japanese, Korean, SimplifiedChinese, TraditionalChinese };
// The form of a locale ("ja", "zh-TW", "zh-Hant", "yue"), by the script that it writes most likely; None for a
// locale of another script and for none.
HanForm HanFormOf(std::string_view locale);

}  // namespace nalo
