// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/interface/CharMapLayout.h"

namespace nalo {
namespace {

// A 10-point font: "mg" 17 pixels, "mggmo" 40, text 16 high; labels 10 and 8 pixels higher than their text.
CharMapMeasures Normal(int count) {
  CharMapMeasures m;
  m.Count = count;
  m.MgWidth = 17;
  m.CellWidth = 40;
  m.TextHeight = 16;
  m.GridLineWidth = 1;
  m.LangHeight = 26;
  m.KeyHeight = 24;
  m.ScreenWidth = 1920;
  m.ScreenHeight = 1080;
  return m;
}

TEST(CharMapLayout, SquareishGridWithACellForEveryCharacter) {
  const struct {
    int Count;
    int Columns;
    int Rows;
  } cases[] = {{1, 1, 1},  {4, 2, 2},  {5, 2, 3},  {8, 2, 4},    {26, 5, 6},
               {59, 7, 9}, {64, 8, 8}, {65, 8, 9}, {256, 16, 16}};
  for (const auto& c : cases) {
    const CharMapLayout l = LayOutCharMap(Normal(c.Count));
    EXPECT_EQ(l.Columns, c.Columns) << c.Count;
    EXPECT_EQ(l.Rows, c.Rows) << c.Count;
    EXPECT_GE(l.Columns * l.Rows, c.Count);
    EXPECT_LT(l.Columns * (l.Rows - 1), c.Count) << "a whole empty row for " << c.Count;
    EXPECT_EQ(l.ColumnWidth, 40);
    EXPECT_EQ(l.RowHeight, 20);
    EXPECT_EQ(l.ClientWidth, 40 * c.Columns + c.Columns - 1) << c.Count;
    EXPECT_EQ(l.ClientHeight, 20 * c.Rows + c.Rows - 1 + 26 + 24) << c.Count;
    EXPECT_FALSE(l.ScrollBars);
  }
}

TEST(CharMapLayout, EmptyAlphabetHasNoCells) {
  EXPECT_EQ(LayOutCharMap(Normal(0)), CharMapLayout{});
}

TEST(CharMapLayout, NarrowerColumnsAndLowerRowsBeforeScrolling) {
  // 26 characters in 5 columns of 250 pixels are wider than 1024: columns shrink until the window is narrower
  // than the screen (5 x 204 + 4 = 1024 is still too wide).
  CharMapMeasures m = Normal(26);
  m.MgWidth = 100;
  m.CellWidth = 250;
  m.TextHeight = 40;
  m.ScreenWidth = 1024;
  m.ScreenHeight = 768;
  CharMapLayout l = LayOutCharMap(m);
  EXPECT_EQ(l.ColumnWidth, 203);
  EXPECT_EQ(l.ClientWidth, 1019);
  EXPECT_EQ(l.RowHeight, 44);
  EXPECT_FALSE(l.ScrollBars);

  // 9 rows of 69 pixels with labels of 75 and 73 reach 777: rows lose 2 pixels, still above the text + 2.
  m = Normal(59);
  m.TextHeight = 65;
  m.LangHeight = 75;
  m.KeyHeight = 73;
  m.ScreenWidth = 1024;
  m.ScreenHeight = 768;
  l = LayOutCharMap(m);
  EXPECT_EQ(l.RowHeight, 67);
  EXPECT_EQ(l.ClientHeight, 9 * 67 + 8 + 75 + 73);
  EXPECT_EQ(l.ColumnWidth, 40);
  EXPECT_FALSE(l.ScrollBars);
}

TEST(CharMapLayout, AFewCharactersGetColumnsWideEnoughForTheTitleAndTheKeyLine) {
  CharMapMeasures m = Normal(5);  // 2 columns: 81 pixels
  m.MinimumWidth = 200;
  CharMapLayout l = LayOutCharMap(m);
  EXPECT_EQ(l.ColumnWidth, 100);
  EXPECT_EQ(l.ClientWidth, 201);
  m.MinimumWidth = 60;  // narrower than the grid: no change
  EXPECT_EQ(LayOutCharMap(m), LayOutCharMap(Normal(5)));
  m = Normal(1);
  m.MinimumWidth = 5000;  // never wider than the screen
  m.FrameWidth = 8;
  EXPECT_EQ(LayOutCharMap(m).ClientWidth, 1920 - 2 - 8);
}

TEST(CharMapLayout, HugeFontIsCutToTheScreenAndScrolls) {
  CharMapMeasures m = Normal(59);
  m.MgWidth = 300;
  m.CellWidth = 700;
  m.TextHeight = 300;
  m.LangHeight = 310;
  m.KeyHeight = 308;
  m.FrameWidth = 8;
  m.FrameHeight = 30;
  m.ScreenWidth = 1024;
  m.ScreenHeight = 768;
  const CharMapLayout l = LayOutCharMap(m);
  EXPECT_EQ(l.Columns, 7);
  EXPECT_EQ(l.Rows, 9);
  EXPECT_EQ(l.ColumnWidth, 300);  // narrowed down to the width of "mg"
  EXPECT_EQ(l.RowHeight, 302);    // lowered down to the text height + 2
  EXPECT_EQ(l.ClientWidth + m.FrameWidth, 1024 - 2);
  EXPECT_EQ(l.ClientHeight + m.FrameHeight, 768 - 2);
  EXPECT_TRUE(l.ScrollBars);

  // Too high but not too wide: only the height is cut, and the grid still scrolls.
  m.Count = 1;
  const CharMapLayout one = LayOutCharMap(m);
  EXPECT_EQ(one.ClientWidth, 700);
  EXPECT_EQ(one.ClientHeight + m.FrameHeight, 768 - 2);
  EXPECT_TRUE(one.ScrollBars);
}

TEST(CharMapLayout, TheBlockStartsOnARowOfItsOwnBelowTheAlphabet) {
  CharMapMeasures m = Normal(50);
  m.BlockCount = 93;  // Hiragana
  const CharMapLayout l = LayOutCharMap(m);
  EXPECT_EQ(l.Columns, 11);  // the square root of all 143 cells
  EXPECT_EQ(l.Rows, 5 + 9);  // 50 characters need 5 rows, the block 9 more
  EXPECT_EQ(l.ClientHeight, 20 * 14 + 13 + 26 + 24);
  m.Count = 0;
  EXPECT_EQ(LayOutCharMap(m), CharMapLayout()) << "a block without an alphabet has no map";
}

TEST(CharMapLayout, DescriptionGivesTheCodePointAndTheBlockOfUnicode) {
  const auto cyrillic = MakeTextRules(204);
  const auto unicode = MakeTextRules(kUnicodeCharset);
  const struct {
    char32_t Character;
    const TextRules& Rules;
    const char* Description;
  } cases[] = {
      {U'A', Windows1252Rules(), "A / U+0041"},
      {U'\u00E9', Windows1252Rules(), "\u00E9 / U+00E9"},
      {U'\u00FF', Windows1252Rules(), "\u00FF / U+00FF"},
      {U'!', Windows1252Rules(), "! / U+0021"},
      // The code page's byte 0x80 is the euro sign, and 0xE1 of Windows-1251 Cyrillic be.
      {U'\u20AC', Windows1252Rules(), "\u20AC / U+20AC"},
      {U'\u0431', *cyrillic, "\u0431 / U+0431"},
      // Unicode adds the block, beyond the first plane too.
      {U'A', *unicode, "A / U+0041 / Basic Latin"},
      {U'\u3042', *unicode, "\u3042 / U+3042 / Hiragana"},
      {U'\u0915', *unicode, "\u0915 / U+0915 / Devanagari"},
      {U'\U0001D11E', *unicode, "\U0001D11E / U+1D11E / Musical Symbols"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CharacterDescription(c.Character, c.Rules), c.Description) << static_cast<unsigned>(c.Character);
}

TEST(CharMapLayout, TheCharactersAreTheAlphabetsOneByOneAndTheBlocksThatCanBeTyped) {
  EXPECT_EQ(AlphabetCharacters("a\xC3\xA4\xE3\x81\x82"
                               "a",
                               *MakeTextRules(kUnicodeCharset)),
            (std::vector<char32_t>{U'a', U'\u00E4', U'\u3042', U'a'}));
  EXPECT_EQ(AlphabetCharacters("a\xE1", *MakeTextRules(204)), (std::vector<char32_t>{U'a', U'\u0431'}));
  EXPECT_TRUE(ShowsUnicodeBlocks(*MakeTextRules(kUnicodeCharset)));
  EXPECT_FALSE(ShowsUnicodeBlocks(Windows1252Rules()));

  const UnicodeBlock hiragana = BlockOf(U'\u3093');
  EXPECT_EQ(hiragana.Name, "Hiragana");
  ASSERT_FALSE(hiragana.Characters.empty());
  // U+3040 and U+3097 are unassigned; the combining sound marks U+3099 and U+309A are characters to type.
  EXPECT_EQ(hiragana.Characters.front(), U'\u3041');
  EXPECT_EQ(hiragana.Characters.back(), U'\u309F');
  EXPECT_NE(std::find(hiragana.Characters.begin(), hiragana.Characters.end(), U'\u3099'), hiragana.Characters.end());
  EXPECT_EQ(std::find(hiragana.Characters.begin(), hiragana.Characters.end(), U'\u3097'), hiragana.Characters.end());
  EXPECT_EQ(BlockOf(U'\u6F22').Name, "CJK Unified Ideographs");
  // Control characters are no cells, and private use has no characters to offer.
  const UnicodeBlock latin = BlockOf(U'a');
  EXPECT_EQ(latin.Characters.front(), U' ');
  EXPECT_EQ(latin.Characters.back(), U'~');
  EXPECT_TRUE(BlockOf(U'\uE000').Characters.empty());
  EXPECT_EQ(BlockOf(0x10FFFF + 1), UnicodeBlock());
}

}  // namespace
}  // namespace nalo
