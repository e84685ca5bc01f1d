#include "gui/training/EntrySourceControls.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/ProgramState.h"
#include "core/data/EntrySource.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/training/EntrySourceDialog.h"

namespace nalo {

namespace {
constexpr int kMaximumCount = 100000;
}

EntrySourceControls::EntrySourceControls(ProgramState& state, EntrySource& working, QDialog* dialog,
                                         MessageService& messages, FileChooser& files, int countText)
    : QObject(dialog), state_(state), working_(working), dialog_(dialog), messages_(messages), files_(files) {
  SourceGroup = new QGroupBox(dialog);
  SourceGroup->setObjectName(QStringLiteral("GEntrySource"));
  SourceLabel = MakeLabel(SourceGroup, "LEntrySource");
  SourceLabel->setWordWrap(true);
  ChangeSourceButton = new QPushButton(SourceGroup);
  ChangeSourceButton->setObjectName(QStringLiteral("BtnChangeSource"));
  ChangeSourceButton->setAutoDefault(false);
  auto* group = new QVBoxLayout(SourceGroup);
  group->addWidget(SourceLabel);
  group->addWidget(ChangeSourceButton, 0, Qt::AlignRight);

  CountEdit = new QSpinBox(dialog);
  CountEdit->setObjectName(QStringLiteral("EQNum"));
  CountEdit->setRange(1, kMaximumCount);
  CountEdit->setValue(1);
  CountLabel = MakeLabel(dialog, "LQNum", CountEdit);
  AllEntriesBox = new QCheckBox(dialog);
  AllEntriesBox->setObjectName(QStringLiteral("CAllEntries"));

  SourceGroup->setTitle(DialogText(state_, 132));
  ChangeSourceButton->setText(DialogText(state_, 134));
  CountLabel->setText(DialogText(state_, countText));
  AllEntriesBox->setText(DialogText(state_, 106));

  // toggled, not clicked: the reaction also follows a change that the program makes.
  connect(AllEntriesBox, &QCheckBox::toggled, this, &EntrySourceControls::CAllEntriesClick);
  connect(ChangeSourceButton, &QPushButton::clicked, this, &EntrySourceControls::BtnChangeSourceClick);
}

void EntrySourceControls::Load(const EntrySource& profileSource, bool allEntries, int count) {
  working_.Assign(profileSource);
  working_.CountEntries();
  AllEntriesBox->setChecked(allEntries);
  CAllEntriesClick();
  CountEdit->setValue(count);
  ShowSource();
  RecountSource();
}

void EntrySourceControls::Store(EntrySource& profileSource, bool& allEntries, int& count) const {
  profileSource.Assign(working_);
  allEntries = AllEntriesBox->isChecked();
  count = CountEdit->value();
  profileSource.CountEntries();
  profileSource.OpenSource();
}

void EntrySourceControls::RecountSource() {
  working_.CountEntries();
  const int total = working_.TotalEntries();
  const int before = CountEdit->value();
  CountEdit->setRange(total > 0 ? 1 : 0, total);
  if (before > total) {
    CountEdit->setValue(total);
    AllEntriesBox->setChecked(true);
  }
  CAllEntriesClick();
}

void EntrySourceControls::ShowSource() {
  SourceLabel->setText(FromAnsi(working_.DescribeSource([this](int n) { return state_.Interface.InterfaceText(n); })));
}

void EntrySourceControls::CAllEntriesClick() {
  const bool all = AllEntriesBox->isChecked();
  CountLabel->setEnabled(!all);
  CountEdit->setEnabled(!all);
  if (all) CountEdit->setValue(CountEdit->maximum());
}

void EntrySourceControls::BtnChangeSourceClick() {
  if (!EditSource(state_, working_, dialog_, &messages_, &files_)) return;
  ShowSource();
  RecountSource();
}

}  // namespace nalo
