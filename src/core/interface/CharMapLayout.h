// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character map: which characters it offers, and its geometry (how many cells, how large, and how large the
// window becomes) from sizes measured in the language's font. A window that would not fit on the screen is cut
// to it and scrolls.

#include <string>
#include <string_view>
#include <vector>

#include "core/text/TextRules.h"

namespace nalo {

struct CharMapMeasures {
  int Count = 0;          // characters of the alphabet
  int BlockCount = 0;     // characters of the Unicode block shown after them, on rows of their own
  int MgWidth = 0;        // width of "mg": the narrowest a column may become
  int CellWidth = 0;      // width of "mggmo": the column width to start from
  int TextHeight = 0;     // height of a line of the alphabet's text
  int GridLineWidth = 1;  // between two columns or two rows
  int LangHeight = 0;     // the label above the grid
  int KeyHeight = 0;      // the label below the grid
  int FrameWidth = 0;     // what the window adds around its client area
  int FrameHeight = 0;
  int MinimumWidth = 0;  // the client width that shows the window's title and both labels whole
  int ScreenWidth = 0;
  int ScreenHeight = 0;
};

struct CharMapLayout {
  int Columns = 0;
  int Rows = 0;
  int ColumnWidth = 0;
  int RowHeight = 0;
  int ClientWidth = 0;  // of the window, the two labels included in the height
  int ClientHeight = 0;
  bool ScrollBars = false;
  bool operator==(const CharMapLayout&) const = default;
};

// Columns: the integer square root of all cells; rows: as many as the alphabet needs, and below them as many as
// the block needs. Columns are narrowed
// (down to MgWidth) and rows lowered (down to TextHeight + 2) while the window would be at least as large as
// the screen; past those limits the window is made 2 pixels smaller than the screen and the grid scrolls. A grid
// narrower than MinimumWidth (as far as the screen allows) gets wider columns. An empty alphabet answers an
// empty layout.
CharMapLayout LayOutCharMap(const CharMapMeasures& m);

// The characters of a language's alphabet, one cell each and in order: one that occurs twice has two cells.
std::vector<char32_t> AlphabetCharacters(std::string_view alphabet, const TextRules& rules);

// A block of Unicode: its English name ("Hiragana", "CJK Unified Ideographs") and its characters that can be
// shown and typed (assigned, neither control characters nor surrogates nor for private use), in code point order.
struct UnicodeBlock {
  std::string Name;
  std::vector<char32_t> Characters;
  bool operator==(const UnicodeBlock&) const = default;
};
// The block that holds ch; no name and no characters for a character outside every block.
UnicodeBlock BlockOf(char32_t ch);

// Whether the map of a language of these rules shows, after the alphabet, the Unicode block of the character
// under its cursor: a Unicode language's can hold any character, a code page's only its alphabet's.
[[nodiscard]] bool ShowsUnicodeBlocks(const TextRules& rules);

// The description of a character under the grid, as UTF-8: the character, then " / U+" and its Unicode code
// point, by which Linux desktops type a character (the character with code 233 of Windows-1252 reads
// "\u00E9 / U+00E9"); in Unicode, where the map offers whole blocks, then " / " and the name of its block
// ("\u3042 / U+3042 / Hiragana").
std::string CharacterDescription(char32_t ch, const TextRules& rules);

}  // namespace nalo
