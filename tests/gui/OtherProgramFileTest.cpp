// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "SelectionFixture.h"
#include "core/interchange/OtherProgramTable.h"
#include "gui/dialogs/UiText.h"
#include "gui/tables/OtherProgramExport.h"
#include "gui/tables/OtherProgramImportDialog.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// A spreadsheet's two columns saved as CSV with semicolons: a header, umlauts, quotes and a row that gives no
// expression.
constexpr const char* kSpreadsheet =
    "English;German;Note\n"
    "house;Haus;das\n"
    "\"say \"\"hi\"\"\";\"gr\xC3\xBC\xC3\x9F"
    "en; winken\";\n"
    ";;only a note\n";

// Puts small vocabulary files through the import dialog, the whole import and the export, and
// checks the widgets, the recorded messages and the tables that result. For the dialog tests,
// bytes go to a file in the test's home folder, a first read limited to the preview's rows goes
// into the dialog, and the test then works its controls directly. The tests of the whole import
// queue the chosen path in a ScriptedFiles and, where a dialog is to open, register a WhenModal
// handler before the call, because the call returns after the dialog has closed. The languages,
// state and messages belong to the fixture, so a change to one of them lasts for the rest of its
// test.
class OtherProgramFileTest : public SelectionFixture {
 protected:
  // The texts must be loaded before a test compares a message with Text(), and the language file
  // must be in the home folder before it can be loaded. The check is an EXPECT because an ASSERT
  // returns from its function with a value, which a constructor can't do.
  OtherProgramFileTest() {
    fs::create_directories(home / "lang");
    fs::copy_file(fs::path(NALO_TEST_DATA) / "../../share/lang/en.txt", home / "lang" / "en.txt");
    EXPECT_TRUE(state.Interface.LoadInterfaceTexts("en.txt"));
  }
  QString Text(TextId id) const { return UiText(state.Interface, id); }

  fs::path File(const std::string& name, const std::string& bytes) {
    const fs::path path = home / name;
    WriteBytes(path, bytes);
    return path;
  }
  // Does the first read that the dialog expects from its caller, with the pair's language names so
  // that a header can be recognised. A failed read is reported but doesn't stop the test here,
  // since ASSERT can't be used in a function that returns a value.
  std::unique_ptr<OtherProgramImportDialog> Dialog(const fs::path& file) {
    OtherProgramReadOptions options;
    options.RowLimit = kPreviewRows;
    options.LanguageNames = PairLanguageNames(state.Languages);
    const OtherProgramReadResult first = ReadOtherProgramFile(file, options);
    EXPECT_TRUE(first.Ok) << first.Error.Message();
    return std::make_unique<OtherProgramImportDialog>(state, messages, file, first);
  }
  // Preview column 0 is the row number, 1 and 3 are the expressions of the two languages, and 4 is
  // the description of the second. A cell without an item gives an empty string, so a missing cell
  // fails the comparison instead of dereferencing null.
  static QString Cell(const OtherProgramImportDialog& form, int row, int column) {
    const QTableWidgetItem* item = form.Preview->item(row, column);
    return item ? item->text() : QString();
  }
  // Asks for the pair's tables again at each call, so a test can compare the state before and
  // after an import. The order of the names is not promised here; a test that expects more than
  // one sorts them.
  std::vector<std::string> TableNames() {
    std::vector<std::string> names;
    ListTableNames(state.Languages, english, german, names);
    return names;
  }
};

