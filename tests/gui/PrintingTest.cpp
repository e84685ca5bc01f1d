// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <sstream>

#include "PdfText.h"
#include "SelectionFixture.h"
#include "core/ProgramFolder.h"
#include "core/interface/CommandLine.h"
#include "core/settings/IniFile.h"
#include "core/text/CodePage.h"
#include "gui/dialogs/UiText.h"
#include "gui/printing/CommandLinePrint.h"
#include "gui/printing/EntryPrinting.h"
#include "gui/printing/PrintSettingsDialog.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

// Checks the print settings dialog, the printing itself and the command line by what they leave
// behind: the bytes of the settings file, PDF files read back with the poppler tools, and the text
// and status of failures. The printing tests make a request for the language pair, add one row for
// each entry, and print it on this A4 page, whose own margins are zero so that they add nothing to
// those in the request's settings. The command line tests start from a stored table instead and go
// through PrintTableToPdf. The poppler programs must be installed, because an answer that stays
// empty fails the checks.
QPageLayout A4WithoutMargins() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

class PrintingTest : public SelectionFixture {
 protected:
  PrintingTest() {
    fs::create_directories(home / "lang");
    fs::copy_file(fs::path(NALO_TEST_DATA) / "../../share/lang/en.txt", home / "lang" / "en.txt");
    EXPECT_TRUE(state.Interface.LoadInterfaceTexts("en.txt"));
  }
  QString Text(TextId id) const { return UiText(state.Interface, id); }
  // The command line's errors are compared as UTF-8 bytes, while the dialogs' messages are
  // compared as QString through Text().
  std::string Utf8Text(TextId id) const { return DecodeToUtf8(state.Interface.Text(id)); }
  fs::path SettingsPath() const { return SettingsFile(home.Path()); }

  // Entry n: "Haus n" and "Häuser n" (Windows-1252).
  static Entries Houses(int count) {
    Entries entries;
    // The numbers start at one and have no gaps; the search through the pages of the long table
    // counts on that.
    for (int i = 1; i <= count; ++i)
      entries.push_back(MakeEntry(i, {"house " + std::to_string(i)}, {"H\xE4user " + std::to_string(i)}));
    return entries;
  }

  // The text of the error stream replaces what errors held, also on success, so an empty string
  // afterwards means that nothing was reported.
  int PrintFromCommandLine(std::vector<std::string> arguments, std::string& errors) {
    std::ostringstream err;
    const int status = PrintTableToPdf(state, ProgramArguments(std::move(arguments)), err);
    errors = err.str();
    return status;
  }
};

TEST_F(PrintingTest, SettingsDialogShowsStoredValuesAndOkWritesEveryKey) {
  // L is out of range, R and B are missing, and FS is a size that the list lacks. The section [F]
  // has nothing to do with printing and must survive the saving.
  WriteBytes(SettingsPath(), "[F]\nH=600\n[P]\nL=-3\nT=15\nLH=0\nN=0\nFS=13\n");
  PrintSettingsDialog form(state, messages);
  EXPECT_EQ(form.windowTitle(), Text(TextId::PrintSettingsTitle));
  EXPECT_EQ(form.LeftEdit->text(), "20");  // out of range: the default
  EXPECT_EQ(form.TopEdit->text(), "15");
  EXPECT_FALSE(form.LanguageHeaderCheck->isChecked());
  // The choice of the first page depends on the language header, which LH=0 turns off. The page
  // count depends on the page number in the same way, through N=0.
  EXPECT_FALSE(form.FirstPageOnlyCheck->isEnabled());
  EXPECT_FALSE(form.PageNumberCheck->isChecked());
  EXPECT_FALSE(form.PageCountCheck->isEnabled());
  // A size that the list doesn't offer is shown and kept.
  EXPECT_EQ(form.FontSizeCombo->currentText(), "13 pt");
  EXPECT_EQ(form.FontSizeCombo->itemText(0), Text(TextId::PrintSettingsFontSizeAsOnScreen));
  form.LanguageHeaderCheck->click();
  EXPECT_TRUE(form.FirstPageOnlyCheck->isEnabled());
  form.PageNumberCheck->click();
  EXPECT_TRUE(form.PageCountCheck->isEnabled());
  form.PageCountCheck->setChecked(true);

  // Text that is no number falls back to the default 20, and blanks around a number are ignored,
  // so " 35 " is stored as 35.
  form.RightEdit->setText("abc");
  form.BottomEdit->setText(" 35 ");
  form.FileNameCheck->setChecked(false);
  form.OkButton->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // Keys that were there keep their places and take the new values, so L=-3 becomes L=20. The
  // missing keys are added at the end of their section.
  EXPECT_EQ(ReadBytes(SettingsPath()), "[F]\nH=600\n[P]\nL=20\nT=15\nLH=1\nN=1\nFS=13\nR=20\nB=35\nL1=1\nF=0\nNN=1\n");

  PrintSettingsDialog again(state, messages);
  EXPECT_EQ(again.FontSizeCombo->currentText(), "13 pt");
  // The first item is stored as size 0, which stands for the size on screen.
  again.FontSizeCombo->setCurrentIndex(0);
  again.OkButton->click();
  IniFile stored;
  ASSERT_TRUE(stored.Load(SettingsPath()));
  EXPECT_EQ(ReadPrintSettings(stored).FontSize, 0);
}

