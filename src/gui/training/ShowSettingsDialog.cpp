// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/training/ShowSettingsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "core/ProgramState.h"
#include "core/data/ShowProfile.h"
#include "core/interface/MessageDialogLayout.h"
#include "core/view/EntryView.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/training/EntrySourceControls.h"
#include "gui/training/PairTrainingSettings.h"
#include "gui/widgets/MakeNamed.h"
#include "gui/widgets/RadioGroup.h"

namespace nalo {
namespace {

// Lets the user adjust the pair's show profile before a show. RunShowSettings builds the dialog,
// loads the profile into it and leaves the running to EntrySourceControls::Exec. Source handles
// the entry source, the count and All entries; the dialog handles the remaining choices and places
// both sets of controls in one layout. Edits stay in the controls and the working source until
// Proceed stores them into the workspace's profile, while the speech choice goes to the pair's
// training settings instead. Abort stores nothing and has the configuration read again.
constexpr int kMinimumTime = 50;
constexpr int kMaximumTime = 100000;

// The minimum is also the step, so the arrows go 50, 100, 150. The range applies to values set by
// code too: a profile time of 20 would show as 50 and be stored as 50 on Proceed.
QSpinBox* MakeTimeEdit(QWidget* parent, const char* name) {
  auto* edit = MakeNamed<QSpinBox>(name, parent);
  edit->setRange(kMinimumTime, kMaximumTime);
  edit->setSingleStep(kMinimumTime);
  edit->setValue(kMinimumTime);
  return edit;
}

}  // namespace

ShowSettingsDialog::ShowSettingsDialog(ProgramState& state, EntrySource& working, MessageService& messages,
                                       FileChooser& files, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  // Created first, as the layouts below place its controls. It is a QObject child of the dialog,
  // so Qt deletes it with the dialog.
  Source = new EntrySourceControls(state, working, this, messages, files, TextId::ShowSettingsEntryCount);
  FirstLanguageGroup = MakeNamed<RadioGroup>("RGLang", this);
  OneExpression1Box = MakeNamed<QCheckBox>("CL1OneWord", this);
  OneExpression2Box = MakeNamed<QCheckBox>("CL2OneWord", this);
  NextOnKeyBox = MakeNamed<QCheckBox>("CKeyNext", this);
  TimeEdit = MakeTimeEdit(this, "ETime");
  TimeLabel = MakeLabel(this, "LTime", TimeEdit);
  PauseEdit = MakeTimeEdit(this, "EPause");
  PauseLabel = MakeLabel(this, "LPause", PauseEdit);
  LoopBox = MakeNamed<QCheckBox>("CLoop", this);
  SpeakBox = MakeNamed<QCheckBox>("CSpeak", this);
  ProceedButton = MakeButton(this, "BtnProceed", ButtonRole::Default);
  AbortButton = MakeButton(this, "BtnAbort", ButtonRole::Plain);
  SetCancelButton(AbortButton);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  auto* count = new QHBoxLayout;
  count->addWidget(Source->CountLabel);
  count->addWidget(Source->CountEdit);
  count->addSpacing(12);
  count->addWidget(Source->AllEntriesCheck);
  count->addStretch();
  auto* times = new QGridLayout;
  times->addWidget(TimeLabel, 0, 0);
  times->addWidget(TimeEdit, 0, 1);
  times->addWidget(PauseLabel, 1, 0);
  times->addWidget(PauseEdit, 1, 1);
  times->setColumnStretch(2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* button : {ProceedButton, AbortButton, HelpButton}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Source->SourceGroup);
  layout->addLayout(count);
  layout->addWidget(FirstLanguageGroup);
  for (QCheckBox* box : {OneExpression1Box, OneExpression2Box, NextOnKeyBox}) layout->addWidget(box);
  layout->addLayout(times);
  layout->addWidget(LoopBox);
  layout->addWidget(SpeakBox);
  layout->addSpacing(8);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // toggled also follows setChecked, so loading a profile that changes the box updates the time
  // controls as a click does.
  connect(NextOnKeyBox, &QCheckBox::toggled, this, &ShowSettingsDialog::FollowNextOnKey);
  connect(ProceedButton, &QPushButton::clicked, this, &ShowSettingsDialog::Proceed);
  connect(AbortButton, &QPushButton::clicked, this, &ShowSettingsDialog::Abort);
  connect(HelpButton, &QPushButton::clicked, this, &ShowSettingsDialog::ShowHelp);
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  FillWidgets();
}

void ShowSettingsDialog::FillWidgets() {
  const LanguageRegistry& reg = state_.Languages;
  // Each language is tested by itself; one that is missing gives an empty name, and the captions
  // made from it hold only the fixed text.
  const QString name1 = reg.Language1 ? FromAnsi(reg.Language1->Name) : QString();
  const QString name2 = reg.Language2 ? FromAnsi(reg.Language2->Name) : QString();
  // The position of an item is the number kept in the profile's FirstLanguage: 0 for the first
  // language, 1 for the second, 2 for random. Reordering the items would change what stored
  // profiles mean.
  FirstLanguageGroup->SetItems({name1, name2, UiText(state_.Interface, TextId::ShowSettingsRandomFirst)});
  FirstLanguageGroup->SetItemIndex(2);
  setWindowTitle(UiText(state_.Interface, TextId::ShowSettingsTitle));
  FirstLanguageGroup->setTitle(UiText(state_.Interface, TextId::ShowSettingsFirstLanguage));
  OneExpression1Box->setText(name1 + UiText(state_.Interface, TextId::ShowSettingsOneExpression));
  OneExpression2Box->setText(name2 + UiText(state_.Interface, TextId::ShowSettingsOneExpression));
  NextOnKeyBox->setText(UiText(state_.Interface, TextId::ShowSettingsNextOnKey));
  TimeLabel->setText(UiText(state_.Interface, TextId::ShowSettingsTime));
  PauseLabel->setText(UiText(state_.Interface, TextId::ShowSettingsPause));
  LoopBox->setText(UiText(state_.Interface, TextId::ShowSettingsLoop));
  SpeakBox->setText(UiText(state_.Interface, TextId::ShowSettingsSpeak));
  // Set here and not in LoadShowSettings because it comes from the pair's training settings, not
  // from the show profile.
  SpeakBox->setChecked(PairTrainingSettings(state_).SpeakShow);
  ProceedButton->setText(UiText(state_.Interface, TextId::ButtonProceed));
  AbortButton->setText(UiText(state_.Interface, TextId::ButtonAbort));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));
  AssignFormAccelerators(this, state_.Accelerators);
}