TEST_F(OtherProgramFileTest, PreviewFollowsTheHeaderTheMappingAndTheFormat) {
  auto form = Dialog(File("words.csv", kSpreadsheet));
  EXPECT_EQ(form->FormatCombo->currentText(), Text(TextId::FormatCsv));
  EXPECT_EQ(form->SeparatorCombo->currentText(), ";");
  // The proposed table name is the file's name without its extension.
  EXPECT_EQ(form->NameEdit->text(), "words");
  EXPECT_TRUE(form->HeaderCheck->isChecked());  // the first row names the pair's languages
  // Without the tick the header counts as a row: the text has four lines, so there are four rows
  // and "house" moves down to index 1.
  form->HeaderCheck->click();
  ASSERT_EQ(form->Preview->rowCount(), 4);
  EXPECT_EQ(Cell(*form, 1, 1), "house");

  form->HeaderCheck->click();
  ASSERT_EQ(form->Preview->rowCount(), 3);
  EXPECT_EQ(Cell(*form, 0, 0), "2");  // the file's row number
  EXPECT_EQ(Cell(*form, 0, 1), "house");
  // The semicolon inside the quotes belongs to the cell and doesn't split it. The literal is in
  // two parts because the hex escape \x9F would otherwise take the following "e" as another digit.
  EXPECT_EQ(Cell(*form, 1, 3), QString::fromUtf8("gr\xC3\xBC\xC3\x9F"
                                                 "en; winken"));
  // The labels count the file's columns from one. Index 0 of these lists means no column, so index
  // n is column n.
  EXPECT_EQ(form->Expressions2Combo->currentText(), "2: German");
  // The row ";;only a note" has no expression in either language. It stays in the preview and
  // carries the mark and its reason in the first expression's cell.
  EXPECT_TRUE(Cell(*form, 2, 1).startsWith(Text(TextId::ImportFileSkippedMark))) << Cell(*form, 2, 1).toStdString();

  // The mapping changes the entries, not the rows read.
  form->Expressions1Combo->setCurrentIndex(2);
  // Index 3 is the Note column, which has filled nothing until now; "das" then appears as the
  // description of the second language.
  form->Description2Combo->setCurrentIndex(3);
  EXPECT_EQ(Cell(*form, 0, 1), "Haus");
  EXPECT_EQ(Cell(*form, 0, 4), "das");
  EXPECT_EQ(Cell(*form, 1, 1), QString::fromUtf8("gr\xC3\xBC\xC3\x9F"
                                                 "en; winken"));

  // F1 opens the dialog's help page.
  fs::create_directories(home / "doc_en");
  // An empty page is enough, because the test looks at the address that was opened and not at what
  // the page holds.
  WriteBytes(home / "doc_en/dimpfile.htm", "");
  state.Interface.DocFolder = "doc_en";
  QTest::keyClick(form.get(), Qt::Key_F1);
  ASSERT_EQ(messages.Opened.size(), 1u);
  EXPECT_TRUE(messages.Opened[0].toLocalFile().endsWith("doc_en/dimpfile.htm"));

  // Read as TSV, a row is one cell: the columns that are gone fill nothing.
  form->FormatCombo->setCurrentIndex(1);
  EXPECT_FALSE(form->SeparatorCombo->isEnabled());
  // Both lists stood on column 2, which a table of one column doesn't have, so they fall back to
  // index 0, no column. With no expression mapped, the rows are marked as skipped.
  EXPECT_EQ(form->Expressions1Combo->currentIndex(), 0);
  EXPECT_EQ(form->Expressions2Combo->currentIndex(), 0);
  EXPECT_TRUE(Cell(*form, 0, 1).startsWith(Text(TextId::ImportFileSkippedMark)));
  form->Expressions1Combo->setCurrentIndex(1);
  // Row 0 is still the "house" line and not the header, so the header's tick has outlasted the
  // change of format.
  EXPECT_EQ(Cell(*form, 0, 1), "house;Haus;das");
}