TEST_F(PrintingTest, SettingsDialogCancelWritesNothingAndAFailedWriteKeepsItOpen) {
  {
    // No settings file exists at this point, so finding none after Cancel proves that nothing was
    // written.
    PrintSettingsDialog form(state, messages);
    form.LeftEdit->setText("30");
    form.CancelButton->click();
    EXPECT_FALSE(fs::exists(SettingsPath()));
  }
  fs::create_directories(SettingsPath());  // a folder in the file's place can't be replaced
  PrintSettingsDialog form(state, messages);
  // The dialog is shown first, because one that was never shown is not visible either and the
  // check below would then say nothing.
  form.show();
  form.OkButton->click();
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(messages.Errors.size(), 1u);
  EXPECT_EQ(messages.Errors[0],
            Text(TextId::ErrorFileNotWritten) + "\r\n(" + QString::fromStdString(SettingsPath().string()) + ")");
}

TEST_F(PrintingTest, AHugeScreenFontPrintsAtThePrintSizeAndTheFooterCanCountThePages) {
  english.FontSize = german.FontSize = 36;
  // Each call writes to the same path, so the pages of the first PDF are counted before the second
  // print replaces it.
  const auto print = [this](const PrintSettings& settings) {
    PrintRequest request = PairPrintRequest(state.Languages, home.Path(), "verbs.dat");
    request.Settings = settings;
    request.PageOfPagesText = "page %1 of %2";
    for (const Entry& entry : Houses(65)) request.Rows.push_back(PrintRowOf(entry));
    const fs::path pdf = home / "verbs.pdf";
    EXPECT_TRUE(PrintEntriesToPdf(request, english, german, pdf, A4WithoutMargins()).Ok());
    return pdf;
  };
  PrintSettings settings;
  settings.PageOfPages = true;
  const fs::path pdf = print(settings);  // 11 pt
  const int pages = PdfPages(pdf);
  EXPECT_LE(pages, 2);
  // On the last page the page number and the count are equal, so one argument fills both places.
  EXPECT_TRUE(PdfPageText(pdf, pages).contains(QString("verbs.dat \u2014 page %1 of %1").arg(pages)));
  settings.FontSize = 0;  // as on screen
  // At size 0 the languages' own 36 points are used. That is about 3.3 times the 11 points of the
  // first print, so the rows need more than twice the pages.
  EXPECT_GT(PdfPages(print(settings)), 2 * pages);
}

TEST_F(PrintingTest, ATableOfThreeHundredEntriesPrintsToOnePdfWithItsFooters) {
  PrintRequest request = PairPrintRequest(state.Languages, home.Path(), "verbs.dat");
  for (const Entry& entry : Houses(300)) request.Rows.push_back(PrintRowOf(entry));
  const fs::path pdf = home / "verbs.pdf";
  std::vector<int> shown;
  const PrintResult result = PrintEntriesToPdf(request, english, german, pdf, A4WithoutMargins(),
                                               [&shown](int page) { shown.push_back(page); });
  ASSERT_TRUE(result.Ok());

  const int pages = PdfPages(pdf);
  // With three pages or more, the rows have to continue across a page break at least twice.
  ASSERT_GE(pages, 3);
  // The callback gets page numbers, and its last call must name the last page of the file.
  EXPECT_EQ(shown.back(), pages);
  int next = 1;
  for (int page = 1; page <= pages; ++page) {
    const QString text = PdfPageText(pdf, page);
    EXPECT_TRUE(text.contains(QString("verbs.dat (#%1)").arg(page))) << page;
    // With the default settings the header with the languages' names stands on the first page and
    // on no other.
    EXPECT_EQ(text.contains("English"), page == 1) << page;
    // The rows go on from page to page in the order of the list, each language in its column.
    while (next <= 300 && text.contains(QRegularExpression(QString("house %1 +Häuser %1\\b").arg(next)))) ++next;
  }
  // The search stops at the first number it can't find, so 301 is reached when all 300 rows were
  // found in order. The word boundary in the pattern keeps "Häuser 1" from matching "Häuser 10".
  EXPECT_EQ(next, 301);
}

