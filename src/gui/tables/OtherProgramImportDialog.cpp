// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/tables/OtherProgramImportDialog.h"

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
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <set>

#include "core/ProgramState.h"
#include "core/data/PairFolders.h"
#include "core/text/TextEncoding.h"
#include "core/view/EntryView.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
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

// The position in this array is also the item index in FormatCombo, and ReadOptions turns it back
// into a format. kFormatNames and the patterns in ImportFilter rely on the same order, so a new
// format has to be added at the same place in all three.
constexpr OtherProgramFormat kFormats[] = {OtherProgramFormat::Csv, OtherProgramFormat::Tsv, OtherProgramFormat::Anki,
                                           OtherProgramFormat::Kvtml};
// The names of kFormats, in their order.
constexpr TextId kFormatNames[] = {TextId::FormatCsv, TextId::FormatTsv, TextId::FormatFlashcardText,
                                   TextId::FormatKvtml};
// What the summary says of each kind of what was left out, in the order of LeftOutKind.
constexpr TextId kLeftOutTexts[] = {
    TextId::ImportSummaryLeftOutConjugations,   TextId::ImportSummaryLeftOutComparisons,
    TextId::ImportSummaryLeftOutPronunciations, TextId::ImportSummaryLeftOutExamples,
    TextId::ImportSummaryLeftOutParaphrases,    TextId::ImportSummaryLeftOutRelatedWords,
    TextId::ImportSummaryLeftOutMultipleChoice, TextId::ImportSummaryLeftOutImages,
    TextId::ImportSummaryLeftOutSounds,         TextId::ImportSummaryLeftOutGrades,
    TextId::ImportSummaryLeftOutLessons,        TextId::ImportSummaryLeftOutWordTypes,
    TextId::ImportSummaryLeftOutOther};
// The build stops when a kind is added without a text. Only the number is checked, so two texts in
// the wrong order would still compile.
static_assert(std::size(kLeftOutTexts) == kLeftOutKinds);
// These are the separators offered from the start; ShowTableSettings adds another one when a table
// was read with it.
constexpr char kSeparators[] = {',', ';', '\t', '|', ':'};

// A value that isn't in the array gives 0, so a combo box set from the result shows its first item
// and not an empty choice. Tsv in kFormats, for example, gives 1.
template <class T, std::size_t N>
int IndexOf(const T (&values)[N], T value) {
  const auto* found = std::find(std::begin(values), std::end(values), value);
  return found == std::end(values) ? 0 : static_cast<int>(found - std::begin(values));
}

// A separator as the separator choice shows it: a tab as the sign of the tab key, others as themselves.
QString SeparatorText(char separator) {
  return separator == '\t' ? QStringLiteral("\u21E5") : QString(QChar::fromLatin1(separator));
}

// The item's data is the character's code as an unsigned value. Where char is signed, the byte
// 0xA7 would otherwise be stored as -89 and not as 167. ShowTableSettings searches with the same
// conversion, and ReadOptions casts the number back to char.
void AddSeparator(QComboBox* combo, char separator) {
  combo->addItem(SeparatorText(separator), QVariant(static_cast<int>(static_cast<unsigned char>(separator))));
}

QComboBox* MakeCombo(QWidget* parent, const char* name) {
  auto* combo = MakeNamed<QComboBox>(name, parent);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  return combo;
}

// The file dialog's filter: every format together first, then each alone.
QString ImportFilter(const InterfaceTexts& texts) {
  // The patterns stand in the order of kFormatNames, since the loop below pairs them by index.
  static const char* const patterns[] = {"*.csv", "*.tsv *.tab", "*.txt", "*.kvtml"};
  QStringList all;
  QStringList filters;
  for (int i = 0; i < 4; ++i) {
    const QString pattern = QString::fromLatin1(patterns[i]);
    all << pattern;
    filters << UiText(texts, kFormatNames[i]) + QStringLiteral(" (") + pattern + QStringLiteral(")");
  }
  // The joint filter can only be built after the loop has collected every pattern, so it is put in
  // front afterwards. Its parentheses then hold "*.csv *.tsv *.tab *.txt *.kvtml".
  filters.prepend(UiText(texts, TextId::ImportFileAllFormats) + QStringLiteral(" (") + all.join(' ') +
                  QStringLiteral(")"));
  return filters.join(QStringLiteral(";;"));
}