TEST_F(OtherProgramFileTest, TheSeparatorChoiceShowsWhatWasDetectedAndReadsWithWhatIsChosen) {
  auto form = Dialog(File("tabs.csv", "dog\tHund,Köter\ncat\tKatze\n"));
  // The file is named .csv but its tab is found: both lines have one, while the comma stands in
  // the first line alone. The list shows the tab as an arrow, and ReadOptions() gives the real
  // character.
  EXPECT_EQ(form->SeparatorCombo->currentText(), QString::fromUtf8("\u21E5"));
  EXPECT_EQ(form->ReadOptions().Separator, '\t');
  EXPECT_EQ(Cell(*form, 0, 3), QString::fromUtf8("Hund,Köter"));
  form->SeparatorCombo->setCurrentIndex(form->SeparatorCombo->findText(","));
  EXPECT_EQ(form->ReadOptions().Separator, ',');
  // Read with commas, the first line splits after "Hund", and the tab is now ordinary text inside
  // the first cell.
  EXPECT_EQ(Cell(*form, 0, 1), "dog\tHund");
  EXPECT_EQ(Cell(*form, 0, 3), QString::fromUtf8("Köter"));
}

TEST_F(OtherProgramFileTest, AnArabicTextStandsAtItsCellsRightEdgeInThePreview) {
  // The language must be Unicode to hold Arabic letters, and its locale tells that the text runs
  // from right to left. Both are set before the dialog builds its first preview.
  german.ConvertToUnicode();
  german.Locale = "ar";
  auto form = Dialog(File("arabic.tsv", "house\t\xD8\xA8\xD9\x8A\xD8\xAA\n"));  // بيت
  ASSERT_EQ(Cell(*form, 0, 3), QString::fromUtf8("\xD8\xA8\xD9\x8A\xD8\xAA"));
  // The alignment is a set of flags that can include a vertical one, so the right flag is tested
  // alone. The English cell of the same row shows that the alignment follows the language and not
  // the whole row.
  EXPECT_TRUE(form->Preview->item(0, 3)->textAlignment() & Qt::AlignRight);
  EXPECT_FALSE(form->Preview->item(0, 1)->textAlignment() & Qt::AlignRight);
}

TEST_F(OtherProgramFileTest, ACharacterTheLanguageCantHoldSkipsTheRowOrBecomesAQuestionMark) {
  auto form = Dialog(File("polish.tsv", "dog\tpies\nwhy\tdlaczego \xC5\x82\n"));
  EXPECT_EQ(form->FormatCombo->currentText(), Text(TextId::FormatTsv));
  ASSERT_EQ(form->Preview->rowCount(), 2);
  EXPECT_EQ(Cell(*form, 0, 3), "pies");
  // The bytes C5 82 are U+0142, which Windows-1252 lacks. The reason in the first cell names the
  // character by its code point, so the user can find it in the file.
  EXPECT_TRUE(Cell(*form, 1, 1).contains("U+0142")) << Cell(*form, 1, 1).toStdString();
  form->ReplaceCheck->click();
  // Ticking the box builds the preview again: the row is no longer skipped, and the one character
  // that doesn't fit has become a question mark.
  EXPECT_EQ(Cell(*form, 1, 3), "dlaczego ?");
}

TEST_F(OtherProgramFileTest, KvtmlIdentifiersNamedAfterTheLanguagesFillThemWithTheirComments) {
  auto form = Dialog(File("words.kvtml",
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kvtml version=\"2.0\"><identifiers>"
                          "<identifier id=\"0\"><name>french</name><locale>fr</locale></identifier>"
                          "<identifier id=\"1\"><name>german</name><locale>de</locale></identifier>"
                          "<identifier id=\"2\"><name>english</name><locale>en</locale></identifier>"
                          "</identifiers><entries><entry id=\"0\">"
                          "<translation id=\"0\"><text>maison</text></translation>"
                          "<translation id=\"1\"><text>Haus</text><comment>das</comment></translation>"
                          "<translation id=\"2\"><text>house</text></translation>"
                          "</entry></entries></kvtml>"));
  EXPECT_EQ(form->FormatCombo->currentText(), Text(TextId::FormatKvtml));
  // The columns' names come from the identifiers, so there is no header row to tick.
  EXPECT_FALSE(form->HeaderCheck->isEnabled());
  // The identifiers become columns 1 to 3 in their order. French matches neither language and is
  // passed over, and "english" in column 3 matches "English" although the case differs.
  EXPECT_EQ(form->Expressions1Combo->currentText(), "3: english (en)");
  EXPECT_EQ(form->Expressions2Combo->currentText(), "2: german (de)");
  ASSERT_EQ(form->Preview->rowCount(), 1);
  EXPECT_EQ(Cell(*form, 0, 1), "house");
  EXPECT_EQ(Cell(*form, 0, 3), "Haus");
  // The comment inside the German translation arrives as the description of the second language
  // without being mapped by hand.
  EXPECT_EQ(Cell(*form, 0, 4), "das");
}

