// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interface/CharMapLayout.h"

#include <unicode/uchar.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cstdio>

#include "core/text/CodePage.h"

namespace nalo {
namespace {

// The largest root whose square is not above n: 30 gives 5, as 36 is too many.
int IntegerSqrt(int n) {
  int root = 0;
  while ((root + 1) * (root + 1) <= n) ++root;
  return root;
}

// Extent of count cells of the given size with one grid line between each two.
int Extent(int cell, int count, int line) {
  return cell * count + line * (count - 1);
}

int RowsFor(int cells, int columns) {
  return (cells + columns - 1) / columns;
}

// What a cell can't show or a field can't take: no character, a control character, half of a surrogate pair,
// or one for private use.
bool IsOffered(UChar32 ch) {
  switch (u_charType(ch)) {
    case U_UNASSIGNED:
    case U_CONTROL_CHAR:
    case U_SURROGATE:
    case U_PRIVATE_USE_CHAR: return false;
    default: return true;
  }
}

}  // namespace

CharMapLayout LayOutCharMap(const CharMapMeasures& m) {
  CharMapLayout layout;
  if (m.Count <= 0) return layout;
  layout.Columns = IntegerSqrt(m.Count + std::max(m.BlockCount, 0));
  layout.Rows = RowsFor(m.Count, layout.Columns) + RowsFor(std::max(m.BlockCount, 0), layout.Columns);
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

std::vector<char32_t> AlphabetCharacters(std::string_view alphabet, const TextRules& rules) {
  std::vector<char32_t> characters;
  for (std::size_t pos = 0; pos < alphabet.size();) characters.push_back(rules.NextChar(alphabet, pos));
  return characters;
}

UnicodeBlock BlockOf(char32_t ch) {
  UnicodeBlock block;
  const auto code = static_cast<int32_t>(ublock_getCode(static_cast<UChar32>(ch)));
  if (code == UBLOCK_NO_BLOCK || code == UBLOCK_INVALID_CODE) return block;
  // ICU's names join their words with underscores.
  if (const char* name = u_getPropertyValueName(UCHAR_BLOCK, code, U_LONG_PROPERTY_NAME)) block.Name = name;
  std::replace(block.Name.begin(), block.Name.end(), '_', ' ');
  UErrorCode error = U_ZERO_ERROR;
  USet* set = uset_openEmpty();
  uset_applyIntPropertyValue(set, UCHAR_BLOCK, code, &error);
  if (U_SUCCESS(error)) {
    for (int32_t range = 0; range < uset_getItemCount(set); ++range) {
      UChar32 start = 0;
      UChar32 end = 0;
      if (uset_getItem(set, range, &start, &end, nullptr, 0, &error) != 0 || U_FAILURE(error)) break;
      for (UChar32 c = start; c <= end; ++c)
        if (IsOffered(c)) block.Characters.push_back(static_cast<char32_t>(c));
    }
  }
  uset_close(set);
  return block;
}

bool ShowsUnicodeBlocks(const TextRules& rules) {
  return rules.Form() == TextForm::Utf8;
}

std::string CharacterDescription(char32_t ch, const TextRules& rules) {
  std::string description;
  AppendUtf8(description, ch);
  char codes[16];
  std::snprintf(codes, sizeof codes, " / U+%04X", static_cast<unsigned>(ch));
  description += codes;
  if (ShowsUnicodeBlocks(rules))
    if (const std::string name = BlockOf(ch).Name; !name.empty()) description += " / " + name;
  return description;
}

}  // namespace nalo
