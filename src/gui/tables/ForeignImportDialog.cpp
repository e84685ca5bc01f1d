/*
 * Imports a CSV, TSV, flashcard text or KVTML file as a new table of the current language pair.
 * ImportFromFile picks the file and reads its first rows; the dialog starts from that result and
 * keeps it in table_. Changing how the file is read reads those rows again, while changing the
 * column mapping only converts table_ anew for the preview. OK reads the file without the
 * preview's row limit and creates the table. While code fills the controls, filling_ must be true,
 * or their signals would start further reads.
 */
#include "gui/tables/ForeignImportDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <set>

#include "core/ProgramState.h"
#include "core/data/PairFolders.h"
#include "core/view/EntryView.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WaitCursor.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/LanguageTextFields.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// The reports that a summary lists of each kind; the rest are counted.
constexpr std::size_t kListedReports = 10;

// The position in this array is also the item index in the format choice and the index of the
// pattern in ImportFilter. A format added here needs its name and its pattern at the same
// position.
constexpr ForeignFormat kFormats[] = {ForeignFormat::Csv, ForeignFormat::Tsv, ForeignFormat::Anki,
                                      ForeignFormat::Kvtml};
// The names of kFormats, in their order.
constexpr TextId kFormatNames[] = {TextId::FormatCsv, TextId::FormatTsv, TextId::FormatFlashcardText,
                                   TextId::FormatKvtml};
// In the order in which FormCreate adds the encoding names, since ReadOptions uses the item index
// to look up the value here.
constexpr ForeignEncoding kEncodings[] = {ForeignEncoding::Utf8, ForeignEncoding::Windows1252};
constexpr char kSeparators[] = {',', ';', '\t', '|', ':'};

// A value that isn't in the array gives 0, so the choice falls back to its first item instead of
// showing nothing. For kFormats, Kvtml gives 3.
template <class T, std::size_t N>
int IndexOf(const T (&values)[N], T value) {
  const auto* found = std::find(std::begin(values), std::end(values), value);
  return found == std::end(values) ? 0 : static_cast<int>(found - std::begin(values));
}

// A separator as the separator choice shows it: a tab as the sign of the tab key, others as themselves.
QString SeparatorText(char separator) {
  return separator == '\t' ? QStringLiteral("\u21E5") : QString(QChar::fromLatin1(separator));
}

// The item's data is the character code as a non-negative int. ShowTableSettings searches with the
// same conversion; without the unsigned step, a code above 127 could turn negative on one side and
// not be found.
void AddSeparator(QComboBox* combo, char separator) {
  combo->addItem(SeparatorText(separator), QVariant(static_cast<int>(static_cast<unsigned char>(separator))));
}

QComboBox* MakeCombo(QWidget* parent, const char* name) {
  auto* combo = MakeNamed<QComboBox>(name, parent);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return combo;
}

// The file dialog's filter: every format together first, then each alone.
QString ImportFilter(const InterfaceLanguage& texts) {
  // Shares its index with kFormatNames in the loop below, so both must keep the same order and the
  // loop's bound must match their length.
  static const char* const patterns[] = {"*.csv", "*.tsv *.tab", "*.txt", "*.kvtml"};
  QStringList all;
  QStringList filters;
  for (int i = 0; i < 4; ++i) {
    const QString pattern = QString::fromLatin1(patterns[i]);
    all << pattern;
    filters << UiText(texts, kFormatNames[i]) + QStringLiteral(" (") + pattern + QStringLiteral(")");
  }
  // Put in front only after the loop, when all patterns have been collected.
  filters.prepend(UiText(texts, TextId::ImportFileAllFormats) + QStringLiteral(" (") + all.join(' ') +
                  QStringLiteral(")"));
  return filters.join(QStringLiteral(";;"));
}