// A report's cause in the interface language. Characters that a code page can't hold are listed by their
// code (U+XXXX) with the characters themselves, except control characters, which show nothing.
QString ReportReason(const InterfaceTexts& texts, const LanguageRegistry& reg, const OtherProgramRowReport& report) {
  using Kind = OtherProgramRowReport::Kind;
  // The causes with a fixed text return directly. The two that concern characters leave the switch
  // and share the list built below it.
  switch (report.Cause) {
    case Kind::NoExpression: return UiText(texts, TextId::ImportFileNoExpression);
    case Kind::Cloze: return UiText(texts, TextId::ImportFileCloze);
    case Kind::OneSided: {
      // Any side other than 1 is taken as the second language. If that language isn't set, the
      // text gets an empty name.
      const Language* lang = report.Side == 1 ? reg.Language1 : reg.Language2;
      return UiText(texts, TextId::ImportFileEmptySide).arg(lang ? FromAnsi(lang->Name) : QString());
    }
    case Kind::UnknownCharacter:
    case Kind::Replaced: break;
  }
  QStringList characters;
  for (const char32_t value : report.Characters) {
    // The code has at least four hexadecimal digits, padded with zeros, and more when needed: 0x9
    // becomes U+0009, 0x20AC becomes U+20AC and 0x1F600 becomes U+1F600.
    const QString code = QStringLiteral("U+%1").arg(static_cast<uint>(value), 4, 16, QLatin1Char('0')).toUpper();
    // These are the two control ranges and the delete character. 0x85 is therefore listed as
    // U+0085 alone, while 0xE9 is followed by the character in quotation marks.
    const bool control = value < 0x20 || (value >= 0x7F && value < 0xA0);
    characters << (control
                       ? code
                       : code + QStringLiteral(" \u201C") + QString::fromUcs4(&value, 1) + QStringLiteral("\u201D"));
  }
  return UiText(texts, TextId::ImportFileUnknownCharacter) + QStringLiteral(" ") +
         characters.join(QStringLiteral(", "));
}

QString ReportLine(const InterfaceTexts& texts, const LanguageRegistry& reg, const OtherProgramRowReport& report) {
  QString line = UiText(texts, TextId::ImportFileRow) + QStringLiteral(" ") + QString::number(report.Row);
  // Columns count from 1 in a report; 0 means that it concerns no particular column, and the line
  // then names just the row.
  if (report.Column > 0)
    line += QStringLiteral(", ") + UiText(texts, TextId::ImportSummaryColumn) + QStringLiteral(" ") +
            QString::number(report.Column);
  return line + QStringLiteral(": ") + ReportReason(texts, reg, report);
}

void AppendReports(const InterfaceTexts& texts, const LanguageRegistry& reg, TextId caption,
                   const std::vector<OtherProgramRowReport>& reports, QString& summary) {
  // A kind without reports adds nothing, not even its caption with a zero.
  if (reports.empty()) return;
  summary += QStringLiteral("\r\n") + UiText(texts, caption) + QStringLiteral(" ") + QString::number(reports.size());
  // The caption gives the full number while the list stops at kListedReports. With 13 reports the
  // caption says 13, ten lines follow, and a last line says that 3 more aren't listed.
  for (std::size_t i = 0; i < std::min(reports.size(), kListedReports); ++i)
    summary += QStringLiteral("\r\n    ") + ReportLine(texts, reg, reports[i]);
  if (reports.size() > kListedReports)
    summary += QStringLiteral("\r\n    \u2026 ") + QString::number(reports.size() - kListedReports) +
               QStringLiteral(" ") + UiText(texts, TextId::ImportSummaryNotListed);
}

