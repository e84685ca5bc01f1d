// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/training/EntrySourceControls.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "core/ProgramState.h"
#include "core/data/EntrySource.h"
#include "core/data/PairFolders.h"
#include "core/view/EntryView.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/training/EntrySourceDialog.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// Runs the part of a settings dialog that picks an entry source and how many of its entries to
// take. Load copies the profile's source into the working source, edits and a view's entries
// change that copy, and Store copies it back and writes the configuration. Load must come before
// Exec, since Exec lays the view's entries over what was loaded. After each change of source
// RecountSource fits the count to the new total; storedCount_ and countLowered_ let it tell a
// count cut by a small source from one the user chose.
constexpr int kMostEntries = 100000;

}  // namespace

EntrySourceControls::EntrySourceControls(ProgramState& state, EntrySource& working, QDialog* dialog,
                                         MessageService& messages, FileChooser& files, TextId countText)
    : QObject(dialog), state_(state), working_(working), dialog_(dialog), messages_(messages), files_(files) {
  SourceGroup = MakeNamed<QGroupBox>("GEntrySource", dialog);
  SourceLabel = MakeLabel(SourceGroup, "LEntrySource");
  SourceLabel->setWordWrap(true);
  SourceLabel->setMinimumWidth(320);
  ChangeSourceButton = MakeButton(dialog, "BtnChangeSource", ButtonRole::Plain);
  ChangeSourceButton->setParent(SourceGroup);
  auto* sourceRow = new QHBoxLayout(SourceGroup);
  sourceRow->addWidget(SourceLabel, 1);
  sourceRow->addWidget(ChangeSourceButton, 0, Qt::AlignBottom);

  CountEdit = MakeNamed<QSpinBox>("EQNum", dialog);
  CountEdit->setRange(1, kMostEntries);
  CountEdit->setValue(1);
  CountLabel = MakeLabel(dialog, "LQNum", CountEdit);
  AllEntriesCheck = MakeNamed<QCheckBox>("CAllEntries", dialog);

  SourceGroup->setTitle(UiText(state_.Interface, TextId::SourceGroupCaption));
  ChangeSourceButton->setText(UiText(state_.Interface, TextId::SourceChange));
  CountLabel->setText(UiText(state_.Interface, countText));
  AllEntriesCheck->setText(UiText(state_.Interface, TextId::SettingsAllEntries));

  // clicked is emitted for the user's clicks but not for setChecked, so when RecountSource changes
  // the box, countLowered_ stays as it was set there.
  connect(AllEntriesCheck, &QCheckBox::clicked, this, [this] {
    countLowered_ = false;
    FollowAllEntries();
  });
  connect(ChangeSourceButton, &QPushButton::clicked, this, &EntrySourceControls::ChangeSource);
}

void EntrySourceControls::Load(const EntrySource& profileSource, bool allEntries, int count) {
  working_.Assign(profileSource);
  working_.CountEntries();
  AllEntriesCheck->setChecked(allEntries);
  storedCount_ = count;
  countLowered_ = false;
  FollowAllEntries();
  CountEdit->setValue(count);
  ShowSource();
  RecountSource();
}

void EntrySourceControls::Store(EntrySource& profileSource, bool& allEntries, int& count) const {
  profileSource.Assign(working_);
  // A box checked by RecountSource isn't the user's choice: with 50 stored and a source of 20, All
  // entries is written as false and the count as 50, not 20.
  allEntries = AllEntriesCheck->isChecked() && !countLowered_;
  count = countLowered_ ? storedCount_ : CountEdit->value();
  profileSource.CountEntries();
  profileSource.OpenSource();
  SaveWorkspace();
}

void EntrySourceControls::SaveWorkspace() const {
  const LanguageRegistry& reg = state_.Languages;
  if (!state_.Workspace.SaveWorkspace() && reg.HasPair())
    messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorFileNotWritten),
                                     CfgPath(reg, *reg.Language1, *reg.Language2)));
}

void EntrySourceControls::RecountSource() {
  working_.CountEntries();
  const int total = working_.TotalEntries();
  // Read before setRange, which clamps the value: with 50 shown and a total of 20, the control
  // would already hold 20 and the cut would go unnoticed. An empty source gives the range 0 to 0.
  const int before = CountEdit->value();
  CountEdit->setRange(total > 0 ? 1 : 0, total);
  if (before > total) {
    if (!AllEntriesCheck->isChecked()) countLowered_ = true;
    CountEdit->setValue(total);
    AllEntriesCheck->setChecked(true);
  } else if (countLowered_ && storedCount_ <= total) {
    // After a cut from 50 to 20, a source of 80 has room for 50 again, so the box is cleared and
    // 50 is shown. A source of 30 keeps the box checked and shows 30.
    countLowered_ = false;
    AllEntriesCheck->setChecked(false);
    FollowAllEntries();
    CountEdit->setValue(storedCount_);
    return;
  }
  FollowAllEntries();
}

void EntrySourceControls::ShowSource() {
  QString text = FromAnsi(working_.DescribeSource([this](TextId id) { return state_.Interface.Text(id); }));
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  SourceLabel->setText(text);
}

void EntrySourceControls::DiscardChanges() {
  // Copied first, because reading the configuration again can replace the lists.
  const TextList lists = state_.Workspace.FileLists;
  // A damaged configuration keeps what was read before the damage.
  static_cast<void>(state_.Workspace.LoadWorkspace());
  if (state_.Workspace.FileLists == lists) return;
  state_.Workspace.FileLists = lists;
  SaveWorkspace();
}

bool EntrySourceControls::Exec(const ViewSource& view) {
  if (view.FromView) {
    view.ApplyTo(working_);
    working_.ValidateSource();
    RecountSource();
  }
  ShowSource();
  dialog_->adjustSize();
  CenterOverOwner(dialog_);
  return dialog_->exec() == QDialog::Accepted;
}

// With the box checked the count takes the control's maximum, so RecountSource calls this after
// setRange has made the maximum the source's total.
void EntrySourceControls::FollowAllEntries() {
  const bool all = AllEntriesCheck->isChecked();
  CountLabel->setEnabled(!all);
  CountEdit->setEnabled(!all);
  if (all) CountEdit->setValue(CountEdit->maximum());
}

void EntrySourceControls::ChangeSource() {
  if (!EditSource(state_, working_, dialog_, &messages_, &files_)) return;
  ShowSource();
  RecountSource();
}

}  // namespace nalo