// A report's cause in the interface language. Characters that a code page can't hold are listed by their
// code (U+XXXX) with the characters themselves, except control characters, which show nothing. A report for
// the whole row is a row without expressions.
QString ReportReason(const InterfaceLanguage& texts, const ForeignRowReport& report) {
  QStringList characters;
  for (const char32_t value : report.Characters) {
    // At least four hexadecimal digits, padded with zeros: a tab becomes U+0009, while a code
    // beyond four digits keeps its length, as in U+1F600.
    const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(value), 4, 16, QLatin1Char('0')).toUpper();
    // The control ranges are 0x00 to 0x1F and 0x7F to 0x9F; 0xA0, the no-break space, counts as
    // printable.
    const bool control = value < 0x20 || (value >= 0x7F && value < 0xA0);
    characters << (control
                       ? code
                       : code + QStringLiteral(" \u201C") + QString::fromUcs4(&value, 1) + QStringLiteral("\u201D"));
  }
  // Characters are tested before the column, so a report that lists some is explained by them even
  // when it concerns the whole row.
  if (!characters.isEmpty())
    return UiText(texts, TextId::ImportFileUnknownCharacter) + QStringLiteral(" ") +
           characters.join(QStringLiteral(", "));
  if (report.Column == 0) return UiText(texts, TextId::ImportFileNoExpression);
  return QString::fromStdString(report.Reason);
}

QString ReportLine(const InterfaceLanguage& texts, const ForeignRowReport& report) {
  QString line = UiText(texts, TextId::ImportFileRow) + QStringLiteral(" ") + QString::number(report.Row);
  // Column 0 stands for the whole row, so the line then names the row alone.
  if (report.Column > 0)
    line += QStringLiteral(", ") + UiText(texts, TextId::ImportSummaryColumn) + QStringLiteral(" ") +
            QString::number(report.Column);
  return line + QStringLiteral(": ") + ReportReason(texts, report);
}

// Each line starts with its line break, so the summary must already hold its first line. With 13
// reports the caption shows 13, ten lines follow and the last line counts the remaining 3. An
// empty list adds nothing, not even the caption.
void AppendReports(const InterfaceLanguage& texts, TextId caption, const std::vector<ForeignRowReport>& reports,
                   QString& summary) {
  if (reports.empty()) return;
  summary += QStringLiteral("\r\n") + UiText(texts, caption) + QStringLiteral(" ") + QString::number(reports.size());
  for (std::size_t i = 0; i < std::min(reports.size(), kListedReports); ++i)
    summary += QStringLiteral("\r\n    ") + ReportLine(texts, reports[i]);
  if (reports.size() > kListedReports)
    summary += QStringLiteral("\r\n    \u2026 ") + QString::number(reports.size() - kListedReports) +
               QStringLiteral(" ") + UiText(texts, TextId::ImportSummaryNotListed);
}

// A column as the mapping offers it: its caption from the header or the KVTML identifier, else its number.
QString ColumnCaption(const InterfaceLanguage& texts, const ForeignTable& table, std::size_t column) {
  // Shown counting from 1, while the index counts from 0: column 0 named "Wort" with locale "de"
  // reads "1: Wort (de)". Names and locales may be fewer than the columns, hence the bounds checks
  // below.
  const QString number = QString::number(column + 1);
  const QString name = column < table.ColumnNames.size() ? QString::fromStdString(table.ColumnNames[column]) : "";
  const QString locale =
      column < table.ColumnLocales.size() ? QString::fromStdString(table.ColumnLocales[column]) : QString();
  if (name.isEmpty() && locale.isEmpty())
    return UiText(texts, TextId::ImportFileUnnamedColumn) + QStringLiteral(" ") + number;
  QString caption = number + QStringLiteral(": ") + name;
  if (!locale.isEmpty()) caption += QStringLiteral(" (") + locale + QStringLiteral(")");
  return caption;
}

// The column of that name (compared without regard to case), or -1.
int ColumnNamed(const ForeignTable& table, const QString& name) {
  // Bounded by both counts, so that a name without a column is never returned. If two columns
  // share a name, the first one wins.
  for (std::size_t column = 0; column < table.ColumnNames.size() && column < table.ColumnCount; ++column)
    if (QString::fromStdString(table.ColumnNames[column]).compare(name, Qt::CaseInsensitive) == 0)
      return static_cast<int>(column);
  return -1;
}

// A column named after the language (a KVTML identifier or a header caption) fills its expressions, and the
// identifier's comments its description.
void MapLanguageColumns(const ForeignTable& table, const Language* lang, int& expressions, int& description) {
  // Without a language or a column of its name, both arguments keep the default mapping they came
  // with.
  if (!lang) return;
  const QString name = FromAnsi(lang->Name);
  const int column = ColumnNamed(table, name);
  if (column < 0) return;
  expressions = column;
  // Replaces the default description even when there is no comment column: the result is then -1,
  // so a guessed column isn't paired with one found by name. For a language named "Deutsch", the
  // column looked for is "Deutsch comment".
  description = ColumnNamed(table, name + QStringLiteral(" comment"));
}

