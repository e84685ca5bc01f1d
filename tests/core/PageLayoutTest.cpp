// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/printing/PageLayout.h"

#include <gtest/gtest.h>

#include "core/settings/IniFile.h"

namespace nalo::test {
namespace {

// Every character is 10 dots wide; a line of the header font is 50 dots high, of every other font 40. A text
// wraps into as many lines as its width needs.
class FixedMeasurer : public PrintMeasurer {
 public:
  int WrappedHeight(PrintFont font, std::string_view text, int width) override {
    const int lines = std::max<int>(1, (TextWidth(font, text) + width - 1) / width);
    return lines * LineHeight(font);
  }
  int TextWidth(PrintFont, std::string_view text) override { return 10 * static_cast<int>(text.size()); }
  int TextHeight(PrintFont font, std::string_view) override { return LineHeight(font); }
  static int LineHeight(PrintFont font) { return font == PrintFont::Header ? 50 : 40; }
};

// A portrait A4 page at 10 dots per millimetre. With the default margins of 20 mm the columns are 800 dots wide
// at 200 and 1100; the footer's top is 2730 and the body ends at 2670; below the header the body starts at 300.
PrintRequest A4(int rows, std::string title = "verbs.dat") {
  PrintRequest request;
  for (int i = 0; i < rows; ++i) request.Rows.push_back({"w" + std::to_string(i), "x"});
  request.Language1Name = "English";
  request.Language2Name = "German";
  request.Title = std::move(title);
  request.Page = {2100, 2970, 297};
  return request;
}

PageLayout LayOut(const PrintRequest& request) {
  FixedMeasurer measurer;
  return LayOutPages(request, measurer);
}

std::vector<const PrintText*> TextsIn(const PrintedPage& page, PrintFont font) {
  std::vector<const PrintText*> texts;
  for (const PrintText& text : page.Texts)
    if (text.Font == font) texts.push_back(&text);
  return texts;
}

TEST(PageLayout, RowsHeaderFooterAndSeparatorsOfTheFirstPage) {
  Entry entry;
  entry.SetLines(EntryField::Expressions1, {"to {go}", "went", "gone  away"});
  entry.SetLines(EntryField::Expressions2, {"gehen"});
  PrintRequest request = A4(0);
  request.Rows = {PrintRowOf(entry), {std::string(100, 'a'), "b"}};
  const PageLayout layout = LayOut(request);

  ASSERT_TRUE(layout.Ok());
  ASSERT_EQ(layout.Pages.size(), 1u);
  const PrintedPage& page = layout.Pages[0];
  const std::vector<PrintText> expected = {
      {PrintFont::Header, "English", 200 + (800 - 70) / 2, 200, 0},
      {PrintFont::Header, "German", 1100 + (800 - 60) / 2, 200, 0},
      // The display forms, without braces, joined by "; ".
      {PrintFont::Language1, "to go; went; gone away", 200, 300, 800},
      {PrintFont::Language2, "gehen", 1100, 300, 800},
      // The second row starts 2 mm below the first; its left text needs two lines.
      {PrintFont::Language1, std::string(100, 'a'), 200, 360, 800},
      {PrintFont::Language2, "b", 1100, 360, 800},
      {PrintFont::Footer, "verbs.dat (#1)", 200 + (1700 - 140) / 2, 2730, 0},
  };
  EXPECT_EQ(page.Texts, expected);
  // Each separator, the last one too, lies 1 mm above where the next row would start.
  const std::vector<PrintLine> lines = {{200, 1900, 350}, {200, 1900, 450}};
  EXPECT_EQ(page.Lines, lines);
}

TEST(PageLayout, TheHeaderDecidesWhereTheBodyOfEachPageStarts) {
  struct Case {
    bool Header, FirstOnly;
    int HeadersOnPage2, Top1, Top2;
  } cases[] = {
      {true, true, 0, 300, 200},
      {true, false, 2, 300, 300},
      {false, true, 0, 200, 200},
  };
  for (const Case& c : cases) {
    PrintRequest request = A4(100);
    request.Settings.LanguageHeader = c.Header;
    request.Settings.HeaderOnFirstPageOnly = c.FirstOnly;
    const PageLayout layout = LayOut(request);
    ASSERT_GE(layout.Pages.size(), 2u);
    EXPECT_EQ(TextsIn(layout.Pages[1], PrintFont::Header).size(), static_cast<std::size_t>(c.HeadersOnPage2));
    EXPECT_EQ(TextsIn(layout.Pages[0], PrintFont::Language1).front()->Y, c.Top1);
    EXPECT_EQ(TextsIn(layout.Pages[1], PrintFont::Language1).front()->Y, c.Top2);
  }
}

TEST(PageLayout, ARowThatWouldReachTheLowerLimitStartsTheNextPage) {
  // Rows of 40 dots every 60 from 300: the 39th starts at 2580; the 40th would start at 2640 and end at 2680,
  // beyond the body's end at 2670.
  const PageLayout layout = LayOut(A4(41));
  ASSERT_EQ(layout.Pages.size(), 2u);
  EXPECT_EQ(TextsIn(layout.Pages[0], PrintFont::Language1).size(), 39u);
  EXPECT_EQ(TextsIn(layout.Pages[0], PrintFont::Language1).back()->Y, 2580);
  EXPECT_EQ(TextsIn(layout.Pages[1], PrintFont::Language1).front()->Text, "w39");
  EXPECT_EQ(TextsIn(layout.Pages[0], PrintFont::Footer).front()->Text, "verbs.dat (#1)");
}

TEST(PageLayout, FooterTexts) {
  struct Case {
    bool FileName, PageNumber, PageCount;
    std::string Title, Footer;
  } cases[] = {
      {true, true, false, "verbs.dat", "verbs.dat (#3)"},
      {false, true, false, "verbs.dat", "(#3)"},
      {true, true, false, "", "(#3)"},
      {true, false, false, "verbs.dat", "verbs.dat"},
      {true, false, false, "", ""},
      {true, true, true, "verbs.dat", "verbs.dat \u2014 Seite 3 von 3"},
      {true, true, true, "", "Seite 3 von 3"},
      {true, false, true, "verbs.dat", "verbs.dat"},
  };
  for (const Case& c : cases) {
    PrintRequest request = A4(120, c.Title);
    request.Settings.FileNameInFooter = c.FileName;
    request.Settings.PageNumberInFooter = c.PageNumber;
    request.Settings.PageOfPages = c.PageCount;
    request.PageOfPagesText = "Seite %1 von %2";
    const PageLayout layout = LayOut(request);
    ASSERT_GE(layout.Pages.size(), 3u);
    const auto footer = TextsIn(layout.Pages[2], PrintFont::Footer);
    EXPECT_EQ(footer.empty() ? "" : footer.front()->Text, c.Footer) << c.Title;
  }
}

TEST(PageLayout, WithoutAFooterTheBodyReachesTheBottomMargin) {
  PrintRequest request = A4(41, "");
  request.Settings.PageNumberInFooter = false;
  // The body now ends at 2770: the 40th row, from 2640 to 2680, stays on the first page.
  const PageLayout layout = LayOut(request);
  ASSERT_EQ(layout.Pages.size(), 1u);
  EXPECT_EQ(TextsIn(layout.Pages[0], PrintFont::Language1).size(), 41u);
  EXPECT_TRUE(TextsIn(layout.Pages[0], PrintFont::Footer).empty());
}

TEST(PageLayout, APrinterGetsANewJobEveryTenPages) {
  // 39 rows on the first page and 41 on each later one: 1000 rows fill 25 pages.
  const PageLayout layout = LayOut(A4(1000));
  ASSERT_EQ(layout.Pages.size(), 25u);
  EXPECT_EQ(layout.Pages.back().Number, 25);
  const std::vector<PrintJob> jobs = {{1, "Nalo (verbs.dat) page(s) 1ff"},
                                      {10, "Nalo (verbs.dat) page(s) 10ff"},
                                      {20, "Nalo (verbs.dat) page(s) 20ff"}};
  EXPECT_EQ(layout.Jobs, jobs);
  EXPECT_EQ(PrintJobName("Nalo", "", 10), "Nalo page(s) 10ff");
}

TEST(PageLayout, RefusalsPrintNothingOrThePagesBeforeTheTallEntry) {
  PrintRequest wide = A4(3);
  wide.Settings.LeftMargin = wide.Settings.RightMargin = 100;
  EXPECT_EQ(LayOut(wide).ErrorText, TextId::ErrorPrintColumnsTooNarrow);
  EXPECT_TRUE(LayOut(wide).Pages.empty());
  // Columns of exactly 45 mm are wide enough.
  wide.Settings.LeftMargin = wide.Settings.RightMargin = 55;
  EXPECT_TRUE(LayOut(wide).Ok());

  PrintRequest sizeless = A4(3);
  sizeless.Page.HeightMM = 0.5;
  EXPECT_EQ(LayOut(sizeless).ErrorText, TextId::ErrorPrintNoPageHeight);
  EXPECT_TRUE(LayOut(sizeless).Pages.empty());

  // 62 lines of 40 dots need 2480 dots; a later page offers 2470.
  PrintRequest tall = A4(60);
  tall.Rows[50].Text2 = std::string(80 * 62, 'x');
  const PageLayout cut = LayOut(tall);
  EXPECT_EQ(cut.ErrorText, TextId::ErrorPrintEntryTooTall);
  ASSERT_EQ(cut.Pages.size(), 2u);
  EXPECT_EQ(TextsIn(cut.Pages[1], PrintFont::Language1).back()->Text, "w49");
  EXPECT_EQ(TextsIn(cut.Pages[1], PrintFont::Footer).front()->Text, "verbs.dat (#2)");

  tall.Rows[0] = tall.Rows[50];
  EXPECT_EQ(LayOut(tall).ErrorText, TextId::ErrorPrintEntryTooTall);
  EXPECT_TRUE(LayOut(tall).Pages.empty());
}

TEST(PrintSettings, OutOfRangeAndUnreadableValuesFallBackToTheDefaults) {
  IniFile ini;
  ini.Parse("[P]\nL=-5\nT=99999999999\nR=12mm\nB=7\nLH=yes\nL1=0\nF=0\nN=2\nFS=97\n");
  PrintSettings expected;
  expected.BottomMargin = 7;
  expected.HeaderOnFirstPageOnly = false;
  expected.FileNameInFooter = false;
  EXPECT_EQ(ReadPrintSettings(ini), expected);
  EXPECT_EQ(ReadPrintSettings(IniFile()), PrintSettings());

  IniFile written;
  WritePrintSettings(written, expected);
  EXPECT_EQ(written.Text(), "[P]\nL=20\nT=20\nR=20\nB=7\nLH=1\nL1=0\nF=0\nN=1\nNN=0\nFS=11\n");
  for (const auto& [text, size] : std::vector<std::pair<std::string, int>>{{"0", 0}, {"96", 96}, {"-1", 11}}) {
    IniFile stored;
    stored.Parse("[P]\nFS=" + text + "\n");
    EXPECT_EQ(ReadPrintSettings(stored).FontSize, size) << text;
  }
  EXPECT_EQ(ReadPrintSettings(written), expected);

  for (const auto& [text, margin] : std::vector<std::pair<std::string, int>>{
           {"0", 0}, {"1000", 1000}, {"1001", 20}, {"", 20}, {"1.5", 20}, {"abc", 20}})
    EXPECT_EQ(MarginFromText(text), margin) << text;
}

}  // namespace
}  // namespace nalo::test
