#include "core/interface/CharMapLayout.h"

#include <algorithm>
#include <cstdio>

namespace nalo {
namespace {

int IntegerSqrt(int n) {
  int root = 0;
  while ((root + 1) * (root + 1) <= n) ++root;
  return root;
}

// Extent of count cells of the given size with one grid line between each two.
int Extent(int cell, int count, int line) {
  return cell * count + line * (count - 1);
}

}  // namespace

CharMapLayout LayOutCharMap(const CharMapMeasures& m) {
  CharMapLayout layout;
  if (m.Count <= 0) return layout;
  layout.Columns = IntegerSqrt(m.Count);
  layout.Rows = (m.Count + layout.Columns - 1) / layout.Columns;
  layout.ColumnWidth = m.CellWidth;
  layout.RowHeight = m.TextHeight + 4;

  layout.ClientWidth = Extent(layout.ColumnWidth, layout.Columns, m.GridLineWidth);
  while (layout.ClientWidth + m.FrameWidth >= m.ScreenWidth) {
    if (m.MgWidth >= layout.ColumnWidth) {
      layout.ClientWidth = m.ScreenWidth - 2 - m.FrameWidth;
      layout.ScrollBars = true;
      break;
    }
    --layout.ColumnWidth;
    layout.ClientWidth = Extent(layout.ColumnWidth, layout.Columns, m.GridLineWidth);
  }
  // A few characters would leave the title and the key line cut off: the columns share the missing width.
  const int minimum = std::min(m.MinimumWidth, m.ScreenWidth - 2 - m.FrameWidth);
  if (layout.ClientWidth < minimum) {
    const int lines = m.GridLineWidth * (layout.Columns - 1);
    layout.ColumnWidth = (minimum - lines + layout.Columns - 1) / layout.Columns;
    layout.ClientWidth = Extent(layout.ColumnWidth, layout.Columns, m.GridLineWidth);
  }

  const int labels = m.LangHeight + m.KeyHeight;
  layout.ClientHeight = Extent(layout.RowHeight, layout.Rows, m.GridLineWidth) + labels;
  while (layout.ClientHeight + m.FrameHeight >= m.ScreenHeight) {
    if (m.TextHeight + 2 >= layout.RowHeight) {
      layout.ClientHeight = m.ScreenHeight - 2 - m.FrameHeight;
      layout.ScrollBars = true;
      break;
    }
    --layout.RowHeight;
    layout.ClientHeight = Extent(layout.RowHeight, layout.Rows, m.GridLineWidth) + labels;
  }
  return layout;
}

std::string CharacterDescription(unsigned char ch, CodePage page) {
  char codes[16];
  std::snprintf(codes, sizeof codes, " / U+%04X", static_cast<unsigned>(ByteToUnicode(ch, page)));
  return std::string(1, static_cast<char>(ch)) + codes;
}

}  // namespace nalo