// Selects column (-1: none) in a combo whose item 0 is "none".
void SelectColumn(QComboBox* combo, int column) {
  // The item index is one above the column: column 2 is item 3, and -1 is item 0. A column the
  // combo doesn't have also selects "none": with two columns the combo has three items, so column
  // 2 gives 0.
  combo->setCurrentIndex(column + 1 < combo->count() ? column + 1 : 0);
}

// The preview: one row per row read, the file's row number first, then the four parts of the entry.
QTableWidget* MakePreview(QWidget* parent) {
  auto* preview = MakeNamed<QTableWidget>("TPreview", parent);
  preview->setColumnCount(5);
  preview->verticalHeader()->hide();
  preview->setSelectionMode(QAbstractItemView::NoSelection);
  preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  preview->setWordWrap(false);
  // The columns fit their texts; the last takes the room left, so that a skipped row's reason has the whole row.
  preview->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  preview->horizontalHeader()->setStretchLastSection(true);
  // Sized from the font and the row height, about 64 average characters by nine rows, so it
  // follows the desktop's settings.
  preview->setMinimumSize(preview->fontMetrics().averageCharWidth() * 64,
                          preview->verticalHeader()->defaultSectionSize() * 9);
  return preview;
}

QTableWidgetItem* PreviewItem(const QString& text, const QFont& font) {
  auto* item = new QTableWidgetItem(text);
  // Enabled is the only flag, which leaves the cell neither selectable nor editable.
  item->setFlags(Qt::ItemIsEnabled);
  item->setFont(font);
  return item;
}

// An entry's description can have several lines; they are put on one so that it fits a single
// preview row. The lines are decoded one by one with the language's code page.
QString JoinedLines(const EntryLines& lines, CodePage page) {
  QStringList decoded;
  for (const std::string_view line : lines) decoded << DecodeText(line, page);
  return decoded.join(QStringLiteral("; "));
}

}  // namespace

QString ForeignReadError(const InterfaceLanguage& texts, ForeignReadResult::Kind kind, const fs::path& path) {
  // The message for an unreadable file is also the fallback for each kind without a case of its
  // own below.
  TextId text = TextId::ErrorImportFileUnreadable;
  switch (kind) {
    case ForeignReadResult::Kind::TooLarge: text = TextId::ErrorImportFileTooLarge; break;
    case ForeignReadResult::Kind::Damaged: text = TextId::ErrorImportFileDamaged; break;
    case ForeignReadResult::Kind::NoColumns: text = TextId::ErrorImportFileNoColumns; break;
    default: break;
  }
  return TextWithPath(UiText(texts, text), path);
}

// The first line with the number of imported entries is there even when that is 0; the skipped and
// replaced parts follow only if they have reports.
QString ImportSummary(const InterfaceLanguage& texts, const ForeignEntries& imported) {
  QString summary =
      UiText(texts, TextId::ImportSummaryImported) + QStringLiteral(" ") + QString::number(imported.List.size());
  AppendReports(texts, TextId::ImportSummarySkipped, imported.Skipped, summary);
  AppendReports(texts, TextId::ImportSummaryReplaced, imported.Replaced, summary);
  return summary;
}