TEST_F(OtherProgramFileTest, ATakenNameIsRefusedAndNothingIsCreatedAndAnyScriptNamesATable) {
  // The file proposes "words" while the folder holds "Words.dat": names that differ in case alone
  // count as the same, even where the file system would keep both.
  WriteTableHere("Words.dat", Numbered(1, 1, "w"));
  auto form = Dialog(File("words.csv", kSpreadsheet));
  form->OkButton->click();
  ASSERT_EQ(messages.Errors.size(), 1u);
  EXPECT_TRUE(messages.Errors[0].startsWith(Text(TextId::ErrorTableExists))) << messages.Errors[0].toStdString();
  EXPECT_NE(form->result(), QDialog::Accepted);
  EXPECT_EQ(TableNames(), std::vector<std::string>{"Words.dat"});
  // A name that Windows-1252 can't hold is held as UTF-8, the file's name on disk.
  form->NameEdit->setText(QString::fromUtf8("s\xC5\x82owa"));
  form->OkButton->click();
  // The count is still one, so the second attempt reported no error.
  EXPECT_EQ(messages.Errors.size(), 1u);
  std::vector<std::string> names = TableNames();
  // Sorting makes the comparison independent of the listing's order. It goes by bytes, so the
  // capital "W" comes before the small "s".
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Words.dat", "s\xC5\x82owa.dat"}));
}

TEST_F(OtherProgramFileTest, ImportCreatesTheTableAndSummarisesWhatArrived) {
  const fs::path file = File("words.csv", kSpreadsheet);
  ScriptedFiles files;
  files.Answers = {file};
  // The handler is registered first, because ImportFromFile waits in the dialog until the handler
  // has pressed OK.
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<OtherProgramImportDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->HeaderCheck->isChecked());
    form->NameEdit->setText("lesson 1");
    form->OkButton->click();
  });
  const std::optional<std::string> name = ImportFromFile(state, nullptr, &messages, &files);
  ASSERT_TRUE(name);
  // The user types a name without an extension, and the returned name has .dat added.
  EXPECT_EQ(*name, "lesson 1.dat");
  ASSERT_EQ(messages.Informations.size(), 1u);
  // Of the four lines one is the header, two are imported and one is skipped. The skipped one is
  // named by its number in the file, 4, which counts the header too.
  EXPECT_TRUE(messages.Informations[0].startsWith(Text(TextId::ImportSummaryImported) + " 2\r\n" +
                                                  Text(TextId::ImportSummarySkipped) + " 1\r\n    " +
                                                  Text(TextId::ImportFileRow) + " 4"))
      << messages.Informations[0].toStdString();

  Entries entries;
  ASSERT_TRUE(ReadTable(state.Languages, Folder(english, german) / "lesson 1.dat", entries).ok);
  ASSERT_EQ(entries.size(), 2u);
  // The file held UTF-8 and the table holds Windows-1252: the two bytes C3 BC have become the
  // single byte FC, and C3 9F has become DF.
  EXPECT_EQ(entries[1].Expressions2(), TextList{"gr\xFC\xDF"
                                                "en; winken"});
}