// A column as the mapping offers it: its caption from the header or the KVTML identifier, else its number.
QString ColumnCaption(const InterfaceTexts& texts, const OtherProgramTable& table, std::size_t column) {
  // Columns are counted from 0 in the table but from 1 for the user. The name and locale lists may
  // be shorter than the number of columns, hence the bounds checks below.
  const QString number = QString::number(column + 1);
  const QString name = column < table.ColumnNames.size() ? QString::fromStdString(table.ColumnNames[column]) : "";
  const QString locale =
      column < table.ColumnLocales.size() ? QString::fromStdString(table.ColumnLocales[column]) : QString();
  if (name.isEmpty() && locale.isEmpty())
    return UiText(texts, TextId::ImportFileUnnamedColumn) + QStringLiteral(" ") + number;
  QStringList parts;
  if (!name.isEmpty()) parts << name;
  if (!locale.isEmpty()) parts << QStringLiteral("(") + locale + QStringLiteral(")");
  // Column 0 named "Word" with the locale "en" becomes "1: Word (en)". The number in front keeps
  // columns with equal names apart.
  return number + QStringLiteral(": ") + parts.join(QLatin1Char(' '));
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
  // The minimum leaves room for about 64 average characters across and the height of nine default
  // rows, header included.
  preview->setMinimumSize(preview->fontMetrics().averageCharWidth() * 64,
                          preview->verticalHeader()->defaultSectionSize() * 9);
  return preview;
}

// The item is enabled so that its text isn't greyed, but it can't be selected or edited. It has no
// owner until the caller puts it into the table, which then deletes it.
QTableWidgetItem* PreviewItem(const QString& text, const QFont& font) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  item->setFont(font);
  return item;
}

// A text of a language, at its cell's right edge when the language runs from right to left.
QTableWidgetItem* PreviewItem(const QString& text, const LanguageFont& font) {
  QTableWidgetItem* item = PreviewItem(text, font.Font);
  item->setTextAlignment(QStyle::visualAlignment(font.Direction, Qt::AlignLeft) | Qt::AlignVCenter);
  return item;
}

// A mark in the preview, greyed and in italics: why a row won't arrive, or that one of its sides is empty.
QTableWidgetItem* PreviewMark(const QString& text, const QTableWidget* preview) {
  QFont font = preview->font();
  font.setItalic(true);
  QTableWidgetItem* item = PreviewItem(text, font);
  item->setForeground(preview->palette().color(QPalette::Disabled, QPalette::Text));
  return item;
}

// Sets the column choices (in the order of MappingCombos) to the mapping; item 0 of each is "none".
void SelectMapping(const std::array<QComboBox*, 4>& combos, const ColumnMapping& mapping) {
  // The columns are listed as the combo boxes are: expressions and description of the first
  // language, then those of the second.
  const int columns[] = {mapping.Expressions1, mapping.Description1, mapping.Expressions2, mapping.Description2};
  // Column n is item n + 1, so -1 selects "none". A column that the box doesn't have also falls
  // back to "none": with three columns the box has four items, and column 3 would need item 4.
  for (std::size_t i = 0; i < 4; ++i)
    combos[i]->setCurrentIndex(columns[i] + 1 < combos[i]->count() ? columns[i] + 1 : 0);
}

// Each line is decoded by itself with the language's font, and the lines are then joined so that a
// description of several lines fits into one preview cell.
QString JoinedLines(const EntryLines& lines, const LanguageFont& font) {
  QStringList decoded;
  for (const std::string_view line : lines) decoded << font.Decode(line);
  return decoded.join(QStringLiteral("; "));
}

// What a window says of a file that can't be read.
TextId ReadProblemText(OtherProgramReadError::Problem problem) {
  using Problem = OtherProgramReadError::Problem;
  // Every problem is listed and there is no default, which lets a compiler warn when a new one is
  // added without a text. The return after the switch covers a value outside the enumeration.
  switch (problem) {
    case Problem::None:
    case Problem::NotRead: return TextId::ErrorImportFileUnreadable;
    case Problem::QuoteNotClosed: return TextId::ErrorImportFileQuoteNotClosed;
    case Problem::TooManyColumns: return TextId::ErrorImportFileTooManyColumns;
    case Problem::TooManyCells: return TextId::ErrorImportFileTooManyCells;
    case Problem::CellTooLong: return TextId::ErrorImportFileCellTooLong;
    case Problem::NoRows: return TextId::ErrorImportFileNoRows;
    case Problem::NotXml: return TextId::ErrorImportFileNotXml;
    case Problem::NotKvtml: return TextId::ErrorImportFileNotKvtml;
    case Problem::TooManyLanguages: return TextId::ErrorImportFileTooManyLanguages;
    case Problem::NoLanguages: return TextId::ErrorImportFileNoColumns;
  }
  return TextId::ErrorImportFileUnreadable;
}

}  // namespace