void ShowSettingsDialog::LoadShowSettings(const ShowProfile& profile) {
  Source->Load(profile.EntrySource, profile.AllEntries, profile.EntryCount);
  FirstLanguageGroup->SetItemIndex(profile.FirstLanguage);
  OneExpression1Box->setChecked(profile.OneExpression1);
  OneExpression2Box->setChecked(profile.OneExpression2);
  NextOnKeyBox->setChecked(profile.NextOnKey);
  // Called outright because setChecked emits nothing when the box already has the profile's state.
  FollowNextOnKey();
  TimeEdit->setValue(profile.ExpressionTime);
  PauseEdit->setValue(profile.PauseTime);
  LoopBox->setChecked(profile.EndlessLoop);
}

void ShowSettingsDialog::StoreShowSettings(ShowProfile& profile) {
  // A negative index is raised to 0 before the cast, which would otherwise turn -1 into 255.
  profile.FirstLanguage = static_cast<std::uint8_t>(std::max(0, FirstLanguageGroup->ItemIndex()));
  profile.OneExpression1 = OneExpression1Box->isChecked();
  profile.OneExpression2 = OneExpression2Box->isChecked();
  profile.NextOnKey = NextOnKeyBox->isChecked();
  profile.ExpressionTime = TimeEdit->value();
  profile.PauseTime = PauseEdit->value();
  profile.EndlessLoop = LoopBox->isChecked();
  // Must stay last: Store writes the pair's configuration, so a field set after it would be
  // missing from what is written.
  Source->Store(profile.EntrySource, profile.AllEntries, profile.EntryCount);
}

void ShowSettingsDialog::FollowNextOnKey() {
  const bool timed = !NextOnKeyBox->isChecked();
  for (QWidget* control : std::initializer_list<QWidget*>{TimeLabel, TimeEdit, PauseLabel, PauseEdit})
    control->setEnabled(timed);
}

void ShowSettingsDialog::Proceed() {
  StoreShowSettings(state_.Workspace.ShowProfile);
  // The settings are read afresh and only SpeakShow is changed, so the pair's other training
  // settings are written back as they were. When the box matches the stored value, nothing is
  // written.
  if (TrainingSettings training = PairTrainingSettings(state_); training.SpeakShow != SpeakBox->isChecked()) {
    training.SpeakShow = SpeakBox->isChecked();
    SavePairTrainingSettings(state_, messages_, training);
  }
  // Exec returns true only for Accepted, so this result is what tells the caller of
  // RunShowSettings to go on with the show.
  done(QDialog::Accepted);
}

void ShowSettingsDialog::Abort() {
  // The working source is left as edited, since DiscardChanges restores only the workspace; a
  // caller has to go by the false that Exec returns.
  Source->DiscardChanges();
  done(kResultAbort);
}

void ShowSettingsDialog::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "dshows");
}

bool RunShowSettings(ProgramState& state, EntrySource& working, const ViewSource& view, QWidget* parent,
                     MessageService* messages, FileChooser* files) {
  // Declared before form, which keeps a reference to the message service and passes both services
  // on to Source, so they have to outlive it.
  DialogServices services(state, messages, files);
  ShowSettingsDialog form(state, working, services.Messages(), services.Files(), parent);
  // Comes before Exec, which may put the view's entries into working; loading afterwards would
  // overwrite them with the profile's source.
  form.LoadShowSettings(state.Workspace.ShowProfile);
  return form.Source->Exec(view);
}

}  // namespace nalo