TEST_F(OtherProgramFileTest, AnUnreadableFileIsReportedWithItsPathAndOpensNoDialog) {
  ScriptedFiles files;
  files.Answers = {home / "missing.csv"};
  EXPECT_FALSE(ImportFromFile(state, nullptr, &messages, &files));
  ASSERT_EQ(messages.Errors.size(), 1u);
  EXPECT_EQ(messages.Errors[0], Text(TextId::ErrorImportFileUnreadable) + "\r\n(" +
                                    QString::fromStdString((home / "missing.csv").string()) + ")");
  EXPECT_TRUE(TableNames().empty());
}

// The window and nalo-tool take the same mapping from the engine: a column named after a language fills it.
TEST_F(OtherProgramFileTest, AHeaderThatNamesTheLanguagesIsTickedAndMapsThem) {
  auto form = Dialog(File("swapped.csv", "German;English;German description\nHund;dog;Tier\n"));
  EXPECT_TRUE(form->HeaderCheck->isChecked());
  // The names decide and not the positions: the first language takes column 2 although column 1 is
  // free. "German description" goes to that language's description and not to its expressions.
  EXPECT_EQ(form->Expressions1Combo->currentText(), "2: English");
  EXPECT_EQ(form->Expressions2Combo->currentText(), "1: German");
  EXPECT_EQ(form->Description2Combo->currentText(), "3: German description");
  ASSERT_EQ(form->Preview->rowCount(), 1);
  EXPECT_EQ(Cell(*form, 0, 1), "dog");
  EXPECT_EQ(Cell(*form, 0, 3), "Hund");
  EXPECT_EQ(Cell(*form, 0, 4), "Tier");

  // Unticked, the first row is vocabulary and the columns stay; ticked again, the names map them again.
  form->HeaderCheck->click();
  ASSERT_EQ(form->Preview->rowCount(), 2);
  EXPECT_EQ(Cell(*form, 0, 1), "English");
  // The columns are swapped by hand first. Without this the checks below would pass even if
  // ticking the box mapped nothing.
  form->Expressions1Combo->setCurrentIndex(1);
  form->Expressions2Combo->setCurrentIndex(2);
  form->HeaderCheck->click();
  EXPECT_EQ(form->Expressions1Combo->currentText(), "2: English");
  EXPECT_EQ(form->Expressions2Combo->currentText(), "1: German");

  // A header that names one language only is not seen as one, but ticked by hand it maps that language.
  form = Dialog(File("one.csv", "Deutsch;English\nHund;dog\n"));
  // "Deutsch" is not the pair's name "German", so one match is left. The columns then follow their
  // order, and the first language gets column 1.
  EXPECT_FALSE(form->HeaderCheck->isChecked());
  EXPECT_EQ(form->Expressions1Combo->currentIndex(), 1);
  form->HeaderCheck->click();
  // English takes column 2 by its name, and the other language gets the column that is left over.
  EXPECT_EQ(form->Expressions1Combo->currentText(), "2: English");
  EXPECT_EQ(form->Expressions2Combo->currentText(), "1: Deutsch");
}