TEST_F(PrintingTest, AnUnwritablePdfLeavesNoFileAndTooWideMarginsPrintNothing) {
  PrintRequest request = PairPrintRequest(state.Languages, home.Path(), "");
  for (const Entry& entry : Houses(5)) request.Rows.push_back(PrintRowOf(entry));
  // A folder in the file's place can't be replaced; nothing is left beside it.
  const fs::path folder = home / "handouts";
  fs::create_directories(folder / "x.pdf");
  const PrintResult refused = PrintEntriesToPdf(request, english, german, folder / "x.pdf", A4WithoutMargins());
  EXPECT_EQ(refused.ErrorText, TextId::ErrorFileNotWritten);
  EXPECT_EQ(refused.File, folder / "x.pdf");
  // The one item is the folder x.pdf itself; a temporary file left by the failed print would make
  // it two.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  // Margins of 100 on both sides leave too little width for two columns. The print is refused with
  // its own message and no file appears.
  request.Settings.LeftMargin = request.Settings.RightMargin = 100;
  const PrintResult narrow = PrintEntriesToPdf(request, english, german, home / "x.pdf", A4WithoutMargins());
  EXPECT_EQ(narrow.ErrorText, TextId::ErrorPrintColumnsTooNarrow);
  EXPECT_FALSE(fs::exists(home / "x.pdf"));
}

TEST_F(PrintingTest, CommandLinePrintsTheNamedTableWithTheStoredSettingsAndWritesNothingElse) {
  WriteTableHere("Verbs.dat", Houses(30));
  // F=0 turns off the file name in the footer. The page number stays, so the page is expected to
  // show "(#1)" without the table's name.
  WriteBytes(SettingsPath(), "[P]\nF=0\n");
  const std::string before = ReadBytes(SettingsPath());
  const fs::path pdf = home / "out.pdf";
  std::string errors;
  // The names differ in case from the stored ones, and the table is given without .dat; both must
  // still be found.
  EXPECT_EQ(PrintFromCommandLine({"-1english", "-2German", "-fverbs", "--print-pdf", pdf.string()}, errors), 0);
  EXPECT_EQ(errors, "");
  ASSERT_EQ(PdfPages(pdf), 1);
  const QString text = PdfPageText(pdf, 1);
  EXPECT_TRUE(text.contains("Häuser 30"));
  EXPECT_TRUE(text.contains("(#1)"));
  EXPECT_FALSE(text.contains("Verbs.dat"));
  // Printing reads the settings but must not write them back, not even with the missing keys
  // filled in.
  EXPECT_EQ(ReadBytes(SettingsPath()), before);
}

TEST_F(PrintingTest, CommandLineFailuresGoToStandardErrorWithStatusTwo) {
  WriteTableHere("empty.dat", {});
  WriteTableHere("verbs.dat", Houses(3));
  const fs::path pdf = home / "out.pdf";
  const std::string file = pdf.string();
  const std::string missingFolder = (home / "none" / "out.pdf").string();
  // The second line in brackets appears where there is a name to show: "nouns" is given and not
  // found, while without -f there is none. A table that exists but has no entries gets a message
  // of its own.
  const struct {
    std::vector<std::string> Arguments;
    std::string Error;
  } cases[] = {
      {{"-1English", "-2German", "-fverbs", "--print-pdf"}, Utf8Text(TextId::ErrorPrintPdfFileMissing) + "\n"},
      {{"-1English", "-2Klingon", "-fverbs", "--print-pdf", file}, Utf8Text(TextId::ErrorPrintPairMissing) + "\n"},
      {{"-1English", "-fverbs", "--print-pdf", file}, Utf8Text(TextId::ErrorPrintPairMissing) + "\n"},
      {{"-1English", "-2German", "-fnouns", "--print-pdf", file},
       Utf8Text(TextId::ErrorPrintTableNotFound) + "\n(nouns)\n"},
      {{"-1English", "-2German", "--print-pdf", file}, Utf8Text(TextId::ErrorPrintTableNotFound) + "\n"},
      {{"-1English", "-2German", "-fempty", "--print-pdf", file}, Utf8Text(TextId::InfoNoTable) + "\n"},
      {{"-1English", "-2German", "-fverbs", "--print-pdf", missingFolder},
       Utf8Text(TextId::ErrorFileNotWritten) + "\n(" + missingFolder + ")\n"},
  };
  for (const auto& c : cases) {
    std::string errors;
    EXPECT_EQ(PrintFromCommandLine(c.Arguments, errors), 2) << c.Error;
    EXPECT_EQ(errors, c.Error);
    // The cases share one PDF path, so a file left by one of them would be noticed here.
    EXPECT_FALSE(fs::exists(pdf));
  }
  // The missing folder must not be created on the way to the failure.
  EXPECT_FALSE(fs::exists(home / "none"));
  EXPECT_FALSE(fs::exists(SettingsPath()));
}