QString OtherProgramReadMessage(const InterfaceTexts& texts, const OtherProgramReadError& error, const fs::path& path) {
  using Problem = OtherProgramReadError::Problem;
  QString message = UiText(texts, ReadProblemText(error.Cause));
  // The texts name the place where there is one (%1), then the limit that the file exceeds.
  const bool named = error.Cause == Problem::QuoteNotClosed || error.Cause == Problem::TooManyColumns ||
                     error.Cause == Problem::CellTooLong || error.Cause == Problem::NotXml;
  const QString where = QString::number(error.Where);
  const QString limit = QString::number(error.Limit());
  // The markers are numbered by what a text contains. With both a place and a limit, %1 is the
  // place and %2 the limit; with only one of them, that one is %1. The two values go into a single
  // arg call, so that a text already inserted isn't searched for markers again.
  if (named && error.Limit() > 0) {
    message = message.arg(where, limit);
  } else if (named) {
    message = message.arg(where);
  } else if (error.Limit() > 0) {
    message = message.arg(limit);
  }
  if (error.Cause == Problem::QuoteNotClosed || error.Cause == Problem::NotXml || error.Cause == Problem::NotKvtml)
    message += QStringLiteral("\r\n") + UiText(texts, TextId::ErrorImportFileDamaged);
  return TextWithPath(message, path);
}

// The number of imported entries is always given, even when it is 0. The sections for skipped
// rows, replaced characters, one-sided entries and content left out appear only if they have
// something to say.
QString ImportSummary(const InterfaceTexts& texts, const LanguageRegistry& reg, const OtherProgramEntries& imported) {
  QString summary =
      UiText(texts, TextId::ImportSummaryImported) + QStringLiteral(" ") + QString::number(imported.Count);
  AppendReports(texts, reg, TextId::ImportSummarySkipped, imported.Skipped, summary);
  AppendReports(texts, reg, TextId::ImportSummaryReplaced, imported.Replaced, summary);
  AppendReports(texts, reg, TextId::ImportSummaryOneSided, imported.OneSided, summary);
  // The lines are gathered apart from the summary, because the caption above them is wanted only
  // if at least one count is positive.
  QString leftOut;
  for (std::size_t kind = 0; kind < kLeftOutKinds; ++kind)
    if (imported.LeftOut[kind] > 0)
      leftOut += QStringLiteral("\r\n    ") + UiText(texts, kLeftOutTexts[kind]) + QStringLiteral(" ") +
                 QString::number(imported.LeftOut[kind]);
  if (!leftOut.isEmpty()) summary += QStringLiteral("\r\n") + UiText(texts, TextId::ImportSummaryLeftOut) + leftOut;
  return summary;
}

OtherProgramImportDialog::OtherProgramImportDialog(ProgramState& state, MessageService& messages, fs::path file,
                                                   const OtherProgramReadResult& first, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages), file_(std::move(file)) {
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
  // The label stays hidden until ReadPreview fails to read the file with changed settings.
  ReadErrorLabel->hide();
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);
  // The table read by the caller is taken over before FillWidgets, which sets the format,
  // encoding, separator and column choices from it. The file isn't read again just to open the
  // dialog.
  table_ = first.Table;
  readable_ = first.Ok;
  LayOut();
  // The signals are connected before the widgets are filled, so filling them would set off
  // readings of the file; filling_ is what holds these back.
  ConnectControls();
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  FillWidgets();
}