ForeignImportDialog::ForeignImportDialog(ProgramState& state, MessageService& messages, fs::path file,
                                         const ForeignReadResult& first, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages), file_(std::move(file)) {
  // Controls are made before the labels that refer to them, because MakeLabel is given the
  // pointer.
  FormatCombo = MakeCombo(this, "CBFormat");
  EncodingCombo = MakeCombo(this, "CBEncoding");
  SeparatorCombo = MakeCombo(this, "CBSeparator");
  FormatLabel = MakeLabel(this, "LFormat", FormatCombo);
  EncodingLabel = MakeLabel(this, "LEncoding", EncodingCombo);
  SeparatorLabel = MakeLabel(this, "LSeparator", SeparatorCombo);
  HeaderCheck = MakeNamed<QCheckBox>("CHeader", this);
  ColumnsLabel = MakeLabel(this, "LColumns");
  ColumnsBevel = new QFrame(this);
  ColumnsBevel->setFrameShape(QFrame::HLine);
  ColumnsBevel->setFrameShadow(QFrame::Sunken);
  ExpressionsLabel = MakeLabel(this, "LExpressions");
  DescriptionLabel = MakeLabel(this, "LDescription");
  Expressions1Combo = MakeCombo(this, "CBE1");
  Description1Combo = MakeCombo(this, "CBD1");
  Expressions2Combo = MakeCombo(this, "CBE2");
  Description2Combo = MakeCombo(this, "CBD2");
  Language1Label = MakeLabel(this, "LL1", Expressions1Combo);
  Language2Label = MakeLabel(this, "LL2", Expressions2Combo);
  AsExpressionsCheck = MakeNamed<QCheckBox>("CAsExpressions", this);
  ReplaceCheck = MakeNamed<QCheckBox>("CReplace", this);
  NameEdit = MakeNamed<QLineEdit>("EFN", this);
  NameLabel = MakeLabel(this, "LFN", NameEdit);
  Preview = MakePreview(this);
  PreviewLabel = MakeLabel(this, "LPreview", Preview);
  ReadErrorLabel = MakeLabel(this, "LReadError");
  ReadErrorLabel->setWordWrap(true);
  ReadErrorLabel->hide();
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);
  // The rows ImportFromFile has already read are taken over, so opening the dialog doesn't read
  // the file a second time. This must come before FormCreate, which fills the controls from table_
  // and uses readable_ to enable OK.
  table_ = first.Table;
  readable_ = first.Ok;
  LayOut();
  ConnectControls();
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  FormCreate();
}

void ForeignImportDialog::LayOut() {
  auto* fileRow = new QHBoxLayout;
  for (QWidget* widget : {static_cast<QWidget*>(FormatLabel), static_cast<QWidget*>(FormatCombo),
                          static_cast<QWidget*>(EncodingLabel), static_cast<QWidget*>(EncodingCombo),
                          static_cast<QWidget*>(SeparatorLabel), static_cast<QWidget*>(SeparatorCombo)}) {
    fileRow->addWidget(widget);
    // The gap follows combos only, so each label stays close to the combo it belongs to.
    if (qobject_cast<QComboBox*>(widget)) fileRow->addSpacing(12);
  }
  fileRow->addStretch();
  auto* columnsTitle = new QHBoxLayout;
  columnsTitle->addWidget(ColumnsLabel);
  columnsTitle->addWidget(ColumnsBevel, 1);
  auto* mapping = new QGridLayout;
  mapping->setContentsMargins(12, 0, 0, 0);
  mapping->addWidget(ExpressionsLabel, 0, 1);
  mapping->addWidget(DescriptionLabel, 0, 2);
  mapping->addWidget(Language1Label, 1, 0);
  mapping->addWidget(Expressions1Combo, 1, 1);
  mapping->addWidget(Description1Combo, 1, 2);
  mapping->addWidget(Language2Label, 2, 0);
  mapping->addWidget(Expressions2Combo, 2, 1);
  mapping->addWidget(Description2Combo, 2, 2);
  // The empty fourth column takes the spare width, so the combos keep the size of their texts.
  mapping->setColumnStretch(3, 1);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(NameLabel);
  nameRow->addWidget(NameEdit, 1);
  auto* settings = new QVBoxLayout;
  settings->addLayout(fileRow);
  settings->addWidget(HeaderCheck);
  settings->addSpacing(6);
  settings->addLayout(columnsTitle);
  settings->addLayout(mapping);
  settings->addWidget(AsExpressionsCheck);
  settings->addWidget(ReplaceCheck);
  settings->addSpacing(6);
  settings->addLayout(nameRow);
  settings->addSpacing(6);
  settings->addWidget(PreviewLabel);
  settings->addWidget(Preview, 1);
  settings->addWidget(ReadErrorLabel);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {OkButton, CancelButton, HelpButton}) buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(settings, 1);
  layout->addSpacing(12);
  layout->addLayout(buttons);
}

