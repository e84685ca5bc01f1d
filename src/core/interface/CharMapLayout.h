#pragma once
// The geometry of the character map: how many cells, how large, and how large the window becomes, from sizes
// measured in the language's font. A window that would not fit on the screen is cut to it and scrolls.

#include <string>

#include "core/text/CodePage.h"

namespace nalo {

struct CharMapMeasures {
  int Count = 0;          // characters of the alphabet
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

// Columns: the integer square root of the count; rows: as many as every character needs. Columns are narrowed
// (down to MgWidth) and rows lowered (down to TextHeight + 2) while the window would be at least as large as
// the screen; past those limits the window is made 2 pixels smaller than the screen and the grid scrolls. A grid
// narrower than MinimumWidth (as far as the screen allows) gets wider columns. An empty alphabet answers an
// empty layout.
CharMapLayout LayOutCharMap(const CharMapMeasures& m);

// The description of a character under the grid, in the language's code page: the character itself, then
// " / U+" and the character's Unicode code point, by which Linux desktops type a character (the character with
// code 233 of Windows-1252 reads "\xE9 / U+00E9").
std::string CharacterDescription(unsigned char ch, CodePage page);

}  // namespace nalo
