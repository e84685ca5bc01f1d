// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print settings kept in section P of settings.ini: margins in millimetres, the language header and the
// footer.

#include <string_view>

namespace nalo {

class IniFile;

struct PrintSettings {
  int LeftMargin = 20;
  int TopMargin = 20;
  int RightMargin = 20;
  int BottomMargin = 20;
  bool LanguageHeader = true;
  bool HeaderOnFirstPageOnly = true;
  bool FileNameInFooter = true;
  bool PageNumberInFooter = true;
  // The footer's page number as "page 2 of 4" (after a dash), instead of "(#2)".
  bool PageOfPages = false;
  // The point size of both languages' texts; 0: the size that each language has on screen.
  int FontSize = 11;
  bool operator==(const PrintSettings&) const = default;
};

inline constexpr int kDefaultMargin = 20;
// A margin wider than any sheet is a damaged setting, not a wish: it falls back to the default like text does.
inline constexpr int kLargestMargin = 1000;

// A margin as typed or stored: a whole decimal number from 0 to kLargestMargin, else the default.
int MarginFromText(std::string_view text);

// The largest print font size; a larger stored one is damaged and falls back to the default.
inline constexpr int kLargestPrintFontSize = 96;

// Missing, unreadable and out-of-range keys take their defaults.
PrintSettings ReadPrintSettings(const IniFile& ini);
// All ten keys, the booleans as 1 or 0.
void WritePrintSettings(IniFile& ini, const PrintSettings& settings);

}  // namespace nalo