void ForeignImportDialog::ConnectControls() {
  connect(FormatCombo, &QComboBox::currentIndexChanged, this, &ForeignImportDialog::CBFormatChange);
  // These settings change how the file is split into rows and columns, so it has to be read again.
  // The argument is false because the separator shown is the user's choice and must not be
  // detected anew.
  for (QComboBox* combo : {EncodingCombo, SeparatorCombo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
      if (!filling_) ReadPreview(false);
    });
  connect(HeaderCheck, &QCheckBox::toggled, this, [this] {
    if (!filling_) ReadPreview(false);
  });
  // The mapping works on the rows already in table_, so a new preview is enough and the file isn't
  // touched.
  for (QComboBox* combo : {Expressions1Combo, Description1Combo, Expressions2Combo, Description2Combo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
      if (!filling_) ShowPreview();
    });
  // Connected without a test of filling_, since the dialog's own code never sets these two checks.
  // Code that starts to do so would trigger a preview each time.
  for (QCheckBox* check : {AsExpressionsCheck, ReplaceCheck})
    connect(check, &QCheckBox::toggled, this, &ForeignImportDialog::ShowPreview);
  connect(OkButton, &QPushButton::clicked, this, &ForeignImportDialog::BtnOKClick);
  connect(HelpButton, &QPushButton::clicked, this, [this] { ShowHelpPage(state_.Interface, messages_, "dimpfile"); });
}

void ForeignImportDialog::FormCreate() {
  const InterfaceLanguage& texts = state_.Interface;
  const LanguageRegistry& reg = state_.Languages;
  setWindowTitle(UiText(texts, TextId::ImportFileTitle));
  FormatLabel->setText(UiText(texts, TextId::ImportFileFormat));
  EncodingLabel->setText(UiText(texts, TextId::ImportFileEncoding));
  SeparatorLabel->setText(UiText(texts, TextId::ImportFileSeparator));
  HeaderCheck->setText(UiText(texts, TextId::ImportFileHeaderRow));
  ColumnsLabel->setText(UiText(texts, TextId::ImportFileColumns));
  ExpressionsLabel->setText(UiText(texts, TextId::ImportFileExpressionColumns));
  DescriptionLabel->setText(UiText(texts, TextId::Description1Label));
  Language1Label->setText(reg.Language1 ? FromAnsi(reg.Language1->Name) : QString());
  Language2Label->setText(reg.Language2 ? FromAnsi(reg.Language2->Name) : QString());
  AsExpressionsCheck->setText(UiText(texts, TextId::ImportFileAsExpressions));
  ReplaceCheck->setText(UiText(texts, TextId::ImportFileReplaceUnknown));
  NameLabel->setText(UiText(texts, TextId::NewTablePrompt));
  PreviewLabel->setText(UiText(texts, TextId::ImportFilePreview));
  OkButton->setText(UiText(texts, TextId::ButtonOk));
  CancelButton->setText(UiText(texts, TextId::ButtonCancel));
  HelpButton->setText(UiText(texts, TextId::Help));
  Preview->setHorizontalHeaderLabels({UiText(texts, TextId::ImportFileRow), Language1Label->text(),
                                      UiText(texts, TextId::Description1Label), Language2Label->text(),
                                      UiText(texts, TextId::Description1Label)});

  // The first item added to an empty combo becomes current and emits a change. Without the flag
  // that would read the file in the middle of filling, with options from half-filled controls.
  filling_ = true;
  for (const TextId name : kFormatNames) FormatCombo->addItem(UiText(texts, name));
  EncodingCombo->addItems({QStringLiteral("UTF-8"), QStringLiteral("Windows-1252")});
  for (const char separator : kSeparators) AddSeparator(SeparatorCombo, separator);
  // The file name without folder and extension is the suggested table name: verbs.csv suggests
  // "verbs". AcceptName checks it on OK like a typed one.
  NameEdit->setText(QString::fromStdString(file_.stem().string()));
  filling_ = false;
  // Has to run before the columns are selected, because it fills their combos.
  ShowTableSettings();
  // The default mapping is the starting point, and columns named after the languages override it.
  // This happens only when the dialog opens; later reads keep what the combos show.
  ColumnMapping mapping = DefaultColumnMapping(table_);
  MapLanguageColumns(table_, reg.Language1, mapping.Expressions1, mapping.Description1);
  MapLanguageColumns(table_, reg.Language2, mapping.Expressions2, mapping.Description2);
  // ShowTableSettings has set the flag back to false, so it is raised again for the four
  // selections.
  filling_ = true;
  SelectColumn(Expressions1Combo, mapping.Expressions1);
  SelectColumn(Expressions2Combo, mapping.Expressions2);
  SelectColumn(Description1Combo, mapping.Description1);
  SelectColumn(Description2Combo, mapping.Description2);
  filling_ = false;
  // The signals were suppressed while filling, so the first preview has to be requested here.
  ShowPreview();
  AssignFormAccelerators(this, state_.Accelerators);
  adjustSize();
  CenterOnScreen(this);
}