TEST_F(OtherProgramFileTest, TheEncodingIsDetectedAndEveryOtherCanBeChosenForEveryFormat) {
  // The suffix s makes a std::string that keeps the zero bytes; a plain literal would end at the
  // first one, after "d". FF FE at the start is the byte order mark of UTF-16LE.
  auto form = Dialog(File("unicode.txt",
                          "\xFF\xFE"
                          "d\0o\0g\0\t\0H\0\xFC\0n\0d\0\r\0\n\0"s));
  EXPECT_EQ(form->EncodingCombo->currentText(), "UTF-16LE");
  EXPECT_EQ(Cell(*form, 0, 3), QString::fromUtf8("H\xC3\xBCnd"));
  // findText returns -1 for a name that the list doesn't have.
  for (const char* name : {"windows-1251", "KOI8-R", "ISO-8859-5", "Shift_JIS", "GBK", "Big5", "EUC-KR"})
    EXPECT_GE(form->EncodingCombo->findText(name), 0) << name;

  german.Charset = 204;
  form = Dialog(File("koshka.csv", "cat;\xEA\xEE\xF8\xEA\xE0\n"));
  // The bytes are letters in both encodings: EA is "ê" in windows-1252 and the Cyrillic "к" in
  // windows-1251. Detection stays with windows-1252, and the user's choice reads the file again.
  EXPECT_EQ(form->EncodingCombo->currentText(), "windows-1252");
  form->EncodingCombo->setCurrentIndex(form->EncodingCombo->findText("windows-1251"));
  EXPECT_EQ(Cell(*form, 0, 3), QString::fromUtf8("\xD0\xBA\xD0\xBE\xD1\x88\xD0\xBA\xD0\xB0"));
  // Put back because the next dialog in this test uses the same language object.
  german.Charset = 1;

  // A KVTML file that declares UTF-8 but is Latin-1 reads as Latin-1 when the user says so.
  form = Dialog(File("latin.kvtml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kvtml version=\"2.0\"><identifiers>"
                     "<identifier id=\"0\"/><identifier id=\"1\"/></identifiers><entries><entry id=\"0\">"
                     "<translation id=\"0\"><text>bear</text></translation><translation id=\"1\"><text>B\xE4r</text>"
                     "</translation></entry></entries></kvtml>"));
  // E4 followed by "r" is not valid UTF-8, but it is "ä" in ISO-8859-1. The choice must win over
  // the encoding that the file declares.
  form->EncodingCombo->setCurrentIndex(form->EncodingCombo->findText("ISO-8859-1"));
  EXPECT_EQ(form->EncodingCombo->currentText(), "ISO-8859-1");
  EXPECT_EQ(form->ReadOptions().Encoding, "ISO-8859-1");
  EXPECT_EQ(Cell(*form, 0, 3), QString::fromUtf8("B\xC3\xA4r"));
}

TEST_F(OtherProgramFileTest, ARowWithOneSideEmptyIsMarkedAndTheSummaryNamesItAndWhatWasLeftOut) {
  const fs::path file =
      File("rich.kvtml",
           "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><name>English</name>"
           "</identifier><identifier id=\"1\"><name>German</name></identifier></identifiers><entries>"
           "<entry id=\"0\"><translation "
           "id=\"0\"><text>water</text><conjugation><tense>present</tense></conjugation></translation>"
           "<translation id=\"1\"><text>Wasser</text><comment>H\xE2\x82\x82O</comment></translation>"
           "</entry><entry id=\"1\"><translation id=\"0\"><text>empty</text></translation></entry>"
           "</entries></kvtml>");
  auto form = Dialog(file);
  ASSERT_EQ(form->Preview->rowCount(), 2);
  // The subscript two is not in Windows-1252. In a description it becomes a question mark without
  // the box being ticked, while in an expression it would skip the row.
  EXPECT_EQ(Cell(*form, 0, 4), "H?O");
  EXPECT_EQ(Cell(*form, 1, 1), "empty");
  // A row with one expression is imported and not skipped. The mark stands in for the missing
  // side, and italics tell it from real vocabulary.
  EXPECT_EQ(Cell(*form, 1, 3), Text(TextId::ImportFileEmptySideMark));
  EXPECT_TRUE(form->Preview->item(1, 3)->font().italic());

  ScriptedFiles files;
  files.Answers = {file};
  WhenModal([](QWidget* dialog) { qobject_cast<OtherProgramImportDialog*>(dialog)->OkButton->click(); });
  ASSERT_TRUE(ImportFromFile(state, nullptr, &messages, &files));
  ASSERT_EQ(messages.Informations.size(), 1u);
  const QString summary = messages.Informations[0];
  // Looks for these pieces anywhere in the summary, so their order is not tested. The row with an
  // empty side is among the two imported ones and is also counted by itself.
  for (const QString& line :
       {Text(TextId::ImportSummaryImported) + " 2", Text(TextId::ImportSummaryReplaced) + " 1",
        Text(TextId::ImportFileRow) + " 1, " + Text(TextId::ImportSummaryColumn) + " 4: ",
        Text(TextId::ImportSummaryOneSided) + " 1",
        Text(TextId::ImportFileRow) + " 2, " + Text(TextId::ImportSummaryColumn) +
            " 2: " + Text(TextId::ImportFileEmptySide).arg("German"),
        Text(TextId::ImportSummaryLeftOut), Text(TextId::ImportSummaryLeftOutConjugations) + " 1"})
    EXPECT_TRUE(summary.contains(line)) << line.toStdString() << "\n" << summary.toStdString();
}

