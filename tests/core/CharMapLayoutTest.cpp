#include <gtest/gtest.h>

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

TEST(CharMapLayout, DescriptionGivesTheCodeInFourDigits) {
  EXPECT_EQ(CharacterDescription('A', CodePage::Cp1252), "A / U+0041");
  EXPECT_EQ(CharacterDescription(0xE9, CodePage::Cp1252), "\xE9 / U+00E9");
  EXPECT_EQ(CharacterDescription(0xFF, CodePage::Cp1252), "\xFF / U+00FF");
  EXPECT_EQ(CharacterDescription('!', CodePage::Cp1252), "! / U+0021");
  // The code point is the character's in the language's code page: the euro sign, and Cyrillic be.
  EXPECT_EQ(CharacterDescription(0x80, CodePage::Cp1252), "\x80 / U+20AC");
  EXPECT_EQ(CharacterDescription(0xE1, CodePage::Cp1251), "\xE1 / U+0431");
}

}  // namespace
}  // namespace nalo
