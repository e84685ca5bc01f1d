// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/WritingSystem.h"

#include <unicode/uchar.h>
#include <unicode/uloc.h>

#include <string>

namespace nalo {

// The alphabet is read only when IcuLocale gives an empty id. A tie, as with an empty alphabet,
// counts as left to right.
bool RunsRightToLeft(std::string_view locale, std::string_view alphabet, const TextRules& rules) {
  if (const std::string id = IcuLocale(locale); !id.empty()) return uloc_isRightToLeft(id.c_str()) != 0;
  int rightToLeft = 0;
  int leftToRight = 0;
  // NextChar moves pos past each character, by one byte even for a malformed one, so the loop
  // needs no step of its own.
  for (std::size_t pos = 0; pos < alphabet.size();) {
    switch (u_charDirection(static_cast<UChar32>(rules.NextChar(alphabet, pos)))) {
      case U_RIGHT_TO_LEFT:
      case U_RIGHT_TO_LEFT_ARABIC: ++rightToLeft; break;
      case U_LEFT_TO_RIGHT: ++leftToRight; break;
      // Digits, punctuation and other characters without a strong direction count for neither
      // side.
      default: break;
    }
  }
  return rightToLeft > leftToRight;
}

HanForm HanFormOf(std::string_view locale) {
  const std::string id = IcuLocale(locale);
  if (id.empty()) return HanForm::None;
  char likely[ULOC_FULLNAME_CAPACITY] = {};
  char script[ULOC_SCRIPT_CAPACITY] = {};
  UErrorCode error = U_ZERO_ERROR;
  // A tag seldom names its script, so ICU adds the likely one: "zh-TW" becomes zh_Hant_TW, which
  // gives Hant.
  uloc_addLikelySubtags(id.c_str(), likely, sizeof likely, &error);
  uloc_getScript(likely, script, sizeof script, &error);
  // One check covers both calls, since ICU functions do nothing once error holds a failure.
  if (U_FAILURE(error)) return HanForm::None;
  const std::string_view written(script);
  if (written == "Jpan") return HanForm::Japanese;
  if (written == "Kore") return HanForm::Korean;
  if (written == "Hans") return HanForm::SimplifiedChinese;
  if (written == "Hant") return HanForm::TraditionalChinese;
  return HanForm::None;
}

}  // namespace nalo