void OtherProgramImportDialog::LayOut() {
  auto* fileRow = new QHBoxLayout;
  // The casts give the list a single element type, because labels and combo boxes have different
  // pointer types.
  for (QWidget* widget : {static_cast<QWidget*>(FormatLabel), static_cast<QWidget*>(FormatCombo),
                          static_cast<QWidget*>(EncodingLabel), static_cast<QWidget*>(EncodingCombo),
                          static_cast<QWidget*>(SeparatorLabel), static_cast<QWidget*>(SeparatorCombo)}) {
    fileRow->addWidget(widget);
    // The gap follows combo boxes only, so each label stays close to its own box and the pairs
    // stand apart.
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
  // The empty fourth column takes the spare width, which keeps the column choices at the size of
  // their contents.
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
  // Of the rows in this column, only the preview has a stretch factor, so it gets the height
  // gained when the dialog is enlarged.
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

// There are two levels of reaction. Format, encoding, separator and header row change how the file
// is split, so it is read again; the column choices and the two options below them only change how
// the rows already read become entries, so the preview alone is rebuilt.
void OtherProgramImportDialog::ConnectControls() {
  connect(FormatCombo, &QComboBox::currentIndexChanged, this, &OtherProgramImportDialog::ReadWithChosenFormat);
  for (QComboBox* combo : {EncodingCombo, SeparatorCombo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
      // Without this check, the combo boxes set in ShowTableSettings would start another reading,
      // which would call ShowTableSettings again.
      if (!filling_) ReadPreview(false);
    });
  connect(HeaderCheck, &QCheckBox::toggled, this, [this] {
    if (!filling_) ReadPreview(false);
  });
  for (QComboBox* combo : {Expressions1Combo, Description1Combo, Expressions2Combo, Description2Combo})
    connect(combo, &QComboBox::currentIndexChanged, this, [this] {
      if (!filling_) ShowPreview();
    });
  // These two boxes are never checked by the dialog's own code, so they need no test of filling_.
  for (QCheckBox* check : {AsExpressionsCheck, ReplaceCheck})
    connect(check, &QCheckBox::toggled, this, &OtherProgramImportDialog::ShowPreview);
  connect(OkButton, &QPushButton::clicked, this, &OtherProgramImportDialog::ImportTable);
  connect(HelpButton, &QPushButton::clicked, this, [this] { ShowHelpPage(state_.Interface, messages_, "dimpfile"); });
}

void OtherProgramImportDialog::FillWidgets() {
  const InterfaceTexts& texts = state_.Interface;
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

  // The first item added to an empty combo box becomes current and emits the change signal. The
  // flag keeps that from reading the file while the other choices are still empty.
  filling_ = true;
  for (const TextId name : kFormatNames) FormatCombo->addItem(UiText(texts, name));
  for (const std::string& encoding : KnownEncodings()) EncodingCombo->addItem(QString::fromStdString(encoding));
  for (const char separator : kSeparators) AddSeparator(SeparatorCombo, separator);
  // The file's name without its last extension is proposed as the table's name: "words.csv" gives
  // "words".
  NameEdit->setText(QString::fromStdString(file_.stem().string()));
  filling_ = false;
  // ShowTableSettings sets filling_ and clears it again at its end, so the flag has to be raised
  // anew before the mapping is selected.
  ShowTableSettings();
  filling_ = true;
  // The mapping is suggested from scratch only when the dialog opens. Later readings go through
  // MappedByName, which starts from the columns the user has chosen.
  SelectMapping(MappingCombos(), SuggestedColumnMapping(table_, PairLanguageNames(reg)));
  filling_ = false;
  // The changes made so far were silent because of filling_, so the preview has to be requested
  // explicitly.
  ShowPreview();
  AssignFormAccelerators(this, state_.Accelerators);
  // The size is settled only now that the captions, column choices and preview have their
  // contents, and centering comes after it because it depends on the final size.
  adjustSize();
  CenterOverOwner(this);
}

// Collects the settings from the widgets for the preview and the import alike. No row limit is set
// here: ReadPreview adds one, while ImportTable passes the options on as they are.
OtherProgramReadOptions OtherProgramImportDialog::ReadOptions() const {
  OtherProgramReadOptions options;
  // A combo box without a current item has the index -1, which is taken as the first format.
  options.Format = kFormats[std::max(0, FormatCombo->currentIndex())];
  options.Encoding = EncodingCombo->currentText().toStdString();
  // The separator stays unset for the other formats, even though the disabled choice still shows
  // one.
  if (options.Format == OtherProgramFormat::Csv && SeparatorCombo->currentIndex() >= 0)
    options.Separator = static_cast<char>(SeparatorCombo->currentData().toInt());
  // The check box may still be checked when KVTML is chosen, so the format is tested here as well.
  options.Header = HeaderCheck->isChecked() && options.Format != OtherProgramFormat::Kvtml;
  options.LanguageNames = PairLanguageNames(state_.Languages);
  return options;
}

// The combo index minus one is the column, so item 3 means column 2 and "none" means -1. The
// values are given as both expression columns and then both description columns, which isn't the
// order that SelectMapping uses for the combo boxes.
ColumnMapping OtherProgramImportDialog::ChosenMapping() const {
  // Item 0 of each column choice is "none".
  return {Expressions1Combo->currentIndex() - 1, Expressions2Combo->currentIndex() - 1,
          Description1Combo->currentIndex() - 1, Description2Combo->currentIndex() - 1};
}

// ShowPreview and ImportTable both take their choices from here, so the table is made with the
// settings that the preview showed.
OtherProgramImportChoices OtherProgramImportDialog::ImportChoices() const {
  OtherProgramImportChoices choices;
  choices.Columns = ChosenMapping();
  choices.AsExpressions = AsExpressionsCheck->isChecked();
  choices.ReplaceUnknown = ReplaceCheck->isChecked();
  return choices;
}

// A newly chosen format drops the separator, since the one shown belongs to the former reading. A
// change of encoding, separator or header row keeps it.
void OtherProgramImportDialog::ReadWithChosenFormat() {
  if (filling_) return;
  ReadPreview(true);
}

void OtherProgramImportDialog::ReadPreview(bool detectSeparator) {
  OtherProgramReadOptions options = ReadOptions();
  if (detectSeparator) options.Separator.reset();
  // A preview needs only the first rows, so a long file isn't read in full at every change of a
  // setting.
  options.RowLimit = kPreviewRows;
  const OtherProgramReadResult read = ReadOtherProgramFile(file_, options);
  readable_ = read.Ok;
  if (read.Ok) {
    // The widgets are then set to what the table says was used, which may differ from what was
    // asked for, such as a separator found by the reader.
    table_ = read.Table;
    ShowTableSettings();
    // The choices stay, but where the columns now name the languages, they decide.
    filling_ = true;
    SelectMapping(MappingCombos(), MappedByName(table_, options.LanguageNames, ChosenMapping()));
    filling_ = false;
  } else {
    // The rows of the former reading are dropped so that they can't be taken for the result of the
    // new settings. The settings themselves stay as the user chose them, because ShowTableSettings
    // isn't called, and another choice can be tried at once.
    table_ = OtherProgramTable();
    ReadErrorLabel->setText(OtherProgramReadMessage(state_.Interface, read.Error, file_));
  }
  ReadErrorLabel->setVisible(!read.Ok);
  // This runs after a failure too: it then empties the preview and disables OK.
  ShowPreview();
}

// Brings the controls in line with table_ without setting off their signals. It leaves filling_
// false at the end, whatever it was before, so a caller that goes on filling must set it again.
void OtherProgramImportDialog::ShowTableSettings() {
  filling_ = true;
  FormatCombo->setCurrentIndex(IndexOf(kFormats, table_.Format));
  // An encoding that the list doesn't have is shown as the first item, since findText then gives
  // -1.
  EncodingCombo->setCurrentIndex(std::max(0, EncodingCombo->findText(QString::fromStdString(table_.Encoding))));
  const bool csv = table_.Format == OtherProgramFormat::Csv;
  if (csv) {
    // A separator given to the reader that the choice doesn't offer yet is added to it.
    const QVariant separator(static_cast<int>(static_cast<unsigned char>(table_.Separator)));
    if (SeparatorCombo->findData(separator) < 0) AddSeparator(SeparatorCombo, table_.Separator);
    SeparatorCombo->setCurrentIndex(SeparatorCombo->findData(separator));
  }
  // Only CSV has a choice of separator. For other formats the box keeps its last item but can't be
  // used.
  SeparatorCombo->setEnabled(csv);
  SeparatorLabel->setEnabled(csv);
  HeaderCheck->setEnabled(table_.Format != OtherProgramFormat::Kvtml);
  HeaderCheck->setChecked(table_.HeaderRow);
  FillColumnChoices();
  filling_ = false;
}

// Item 0 is "none" and item n stands for column n - 1; SelectMapping and ChosenMapping depend on
// this shift. The boxes are refilled while the caller holds filling_ true, so the passing changes
// don't rebuild the preview.
void OtherProgramImportDialog::FillColumnChoices() {
  const InterfaceTexts& texts = state_.Interface;
  QStringList captions{UiText(texts, TextId::ImportFileNoColumn)};
  for (std::size_t column = 0; column < table_.ColumnCount; ++column) captions << ColumnCaption(texts, table_, column);
  for (QComboBox* combo : MappingCombos()) {
    // A column chosen before stays chosen while the file still has it.
    const int chosen = combo->currentIndex();
    // Clearing resets the current index to -1, which is why the choice was saved before it.
    combo->clear();
    combo->addItems(captions);
    // If item 3 was chosen and the file now has two columns, the box has three items and goes back
    // to "none". A box filled for the first time had the index -1 and also gets "none".
    combo->setCurrentIndex(chosen < combo->count() ? std::max(chosen, 0) : 0);
  }
}

// Rebuilds the preview from table_ without reading the file. The rows go through
// EntriesFromOtherProgram with the current choices, and the result shows which of them arrive as
// entries and which are skipped.
void OtherProgramImportDialog::ShowPreview() {
  const LanguageRegistry& reg = state_.Languages;
  // The joined cells of rows skipped before are undone first; otherwise a row that now arrives
  // could have its texts covered by an old span.
  Preview->clearSpans();
  Preview->setRowCount(0);
  // OK needs a file that could be read and a language pair. Without either, the preview stays
  // empty and the conversion below, which dereferences both languages, isn't reached.
  OkButton->setEnabled(readable_ && reg.HasPair());
  if (!readable_ || !reg.HasPair()) return;
  const OtherProgramEntries arrived =
      EntriesFromOtherProgram(table_, ImportChoices(), *reg.Language1, *reg.Language2, state_.Random);
  const QFont base = Preview->font();
  const LanguageFont font1 = ApplyFont(reg.Language1, base);
  const LanguageFont font2 = ApplyFont(reg.Language2, base);
  // Reports name rows by their number in the file, so the skipped ones are gathered by that number
  // for the lookup in the loop.
  std::set<std::size_t> skippedRows;
  for (const OtherProgramRowReport& report : arrived.Skipped) skippedRows.insert(report.Row);
  Preview->setRowCount(static_cast<int>(table_.Rows.size()));
  // The list of entries has no gaps for skipped rows, so it needs an index of its own. If the
  // second of four rows is skipped, rows 1, 3 and 4 show the entries 0, 1 and 2.
  std::size_t next = 0;
  for (std::size_t i = 0; i < table_.Rows.size(); ++i) {
    const int row = static_cast<int>(i);
    // The number in the file can differ from the position in the table. Where the table gives
    // none, the position counted from 1 is used.
    const std::size_t number = i < table_.RowNumbers.size() ? table_.RowNumbers[i] : i + 1;
    Preview->setItem(row, 0, PreviewItem(QString::number(number), base));
    // The second condition keeps the index within the list: a row for which no entry is left is
    // marked as skipped, if need be without a reason.
    if (skippedRows.count(number) || next >= arrived.List.size()) {
      QStringList reasons;
      // A row may have several reports, and all their reasons are shown in its one mark.
      for (const OtherProgramRowReport& report : arrived.Skipped)
        if (report.Row == number) reasons << ReportReason(state_.Interface, reg, report);
      Preview->setItem(row, 1,
                       PreviewMark(UiText(state_.Interface, TextId::ImportFileSkippedMark) + QStringLiteral(" ") +
                                       reasons.join("; "),
                                   Preview));
      // The mark covers the four text columns, while the row number in front stays visible.
      Preview->setSpan(row, 1, 1, 4);
      continue;
    }
    const Entry& entry = arrived.List[next++];
    // A side without expressions shows the mark for an empty side in place of a blank cell, so
    // that a one-sided entry stands out before it is imported.
    const auto expressions = [&](int side, const LanguageFont& font) {
      const std::string joined = side == 1 ? entry.JoinedExpressions1() : entry.JoinedExpressions2();
      return joined.empty() ? PreviewMark(UiText(state_.Interface, TextId::ImportFileEmptySideMark), Preview)
                            : PreviewItem(font.Decode(joined), font);
    };
    Preview->setItem(row, 1, expressions(1, font1));
    Preview->setItem(row, 2, PreviewItem(JoinedLines(entry.Description1(), font1), font1));
    Preview->setItem(row, 3, expressions(2, font2));
    Preview->setItem(row, 4, PreviewItem(JoinedLines(entry.Description2(), font2), font2));
  }
  // The heights are fitted once after all cells are set, since the fonts of the two languages may
  // need different heights.
  Preview->resizeRowsToContents();
}

// Checks the name in three steps: its characters, whether it may name a table, and whether that
// table already exists. Each failure shows its own message. A language pair is required because
// both languages are dereferenced, and name is usable only when the result is true.
bool OtherProgramImportDialog::AcceptName(std::string& name) {
  const InterfaceTexts& texts = state_.Interface;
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

void OtherProgramImportDialog::ImportTable() {
  const LanguageRegistry& reg = state_.Languages;
  std::string name;
  // The pair is tested first, since AcceptName relies on it and is skipped when there is none.
  if (!reg.HasPair() || !AcceptName(name)) return;
  {
    // The block ends the wait cursor before any message is shown, so the user doesn't get a busy
    // cursor over a message box.
    const WaitCursor wait;
    const ColumnMapping chosen = ChosenMapping();
    // The file is read again here with the options of the dialog, because table_ holds only the
    // rows of the preview. The callback ignores the table it is given and returns the columns
    // already chosen.
    outcome_ = ImportOtherProgramFile(
        reg, state_.Random, file_, ReadOptions(), [chosen](const OtherProgramTable&) { return chosen; },
        ImportChoices(), name);
  }
  // Only a created table leads to the end of the function. Every other result shows a message and
  // returns with the dialog still open, so the user can change a setting or the name and try
  // again.
  switch (outcome_.Status) {
    case OtherProgramImportOutcome::Result::Created: break;
    case OtherProgramImportOutcome::Result::FileNotRead:
      messages_.ShowError(OtherProgramReadMessage(state_.Interface, outcome_.ReadError, file_));
      return;
    // The columns come from the file's first rows a moment ago; another program may have changed it since.
    case OtherProgramImportOutcome::Result::ColumnMissing:
      messages_.ShowError(
          OtherProgramReadMessage(state_.Interface, {OtherProgramReadError::Problem::NotRead, 0}, file_));
      return;
    // The name was checked a moment ago; another program may have taken it since.
    case OtherProgramImportOutcome::Result::NameRefused:
    case OtherProgramImportOutcome::Result::TableExists:
      messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorTableExists), outcome_.TablePath));
      return;
    case OtherProgramImportOutcome::Result::TableNotWritten:
      messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorFileNotWritten), outcome_.TablePath));
      return;
  }
  // The file name is derived from the same languages and name as in AcceptName. The table exists
  // by now, so Taken is of no interest here.
  tableName_ = NewTableFileOf(reg, *reg.Language1, *reg.Language2, name).FileName;
  done(QDialog::Accepted);
}