// Translates the controls into options for the reader. No row limit is set here: ReadPreview adds
// its own, while BtnOKClick uses the options as they are.
ForeignReadOptions ForeignImportDialog::ReadOptions() const {
  ForeignReadOptions options;
  // A combo without a selection has index -1, which would lie outside the array; it counts as the
  // first item.
  options.Format = kFormats[std::max(0, FormatCombo->currentIndex())];
  options.Encoding = kEncodings[std::max(0, EncodingCombo->currentIndex())];
  // For other formats the separator stays unset, although the disabled combo may still show one
  // from an earlier CSV reading.
  if (options.Format == ForeignFormat::Csv && SeparatorCombo->currentIndex() >= 0)
    options.Separator = static_cast<char>(SeparatorCombo->currentData().toInt());
  options.Header = HeaderCheck->isChecked() && options.Format != ForeignFormat::Kvtml;
  return options;
}

// Turns item indexes back into columns, the reverse of SelectColumn: item 3 is column 2, and
// "none" becomes -1.
ForeignImportChoices ForeignImportDialog::ImportChoices() const {
  ForeignImportChoices choices;
  // Item 0 of each column choice is "none".
  choices.Columns.Expressions1 = Expressions1Combo->currentIndex() - 1;
  choices.Columns.Expressions2 = Expressions2Combo->currentIndex() - 1;
  choices.Columns.Description1 = Description1Combo->currentIndex() - 1;
  choices.Columns.Description2 = Description2Combo->currentIndex() - 1;
  choices.AsExpressions = AsExpressionsCheck->isChecked();
  choices.ReplaceUnknown = ReplaceCheck->isChecked();
  return choices;
}

void ForeignImportDialog::CBFormatChange() {
  if (filling_) return;
  // With a new format, the separator shown may stem from an earlier reading, so the reader is left
  // to find it.
  ReadPreview(true);
}

// Reads the first rows again with the current settings and brings the controls and the preview in
// line with the result.
void ForeignImportDialog::ReadPreview(bool detectSeparator) {
  ForeignReadOptions options = ReadOptions();
  // ReadOptions has filled in the combo's separator for CSV. Clearing it leaves the choice to the
  // reader, and ShowTableSettings then shows the one used.
  if (detectSeparator) options.Separator.reset();
  options.RowLimit = kPreviewRows;
  const ForeignReadResult read = ReadForeignFile(file_, options);
  readable_ = read.Ok;
  if (read.Ok) {
    table_ = read.Table;
    ShowTableSettings();
  } else {
    // The old rows are dropped, but the controls keep their settings, so the user can correct the
    // one that made the reading fail. ShowPreview then empties the list and disables OK through
    // readable_.
    table_ = ForeignTable();
    ReadErrorLabel->setText(ForeignReadError(state_.Interface, read.ErrorKind, file_));
  }
  ReadErrorLabel->setVisible(!read.Ok);
  ShowPreview();
}

void ForeignImportDialog::ShowTableSettings() {
  // The changes below would otherwise start ReadPreview, which calls this method again.
  filling_ = true;
  // The controls follow what the reader reports in the table, not what was asked for, so detected
  // values become visible.
  FormatCombo->setCurrentIndex(IndexOf(kFormats, table_.Format));
  EncodingCombo->setCurrentIndex(IndexOf(kEncodings, table_.Encoding));
  const bool csv = table_.Format == ForeignFormat::Csv;
  if (csv) {
    // A separator given to the reader that the choice doesn't offer yet is added to it.
    const QVariant separator(static_cast<int>(static_cast<unsigned char>(table_.Separator)));
    if (SeparatorCombo->findData(separator) < 0) AddSeparator(SeparatorCombo, table_.Separator);
    // Searched a second time because the separator may just have been added at the end of the
    // list.
    SeparatorCombo->setCurrentIndex(SeparatorCombo->findData(separator));
  }
  SeparatorCombo->setEnabled(csv);
  SeparatorLabel->setEnabled(csv);
  HeaderCheck->setEnabled(table_.Format != ForeignFormat::Kvtml);
  FillColumnChoices();
  filling_ = false;
}

