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
  std::string Utf8Text(TextId id) const { return DecodeToUtf8(state.Interface.Text(id)); }
  fs::path SettingsPath() const { return SettingsFile(home.Path()); }

  // Entry n: "Haus n" and "Häuser n" (Windows-1252).
  static Entries Houses(int count) {
    Entries entries;
    for (int i = 1; i <= count; ++i)
      entries.push_back(MakeEntry(i, {"house " + std::to_string(i)}, {"H\xE4user " + std::to_string(i)}));
    return entries;
  }

  int PrintFromCommandLine(std::vector<std::string> arguments, std::string& errors) {
    std::ostringstream err;
    const int status = PrintTableToPdf(state, ProgramArguments(std::move(arguments)), err);
    errors = err.str();
    return status;
  }
};

TEST_F(PrintingTest, SettingsDialogShowsStoredValuesAndOkWritesEveryKey) {
  WriteBytes(SettingsPath(), "[F]\nH=600\n[P]\nL=-3\nT=15\nLH=0\nN=0\nFS=13\n");
  PrintSettingsDialog form(state, messages);
  EXPECT_EQ(form.windowTitle(), Text(TextId::PrintSettingsTitle));
  EXPECT_EQ(form.LeftEdit->text(), "20");  // out of range: the default
  EXPECT_EQ(form.TopEdit->text(), "15");
  EXPECT_FALSE(form.LanguageHeaderCheck->isChecked());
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

  form.RightEdit->setText("abc");
  form.BottomEdit->setText(" 35 ");
  form.FileNameCheck->setChecked(false);
  form.OkButton->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(ReadBytes(SettingsPath()), "[F]\nH=600\n[P]\nL=20\nT=15\nLH=1\nN=1\nFS=13\nR=20\nB=35\nL1=1\nF=0\nNN=1\n");

  PrintSettingsDialog again(state, messages);
  EXPECT_EQ(again.FontSizeCombo->currentText(), "13 pt");
  again.FontSizeCombo->setCurrentIndex(0);
  again.OkButton->click();
  IniFile stored;
  ASSERT_TRUE(stored.Load(SettingsPath()));
  EXPECT_EQ(ReadPrintSettings(stored).FontSize, 0);
}

TEST_F(PrintingTest, SettingsDialogCancelWritesNothingAndAFailedWriteKeepsItOpen) {
  {
    PrintSettingsDialog form(state, messages);
    form.LeftEdit->setText("30");
    form.CancelButton->click();
    EXPECT_FALSE(fs::exists(SettingsPath()));
  }
  fs::create_directories(SettingsPath());  // a folder in the file's place can't be replaced
  PrintSettingsDialog form(state, messages);
  form.show();
  form.OkButton->click();
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(messages.Errors.size(), 1u);
  EXPECT_EQ(messages.Errors[0],
            Text(TextId::ErrorFileNotWritten) + "\r\n(" + QString::fromStdString(SettingsPath().string()) + ")");
}

TEST_F(PrintingTest, AHugeScreenFontPrintsAtThePrintSizeAndTheFooterCanCountThePages) {
  english.FontSize = german.FontSize = 36;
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
  EXPECT_TRUE(PdfPageText(pdf, pages).contains(QString("verbs.dat \u2014 page %1 of %1").arg(pages)));
  settings.FontSize = 0;  // as on screen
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
  ASSERT_GE(pages, 3);
  EXPECT_EQ(shown.back(), pages);
  int next = 1;
  for (int page = 1; page <= pages; ++page) {
    const QString text = PdfPageText(pdf, page);
    EXPECT_TRUE(text.contains(QString("verbs.dat (#%1)").arg(page))) << page;
    EXPECT_EQ(text.contains("English"), page == 1) << page;
    // The rows go on from page to page in the order of the list, each language in its column.
    while (next <= 300 && text.contains(QRegularExpression(QString("house %1 +Häuser %1\\b").arg(next)))) ++next;
  }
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
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);

  request.Settings.LeftMargin = request.Settings.RightMargin = 100;
  const PrintResult narrow = PrintEntriesToPdf(request, english, german, home / "x.pdf", A4WithoutMargins());
  EXPECT_EQ(narrow.ErrorText, TextId::ErrorPrintColumnsTooNarrow);
  EXPECT_FALSE(fs::exists(home / "x.pdf"));
}

TEST_F(PrintingTest, CommandLinePrintsTheNamedTableWithTheStoredSettingsAndWritesNothingElse) {
  WriteTableHere("Verbs.dat", Houses(30));
  WriteBytes(SettingsPath(), "[P]\nF=0\n");
  const std::string before = ReadBytes(SettingsPath());
  const fs::path pdf = home / "out.pdf";
  std::string errors;
  EXPECT_EQ(PrintFromCommandLine({"-1english", "-2German", "-fverbs", "--print-pdf", pdf.string()}, errors), 0);
  EXPECT_EQ(errors, "");
  ASSERT_EQ(PdfPages(pdf), 1);
  const QString text = PdfPageText(pdf, 1);
  EXPECT_TRUE(text.contains("Häuser 30"));
  EXPECT_TRUE(text.contains("(#1)"));
  EXPECT_FALSE(text.contains("Verbs.dat"));
  EXPECT_EQ(ReadBytes(SettingsPath()), before);
}

TEST_F(PrintingTest, CommandLineFailuresGoToStandardErrorWithStatusTwo) {
  WriteTableHere("empty.dat", {});
  WriteTableHere("verbs.dat", Houses(3));
  const fs::path pdf = home / "out.pdf";
  const std::string file = pdf.string();
  const std::string missingFolder = (home / "none" / "out.pdf").string();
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
    EXPECT_FALSE(fs::exists(pdf));
  }
  EXPECT_FALSE(fs::exists(home / "none"));
  EXPECT_FALSE(fs::exists(SettingsPath()));
}

}  // namespace
}  // namespace nalo::test