// A Japanese and an Arabic language, each Unicode with its locale, and a Hindi line beside them.
TEST_F(PrintingTest, EveryScriptReachesThePdfAndRightToLeftTextStartsAtItsColumnsRightEdge) {
  for (Language* lang : {&english, &german}) lang->ConvertToUnicode();
  english.Name = "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";  // 日本語
  english.Locale = "ja";
  german.Name = "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9";  // العربية
  german.Locale = "ar";
  const char* dog = "\xE7\x8A\xAC (\xE3\x81\x84\xE3\x81\xAC)";                                       // 犬 (いぬ)
  const char* kalb = "\xD9\x83\xD9\x84\xD8\xA8";                                                     // كلب
  const char* namaste = "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87";  // नमस्ते
  PrintRequest request = PairPrintRequest(state.Languages, home.Path(), "");
  // Both sides are passed as UTF-8, the form in which these entries' bytes are written. The second
  // entry puts Hindi into the Japanese column, so one column needs glyphs from two faces.
  for (const Entry& entry : {MakeEntry(1, {dog}, {kalb}), MakeEntry(2, {namaste}, {"\xD8\xA8\xD8\xA7\xD8\xA8"})})
    request.Rows.push_back(PrintRowOf(entry, TextForm::Utf8, TextForm::Utf8));
  const fs::path pdf = home / "scripts.pdf";
  ASSERT_TRUE(PrintEntriesToPdf(request, english, german, pdf, A4WithoutMargins()).Ok());

  // The PDF names each glyph by the first character of the face that draws it, which can be a compatibility
  // character (the Kangxi radical for 日, a presentation form of an Arabic letter): its compatibility form is the
  // text. A Devanagari conjunct's half form is a glyph of no character of its own.
  const auto searchable = [](QString text) {
    // These are invisible characters that control the direction of text. Left in the extracted
    // text, they could stand inside a word and hide it from the search.
    text.remove(QRegularExpression(QString::fromUtf8("[\u202A-\u202E\u2066-\u2069]")));
    return text.normalized(QString::NormalizationForm_KC);
  };
  // Of the Hindi word the first two letters alone are looked for, because the conjunct after them
  // can't be relied on to come back as text.
  const QString text = searchable(PdfPageText(pdf, 1));
  // poppler orders the brackets of a line beside Arabic by a guess of its own, so the words are looked for alone.
  for (const char* expected : {"\xE7\x8A\xAC", "\xE3\x81\x84\xE3\x81\xAC", kalb, english.Name.c_str(),
                               german.Name.c_str(), "\xE0\xA4\xA8\xE0\xA4\xAE"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
  // The glyphs come from the faces that have them: Han in the Japanese form.
  const QString fonts = RunTool("pdffonts", {QString::fromStdString(pdf.string())});
  EXPECT_TRUE(fonts.contains("NotoSansCJKjp")) << fonts.toStdString();
  EXPECT_TRUE(fonts.contains("Devanagari")) << fonts.toStdString();

  // Where each word stands on the page, from the bounding boxes that poppler finds.
  const QString boxes = searchable(RunTool("pdftotext", {"-bbox", QString::fromStdString(pdf.string()), "-"}));
  // Gives the left and right edge of the first box whose whole text is the word, or -1 for both if
  // there is none.
  const auto edges = [&boxes](const QString& word) {
    const QRegularExpression box("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>" +
                                 QRegularExpression::escape(word) + "</word>");
    const QRegularExpressionMatch match = box.match(boxes);
    return match.hasMatch() ? std::pair{match.captured(1).toDouble(), match.captured(2).toDouble()}
                            : std::pair{-1.0, -1.0};
  };
  const double pageWidth = 595.0;  // A4 in points
  const auto [dogLeft, dogRight] = edges(QString::fromUtf8("\xE7\x8A\xAC"));
  // Each Arabic letter is a word of its own there; kaf begins the word, at its right.
  const auto [kalbLeft, kalbRight] = edges(QString::fromUtf8("\xD9\x83"));
  // A word that wasn't found has the edge -1, which would pass the check for the left column, so
  // it must be ruled out first.
  ASSERT_GE(dogLeft, 0) << boxes.toStdString();
  ASSERT_GE(kalbLeft, 0) << boxes.toStdString();
  EXPECT_LT(dogLeft, pageWidth / 4) << "Japanese starts at the left of the left column";
  // Text that runs from right to left starts at its right edge, so xMax is compared here: it must
  // lie beyond 595 * 0.85, about 506 points. The Japanese word's left edge must lie before 595 /
  // 4, about 149.
  EXPECT_GT(kalbRight, pageWidth * 0.85) << "Arabic starts at the right of the right column";
}

}  // namespace
}  // namespace nalo::test