void ForeignImportDialog::FillColumnChoices() {
  const InterfaceLanguage& texts = state_.Interface;
  QStringList captions{UiText(texts, TextId::ImportFileNoColumn)};
  for (std::size_t column = 0; column < table_.ColumnCount; ++column) captions << ColumnCaption(texts, table_, column);
  for (QComboBox* combo : {Expressions1Combo, Description1Combo, Expressions2Combo, Description2Combo}) {
    // A column chosen before stays chosen while the file still has it.
    const int chosen = combo->currentIndex();
    combo->clear();
    combo->addItems(captions);
    combo->setCurrentIndex(chosen < combo->count() ? std::max(chosen, 0) : 0);
  }
}

// Rebuilds the whole preview from table_ and the current choices. It runs the actual conversion,
// so each row shows the entry it would become or the reason why it is left out.
void ForeignImportDialog::ShowPreview() {
  const LanguageRegistry& reg = state_.Languages;
  // Skipped rows of the previous preview joined their cells; the new rows must start with separate
  // ones.
  Preview->clearSpans();
  Preview->setRowCount(0);
  // Set before the early return, so that OK is disabled whenever there is nothing to import. Both
  // languages are dereferenced below and need the pair.
  OkButton->setEnabled(readable_ && reg.HasPair());
  if (!readable_ || !reg.HasPair()) return;
  const ForeignEntries arrived =
      EntriesFromForeign(table_, ImportChoices(), *reg.Language1, *reg.Language2, state_.Random);
  const QFont base = Preview->font();
  const LanguageFont font1 = ApplyFont(reg.Language1, base);
  const LanguageFont font2 = ApplyFont(reg.Language2, base);
  QFont skippedFont = base;
  skippedFont.setItalic(true);
  // Keyed by the file's row number, as the reports are, and not by the position in the preview.
  std::set<std::size_t> skippedRows;
  for (const ForeignRowReport& report : arrived.Skipped) skippedRows.insert(report.Row);
  Preview->setRowCount(static_cast<int>(table_.Rows.size()));
  // The converted list has no gaps for skipped rows, so it needs an index of its own that advances
  // only when an entry is shown. If the second of three rows is skipped, List[0] belongs to the
  // first row and List[1] to the third. This relies on one entry, in file order, for each row not
  // skipped.
  std::size_t next = 0;
  for (std::size_t i = 0; i < table_.Rows.size(); ++i) {
    const int row = static_cast<int>(i);
    // The number in the file can differ from the position in the list; position plus one is used
    // if the reader gave none.
    const std::size_t number = i < table_.RowNumbers.size() ? table_.RowNumbers[i] : i + 1;
    Preview->setItem(row, 0, PreviewItem(QString::number(number), base));
    // The second condition keeps next within the list, even if there are fewer entries than
    // unskipped rows.
    if (skippedRows.count(number) || next >= arrived.List.size()) {
      QStringList reasons;
      // A row can have several reports; their reasons are joined in one cell.
      for (const ForeignRowReport& report : arrived.Skipped)
        if (report.Row == number) reasons << ReportReason(state_.Interface, report);
      QTableWidgetItem* item = PreviewItem(
          UiText(state_.Interface, TextId::ImportFileSkippedMark) + QStringLiteral(" ") + reasons.join("; "),
          skippedFont);
      item->setForeground(Preview->palette().color(QPalette::Disabled, QPalette::Text));
      Preview->setItem(row, 1, item);
      // The reason covers the four entry columns, while the row number in column 0 stays visible.
      Preview->setSpan(row, 1, 1, 4);
      continue;
    }
    const Entry& entry = arrived.List[next++];
    // Each side is decoded with the code page of its own language and shown in that language's
    // font.
    Preview->setItem(row, 1, PreviewItem(DecodeText(entry.JoinedExpressions1(), font1.Page), font1.Font));
    Preview->setItem(row, 2, PreviewItem(JoinedLines(entry.Description1(), font1.Page), font1.Font));
    Preview->setItem(row, 3, PreviewItem(DecodeText(entry.JoinedExpressions2(), font2.Page), font2.Font));
    Preview->setItem(row, 4, PreviewItem(JoinedLines(entry.Description2(), font2.Page), font2.Font));
  }
  Preview->resizeRowsToContents();
}