// The result is the new table's file name, or none if there is no language pair, the user cancels
// either dialog, or the file can't be read.
std::optional<std::string> ImportFromFile(ProgramState& state, QWidget* parent, MessageService* messages,
                                          FileChooser* files) {
  if (!state.Languages.HasPair()) return std::nullopt;
  DialogServices services(state, messages, files);
  MessageService& service = services.Messages();
  FileChooser& chooser = services.Files();
  const InterfaceTexts& texts = state.Interface;
  const std::optional<fs::path> file = chooser.OpenFileName(
      parent, UiText(texts, TextId::ImportFileTitle), ImportFilter(texts), fs::path(QDir::homePath().toStdString()));
  if (!file) return std::nullopt;
  // Format, encoding and separator are left unset for this first reading. What the resulting table
  // says of them becomes the initial state of the dialog.
  OtherProgramReadOptions options;
  options.RowLimit = kPreviewRows;
  options.LanguageNames = PairLanguageNames(state.Languages);
  const OtherProgramReadResult first = ReadOtherProgramFile(*file, options);
  // A file that fails at this first reading is reported at once, and the dialog with its settings
  // doesn't open.
  if (!first.Ok) {
    service.ShowError(OtherProgramReadMessage(texts, first.Error, *file));
    return std::nullopt;
  }
  OtherProgramImportDialog form(state, service, *file, first, parent);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  // The summary comes after the dialog has closed. The form is still alive at this point, so its
  // outcome and table name can be read from it.
  service.ShowInformation(ImportSummary(texts, state.Languages, form.Outcome().Imported));
  return form.TableName();
}

}  // namespace nalo
