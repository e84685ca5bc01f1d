// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/tables/RestoreBackupDialog.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimeZone>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/ProgramState.h"
#include "core/backup/TableBackups.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/text/AnsiText.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/QtTranslation.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/LanguageTextFields.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace fs = std::filesystem;

namespace {

// More entries are not read for the preview: it shows what a backup holds, and a large one would take long.
constexpr int kPreviewEntries = 500;

// The switch has no default branch, so a compiler that checks enum switches can point here when a
// new reason is added.
TextId ReasonText(BackupReason reason) {
  switch (reason) {
    case BackupReason::Daily: return TextId::BackupReasonDaily;
    case BackupReason::Erase: return TextId::BackupReasonErase;
    case BackupReason::Restore: return TextId::BackupReasonRestore;
  }
  // Reached only by a value outside the cases above, which is then shown as a daily copy.
  return TextId::BackupReasonDaily;
}

}  // namespace

// Builds the widgets, connects them and only then fills them, because FillWidgets finds the labels
// by object name and ends by listing the backups into the finished controls. From then on a change
// of table runs ListBackups and a change of row runs ShowPreview.
RestoreBackupDialog::RestoreBackupDialog(ProgramState& state, MessageService& messages, const std::string& tableName,
                                         QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  TableCombo = MakeNamed<QComboBox>("CBTable", this);
  // A long table name is cut in the box rather than widening the dialog.
  TableCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  TableCombo->setMinimumContentsLength(30);
  BackupList = MakeNamed<QListWidget>("LBBackups", this);
  Preview = MakeNamed<QTreeWidget>("LVPreview", this);
  Preview->setColumnCount(2);
  Preview->setRootIsDecorated(false);
  Preview->setSelectionMode(QAbstractItemView::NoSelection);
  Preview->header()->setSectionResizeMode(QHeaderView::Stretch);
  RestoreButton = MakeButton(this, "BtnRestore", ButtonRole::Default);
  RestoreAsButton = MakeButton(this, "BtnRestoreAs", ButtonRole::Plain);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MakeLabel(this, "LTable", TableCombo));
  layout->addWidget(TableCombo);
  layout->addWidget(MakeLabel(this, "LBackups", BackupList));
  layout->addWidget(BackupList, 1);
  layout->addWidget(MakeLabel(this, "LPreview", Preview));
  // The stretch factors share spare height between the list and the preview one to two.
  layout->addWidget(Preview, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(RestoreButton);
  buttons->addWidget(RestoreAsButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  resize(520, 460);

  connect(TableCombo, &QComboBox::currentIndexChanged, this, &RestoreBackupDialog::ListBackups);
  connect(BackupList, &QListWidget::currentRowChanged, this, &RestoreBackupDialog::ShowPreview);
  // A double click takes the same path as the Restore button, including its question before an
  // existing table is replaced.
  connect(BackupList, &QListWidget::itemDoubleClicked, this, &RestoreBackupDialog::RestoreAsTable);
  connect(RestoreButton, &QPushButton::clicked, this, &RestoreBackupDialog::RestoreAsTable);
  connect(RestoreAsButton, &QPushButton::clicked, this, &RestoreBackupDialog::RestoreAsNewTable);
  UseDialogBorder(this);
  FillWidgets(tableName);
}

// The names passed to findChild must match those given to MakeLabel in the constructor: the result
// is used without a check, and an unmatched name gives a null pointer. Without a language pair
// names_ stays empty, and so do the table box and the list.
void RestoreBackupDialog::FillWidgets(const std::string& tableName) {
  const InterfaceTexts& texts = state_.Interface;
  const LanguageRegistry& reg = state_.Languages;
  setWindowTitle(UiText(texts, TextId::RestoreBackupTitle));
  findChild<QLabel*>("LTable")->setText(UiText(texts, TextId::RestoreBackupTableLabel));
  findChild<QLabel*>("LBackups")->setText(UiText(texts, TextId::RestoreBackupCopiesLabel));
  findChild<QLabel*>("LPreview")->setText(UiText(texts, TextId::RestoreBackupPreviewLabel));
  RestoreButton->setText(UiText(texts, TextId::RestoreBackupButton));
  RestoreAsButton->setText(UiText(texts, TextId::RestoreBackupAsNewButton));
  CancelButton->setText(UiText(texts, TextId::ButtonCancel));
  if (reg.HasPair()) {
    Preview->setHeaderLabels({FromAnsi(reg.Language1->Name), FromAnsi(reg.Language2->Name)});
    names_ = BackedUpTableNames(state_.Backups, reg, *reg.Language1, *reg.Language2);
  }
  {
    // Adding the first item to an empty combo box makes it current and emits currentIndexChanged.
    // With signals blocked, the backups are read once, by the ListBackups call at the end, and for
    // the chosen table only.
    const QSignalBlocker block(TableCombo);
    for (const std::string& name : names_) TableCombo->addItem(FromAnsi(name));
    const auto chosen = std::find_if(names_.begin(), names_.end(),
                                     [&tableName](const std::string& name) { return SameTextNoCase(name, tableName); });
    // Items were added in the order of names_, so a position there is also the combo index. An
    // unknown name selects the first table; with no names at all the index stays at -1, which
    // ListBackups checks for.
    TableCombo->setCurrentIndex(chosen == names_.end() ? 0 : static_cast<int>(chosen - names_.begin()));
  }
  AssignFormAccelerators(this, state_.Accelerators);
  ListBackups();
}

// Rebuilds backups_ and the visible list together and in the same order. Row n must remain
// backups_[n], since SelectedBackup uses the row as an index.
void RestoreBackupDialog::ListBackups() {
  const InterfaceTexts& texts = state_.Interface;
  const LanguageRegistry& reg = state_.Languages;
  const int index = TableCombo->currentIndex();
  backups_.clear();
  if (reg.HasPair() && index >= 0)
    backups_ =
        TableBackups(state_.Backups, reg, *reg.Language1, *reg.Language2, names_[static_cast<std::size_t>(index)]);
  // backups_ already holds the new copies while the list still shows the old rows, so a row signal
  // during the rebuild would preview a mismatched copy. The block lasts to the end of the method,
  // which is why ShowPreview is called by hand there.
  const QSignalBlocker block(BackupList);
  BackupList->clear();
  for (const Backup& backup : backups_) {
    // The learner's local time, by the same clock that dated the copy.
    const UtcTime local = backup.Made + state_.Time->UtcOffset(backup.Made);
    // The offset is already added, so the value is formatted as UTC to keep Qt from shifting it
    // again. With an offset of two hours, a copy made at 22:30 UTC shows 00:30 of the next day.
    const QString date =
        QDateTime::fromMSecsSinceEpoch(local.time_since_epoch().count(), QTimeZone::utc()).toString("yyyy-MM-dd HH:mm");
    // A negative count marks a file that can't be read; it is still listed, with that text in
    // place of a number. Only a count of exactly 1 takes the singular wording, so 0 reads as a
    // plural.
    const int entries = ReadTableCount(backup.File);
    const QString count =
        entries < 0 ? UiText(texts, TextId::BackupUnreadable)
                    : InterfaceCount(texts.InterfaceFile, static_cast<std::size_t>(entries)) + QStringLiteral(" ") +
                          UiText(texts, entries == 1 ? TextId::StatusOneEntry : TextId::StatusEntries);
    BackupList->addItem(date + QStringLiteral("  \u2013  ") + UiText(texts, ReasonText(backup.Reason)) +
                        QStringLiteral("  \u2013  ") + count);
  }
  BackupList->setCurrentRow(backups_.empty() ? -1 : 0);
  ShowPreview();
}

// The pointer leads into backups_ and is valid only until ListBackups refills it, so the restore
// methods copy the backup into choice_.
const Backup* RestoreBackupDialog::SelectedBackup() const {
  const int row = BackupList->currentRow();
  return row < 0 ? nullptr : &backups_[static_cast<std::size_t>(row)];
}

void RestoreBackupDialog::ShowPreview() {
  Preview->clear();
  const Backup* backup = SelectedBackup();
  // The buttons are set before the early return, so that an empty list leaves both disabled.
  RestoreButton->setEnabled(backup != nullptr);
  RestoreAsButton->setEnabled(backup != nullptr);
  LanguageRegistry& reg = state_.Languages;
  if (!backup || !reg.HasPair()) return;
  // A damaged backup shows what it holds before the damage.
  Entries entries;
  static_cast<void>(ReadTable(reg, backup->File, entries, kPreviewEntries));
  const LanguageFont font1 = ApplyFont(reg.Language1, Preview->font());
  const LanguageFont font2 = ApplyFont(reg.Language2, Preview->font());
  QList<QTreeWidgetItem*> items;
  for (const Entry& entry : entries) {
    auto* item =
        new QTreeWidgetItem({font1.Decode(entry.JoinedExpressions1()), font2.Decode(entry.JoinedExpressions2())});
    // Column 0 goes with the first language and column 1 with the second, matching the order of
    // the decoded texts above. The pairs hold pointers, so the fonts aren't copied for each entry.
    for (const auto& [column, font] : {std::pair{0, &font1}, std::pair{1, &font2}}) {
      item->setFont(column, font->Font);
      // A right-to-left language's texts start at the right of their column.
      if (font->Direction == Qt::RightToLeft) item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    items.push_back(item);
  }
  // The tree takes ownership of the items here, and the next clear deletes them.
  Preview->addTopLevelItems(items);
}

// Writes nothing itself: it records the choice and closes the dialog, leaving the caller to act on
// it. Declining the question keeps the dialog open with the selection unchanged.
void RestoreBackupDialog::RestoreAsTable() {
  const Backup* backup = SelectedBackup();
  if (!backup) return;
  std::error_code ec;
  if (fs::exists(backup->Original, ec) && !messages_.Confirm(UiText(state_.Interface, TextId::ConfirmRestoreBackup)))
    return;
  // The absent name tells this choice apart from RestoreAsNewTable, which always stores one.
  choice_ = BackupChoice{*backup, std::nullopt};
  done(QDialog::Accepted);
}

void RestoreBackupDialog::RestoreAsNewTable() {
  const Backup* backup = SelectedBackup();
  if (!backup) return;
  const InterfaceTexts& texts = state_.Interface;
  QString typed;
  // A typed name passes only if TypedAnsiText can give a value for it, as the choice holds the
  // name in ANSI form.
  const InputCheck check = [this](const QString& value) {
    return TypedAnsiText(value, state_.Interface, messages_).has_value();
  };
  if (!messages_.InputText(UiText(texts, TextId::RestoreBackupTitle), UiText(texts, TextId::RestoreBackupAsPrompt),
                           typed, check))
    return;
  choice_ = BackupChoice{*backup, ToAnsi(typed).value_or(std::string())};
  done(QDialog::Accepted);
}

// Answers nothing when there is no table to offer or the user cancels. The dialog is constructed
// before that first check because its constructor finds the tables; an empty table box then means
// a message is shown and the dialog never opens.
std::optional<BackupChoice> ChooseBackup(ProgramState& state, const std::string& tableName, QWidget* parent,
                                         MessageService* messages) {
  DialogServices services(state, messages);
  RestoreBackupDialog form(state, services.Messages(), tableName, parent);
  if (form.TableCombo->count() == 0) {
    services.Messages().ShowInformation(UiText(state.Interface, TextId::InfoNoBackups));
    return std::nullopt;
  }
  CenterOverOwner(&form);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.Choice();
}

}  // namespace nalo