// Checks the typed name in three steps: its characters, the rules for table names, and whether the
// file is already taken. The first failure shows its message and ends the check. The name is
// assigned before the last two steps, so callers may use it only when the result is true. A
// language pair must exist, as both languages are dereferenced.
bool ForeignImportDialog::AcceptName(std::string& name) {
  const InterfaceLanguage& texts = state_.Interface;
  const std::optional<std::string> typed = TypedAnsiText(NameEdit->text(), texts, messages_);
  if (!typed) return false;
  name = *typed;
  if (const std::optional<TextId> refusal = RefusedTableNameText(name)) {
    messages_.ShowError(UiText(texts, *refusal));
    return false;
  }
  const LanguageRegistry& reg = state_.Languages;
  const NewTableFile table = NewTableFileOf(reg, *reg.Language1, *reg.Language2, name);
  if (table.Taken) {
    messages_.ShowError(TextWithPath(UiText(texts, TextId::ErrorTableExists), table.Path));
    return false;
  }
  return true;
}

void ForeignImportDialog::BtnOKClick() {
  const LanguageRegistry& reg = state_.Languages;
  std::string name;
  // The pair is tested first because AcceptName needs it. A refused name leaves the dialog open
  // for another try.
  if (!reg.HasPair() || !AcceptName(name)) return;
  ForeignReadResult read;
  {
    const WaitCursor wait;
    // Read anew because table_ holds only the preview's rows. The file may have changed since
    // then, so this read can fail although the preview succeeded.
    read = ReadForeignFile(file_, ReadOptions());
    if (read.Ok) outcome_ = ImportForeignTable(reg, state_.Random, read.Table, ImportChoices(), name);
  }
  // Tested before the outcome, which is assigned only after a successful read. The return keeps
  // the dialog open with its settings.
  if (!read.Ok) {
    messages_.ShowError(ForeignReadError(state_.Interface, read.ErrorKind, file_));
    return;
  }
  switch (outcome_.Status) {
    case ForeignImportOutcome::Result::Created: break;
    // The name was checked a moment ago; another program may have taken it since.
    case ForeignImportOutcome::Result::NameRefused:
    case ForeignImportOutcome::Result::TableExists:
      messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorTableExists), outcome_.TablePath));
      return;
    // The error names the path of the table that couldn't be written, not that of the imported
    // file.
    case ForeignImportOutcome::Result::TableNotWritten:
      messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorFileNotWritten), outcome_.TablePath));
      return;
  }
  // Stored only after the table was created; ImportFromFile returns it to its caller once the
  // dialog is accepted.
  tableName_ = NewTableFileOf(reg, *reg.Language1, *reg.Language2, name).FileName;
  done(QDialog::Accepted);
}

// Gives the new table's name, or nothing when there is no pair, the user cancels either dialog or
// the first read fails.
std::optional<std::string> ImportFromFile(ProgramState& state, QWidget* parent, MessageService* messages,
                                          FileChooser* files) {
  if (!state.Languages.HasPair()) return std::nullopt;
  DialogServices services(state, messages, files);
  MessageService& service = services.Messages();
  FileChooser& chooser = services.Files();
  const InterfaceLanguage& texts = state.Interface;
  const std::optional<fs::path> file = chooser.OpenFileName(
      parent, UiText(texts, TextId::ImportFileTitle), ImportFilter(texts), fs::path(QDir::homePath().toStdString()));
  if (!file) return std::nullopt;
  // Only the row limit is set. The other options keep their defaults, and the dialog starts from
  // the settings the reader reports in its table.
  ForeignReadOptions options;
  options.RowLimit = kPreviewRows;
  const ForeignReadResult first = ReadForeignFile(*file, options);
  // A file that can't be read at first is reported without opening the dialog; later failures are
  // shown inside it.
  if (!first.Ok) {
    service.ShowError(ForeignReadError(texts, first.ErrorKind, *file));
    return std::nullopt;
  }
  ForeignImportDialog form(state, service, *file, first, parent);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  // The dialog is closed but the object still exists, so its outcome and table name can be read
  // after exec().
  service.ShowInformation(ImportSummary(texts, form.Outcome().Imported));
  return form.TableName();
}

}  // namespace nalo