TEST_F(OtherProgramFileTest, AFileThatCantBeImportedIsRefusedWithTheEnginesReason) {
  // The first cell has 70,000 characters against a limit of 65,536. The second file opens a quote
  // in row 2 and ends before closing it. The third is well-formed KVTML without identifiers, so it
  // has no columns.
  const struct {
    const char* name;
    std::string bytes;
    QString message;
  } cases[] = {
      {"long.csv", std::string(70'000, 'x'), Text(TextId::ErrorImportFileCellTooLong).arg(1).arg(65536)},
      {"open.csv", "a;b\nc;\"d\n",
       Text(TextId::ErrorImportFileQuoteNotClosed).arg(2) + "\r\n" + Text(TextId::ErrorImportFileDamaged)},
      {"none.kvtml", "<kvtml/>", Text(TextId::ErrorImportFileNoColumns)},
  };
  for (const auto& c : cases) {
    ScriptedFiles files;
    const fs::path file = File(c.name, c.bytes);
    files.Answers = {file};
    // The recorded messages outlive one pass of the loop, and the check below expects exactly one
    // error for each file.
    messages.Errors.clear();
    EXPECT_FALSE(ImportFromFile(state, nullptr, &messages, &files));
    ASSERT_EQ(messages.Errors.size(), 1u);
    EXPECT_EQ(messages.Errors[0], c.message + "\r\n(" + QString::fromStdString(file.string()) + ")") << c.name;
  }
}

TEST_F(OtherProgramFileTest, ExportWritesAFileThatReadsBackAndRefusesAnUnknownType) {
  Entries entries{MakeEntry(1, {"to (go)"}, {"gehen"}), MakeEntry(2, {"house"}, {"Haus", "Geb\xE4ude"})};
  ScriptedFiles files;
  const fs::path kvtml = home / "out.kvtml";
  // The answers are used in order: the first export gets the .kvtml path and the second the .txt
  // path.
  files.Answers = {kvtml, home / "out.txt"};
  EXPECT_TRUE(ExportToFile(state, entries, nullptr, &messages, &files));
  ASSERT_EQ(messages.Informations.size(), 1u);
  EXPECT_EQ(messages.Informations[0],
            Text(TextId::InfoExportedToFile) + "\r\n(" + QString::fromStdString(kvtml.string()) + ")");
  const OtherProgramReadResult read = ReadOtherProgramFile(kvtml, {});
  ASSERT_TRUE(read.Ok) << read.Error.Message();
  EXPECT_EQ(read.Table.Format, OtherProgramFormat::Kvtml);
  ASSERT_EQ(read.Table.Rows.size(), 2u);
  // The second entry's two German expressions come back as two and not as one joined text. The
  // byte E4 of the entry is read from the file as UTF-8, C3 A4.
  EXPECT_EQ(read.Table.Rows[1][1], (OtherProgramCell{"Haus", "Geb\xC3\xA4ude"}));

  EXPECT_FALSE(ExportToFile(state, entries, nullptr, &messages, &files));
  ASSERT_EQ(messages.Errors.size(), 1u);
  EXPECT_TRUE(messages.Errors[0].startsWith(Text(TextId::ErrorExportFileType)));
  // The refusal must leave no empty or half-written file behind.
  EXPECT_FALSE(fs::exists(home / "out.txt"));
}

}  // namespace
}  // namespace nalo::test
