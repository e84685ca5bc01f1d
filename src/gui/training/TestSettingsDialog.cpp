// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/training/TestSettingsDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/ProgramState.h"
#include "core/data/TestProfile.h"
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

namespace nalo {
namespace {

// Lets the user set up a test and carries the settings between a TestProfile and the controls.
// RunTestSettings loads the workspace's profile into the form and leaves the rest to Source, which
// edits the caller's working source. Clicks on the confirm and choice boxes go through their
// Follow methods, which switch the panels below them and keep an answer mode on. Proceed writes
// the controls to the profile and the training settings to their own place; Abort has the source
// controls discard their changes and stores nothing.
QSpinBox* MakeSpin(QWidget* parent, const char* name, int minimum, int maximum, int value) {
  auto* spin = MakeNamed<QSpinBox>(name, parent);
  spin->setRange(minimum, maximum);
  spin->setValue(value);
  return spin;
}

// A panel of a count, its spin edit and a check box, indented under the check box that turns it on.
QWidget* MakeCountPanel(QWidget* parent, const char* name, QLabel*& label, const char* labelName, QSpinBox* spin,
                        QCheckBox* check) {
  auto* panel = MakeNamed<QWidget>(name, parent);
  // label is a reference to the caller's member, which is set here.
  label = MakeLabel(panel, labelName, spin);
  // The spin edit and the check box were made as children of the dialog; moved into the panel they
  // are switched on and off with it.
  spin->setParent(panel);
  check->setParent(panel);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(24, 0, 0, 0);
  row->addWidget(label);
  row->addWidget(spin);
  row->addSpacing(12);
  row->addWidget(check);
  row->addStretch();
  return panel;
}

}  // namespace

TestSettingsDialog::TestSettingsDialog(ProgramState& state, MessageService& messages, FileChooser& files,
                                       EntrySource& working, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  // Made first because its group, count and check box are placed in the layouts below together
  // with the dialog's own controls.
  Source = new EntrySourceControls(state, working, this, messages, files, TextId::TestSettingsQuestionCount);

  LanguageGroup = MakeNamed<QGroupBox>("RGLang", this);
  auto* languageRow = new QHBoxLayout(LanguageGroup);
  for (int i = 0; i < 3; ++i) {
    // The buttons share a parent, which makes Qt keep one of them checked at a time. Index 0 is
    // the first language, 1 the second and 2 both; AskFor and LoadTestSettings rely on this order.
    LanguageChoices[i] = MakeNamed<QRadioButton>(QStringLiteral("RGLang%1").arg(i), LanguageGroup);
    languageRow->addWidget(LanguageChoices[i]);
  }
  languageRow->addStretch();
  LanguageChoices[2]->setChecked(true);

  TypedCheck = MakeNamed<QCheckBox>("CEdit", this);
  ConfirmCheck = MakeNamed<QCheckBox>("CCheck", this);
  // The last three numbers are the least, the greatest and the first value; the range also holds
  // for values that come from a profile.
  AnswerCountEdit = MakeSpin(this, "EAns", 1, 10, 5);
  AnswersFromAllFilesCheck = MakeNamed<QCheckBox>("CAFAns", this);
  ConfirmPanel = MakeCountPanel(this, "PCheck", AnswerCountLabel, "LAns", AnswerCountEdit, AnswersFromAllFilesCheck);
  ChoiceCheck = MakeNamed<QCheckBox>("CRadio", this);
  AlternativeCountEdit = MakeSpin(this, "EAlt", 1, 9, 4);
  AlternativesFromAllFilesCheck = MakeNamed<QCheckBox>("CAFAlts", this);
  ChoicePanel =
      MakeCountPanel(this, "PMC", AlternativeCountLabel, "LAlt", AlternativeCountEdit, AlternativesFromAllFilesCheck);
  RepeatWrongCheck = MakeNamed<QCheckBox>("CRepeat", this);

  SpeakQuestionCheck = MakeNamed<QCheckBox>("CSpeakQuestion", this);
  SpeakSolutionCheck = MakeNamed<QCheckBox>("CSpeakSolution", this);

  ProceedButton = MakeButton(this, "BtnProceed", ButtonRole::Default);
  AbortButton = MakeButton(this, "BtnAbort", ButtonRole::Plain);
  SetCancelButton(AbortButton);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  auto* countRow = new QHBoxLayout;
  countRow->addWidget(Source->CountLabel);
  countRow->addWidget(Source->CountEdit);
  countRow->addSpacing(12);
  countRow->addWidget(Source->AllEntriesCheck);
  countRow->addStretch();
  auto* settings = new QVBoxLayout;
  settings->addWidget(Source->SourceGroup);
  settings->addLayout(countRow);
  settings->addWidget(LanguageGroup);
  // The casts give the list one element type; check boxes and plain widgets together would leave
  // it without one.
  for (QWidget* widget : {static_cast<QWidget*>(TypedCheck), static_cast<QWidget*>(ConfirmCheck), ConfirmPanel,
                          static_cast<QWidget*>(ChoiceCheck), ChoicePanel, static_cast<QWidget*>(RepeatWrongCheck)})
    settings->addWidget(widget);
  settings->addWidget(SpeakQuestionCheck);
  settings->addWidget(SpeakSolutionCheck);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {ProceedButton, AbortButton, HelpButton}) buttons->addWidget(button);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(settings);
  layout->addSpacing(12);
  layout->addLayout(buttons);
  // The dialog keeps the size that its contents ask for, so it follows the length of the captions
  // and can't be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // clicked comes from the user and not from setChecked, so code that sets these boxes has to call
  // the Follow methods itself.
  connect(ConfirmCheck, &QCheckBox::clicked, this, &TestSettingsDialog::FollowConfirmCheck);
  connect(ChoiceCheck, &QCheckBox::clicked, this, &TestSettingsDialog::FollowChoiceCheck);
  connect(ProceedButton, &QPushButton::clicked, this, &TestSettingsDialog::Proceed);
  connect(AbortButton, &QPushButton::clicked, this, &TestSettingsDialog::Abort);
  connect(HelpButton, &QPushButton::clicked, this, &TestSettingsDialog::ShowHelp);
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  // Comes after the widgets are made, since it writes to nearly all of them.
  FillWidgets();
}

void TestSettingsDialog::FillWidgets() {
  const LanguageRegistry& reg = state_.Languages;
  // A missing language leaves its button without a caption.
  LanguageChoices[0]->setText(reg.Language1 ? FromAnsi(reg.Language1->Name) : QString());
  LanguageChoices[1]->setText(reg.Language2 ? FromAnsi(reg.Language2->Name) : QString());
  LanguageChoices[2]->setText(UiText(state_.Interface, TextId::BothLanguages));
  setWindowTitle(UiText(state_.Interface, TextId::TestSettingsTitle));
  LanguageGroup->setTitle(UiText(state_.Interface, TextId::TestSettingsAnswerLanguage));
  TypedCheck->setText(UiText(state_.Interface, TextId::TestSettingsTyped));
  ConfirmCheck->setText(UiText(state_.Interface, TextId::TestSettingsConfirm));
  AnswerCountLabel->setText(UiText(state_.Interface, TextId::TestSettingsOfferedCount));
  AnswersFromAllFilesCheck->setText(UiText(state_.Interface, TextId::TestSettingsOfferedFromAllTables));
  ChoiceCheck->setText(UiText(state_.Interface, TextId::TestSettingsChoice));
  AlternativeCountLabel->setText(UiText(state_.Interface, TextId::TestSettingsAlternativeCount));
  AlternativesFromAllFilesCheck->setText(UiText(state_.Interface, TextId::TestSettingsAlternativesFromAllTables));
  RepeatWrongCheck->setText(UiText(state_.Interface, TextId::TestSettingsRepeatWrong));
  SpeakQuestionCheck->setText(UiText(state_.Interface, TextId::TestSettingsSpeakQuestion));
  SpeakSolutionCheck->setText(UiText(state_.Interface, TextId::TestSettingsSpeakSolution));
  // These three belong to the language pair and not to the test profile, so they are read here and
  // LoadTestSettings doesn't touch them.
  const TrainingSettings training = PairTrainingSettings(state_);
  RepeatWrongCheck->setChecked(training.RepeatWrong);
  SpeakQuestionCheck->setChecked(training.SpeakQuestion);
  SpeakSolutionCheck->setChecked(training.SpeakSolution);
  ProceedButton->setText(UiText(state_.Interface, TextId::ButtonProceed));
  AbortButton->setText(UiText(state_.Interface, TextId::ButtonAbort));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));
  AssignFormAccelerators(this, state_.Accelerators);
}

void TestSettingsDialog::LoadTestSettings(const TestProfile& profile) {
  Source->Load(profile.EntrySource, profile.AllEntries, profile.QuestionCount);
  // AskFor 0 and 1 pick a language; 2 and any larger value pick both, so an odd number in a
  // profile can't index past the three buttons.
  LanguageChoices[profile.AskFor <= 1 ? profile.AskFor : 2]->setChecked(true);
  TypedCheck->setChecked(profile.TypeAnswers);
  ConfirmCheck->setChecked(profile.ConfirmAnswers);
  // The spin edit clamps to 1 to 10: a count of 12 shows as 10, and Proceed then stores 10.
  AnswerCountEdit->setValue(profile.AnswerCount);
  AnswersFromAllFilesCheck->setChecked(profile.AnswersFromAllFiles);
  ChoiceCheck->setChecked(profile.MultipleChoice);
  AlternativeCountEdit->setValue(profile.AlternativeCount);
  AlternativesFromAllFilesCheck->setChecked(profile.AlternativesFromAllFiles);
  // Setting the boxes above sent no click, so the panels and the typed box are brought in line
  // here. Both calls come after both boxes are set, because UpdateTypeAnswers looks at the two
  // together.
  FollowConfirmCheck();
  FollowChoiceCheck();
}

int TestSettingsDialog::AskFor() const {
  for (int i = 0; i < 3; ++i)
    if (LanguageChoices[i]->isChecked()) return i;
  // Both languages, should no button be checked.
  return 2;
}

void TestSettingsDialog::StoreTestSettings(TestProfile& profile) {
  profile.AskFor = static_cast<std::uint8_t>(AskFor());
  profile.TypeAnswers = TypedCheck->isChecked();
  profile.ConfirmAnswers = ConfirmCheck->isChecked();
  // Counts and file choices are stored even while their mode is off, so they are there again when
  // it is turned on.
  profile.AnswerCount = AnswerCountEdit->value();
  profile.AnswersFromAllFiles = AnswersFromAllFilesCheck->isChecked();
  profile.MultipleChoice = ChoiceCheck->isChecked();
  profile.AlternativeCount = AlternativeCountEdit->value();
  profile.AlternativesFromAllFiles = AlternativesFromAllFilesCheck->isChecked();
  // Comes last, so that the other fields are already set when the source is handed over.
  Source->Store(profile.EntrySource, profile.AllEntries, profile.QuestionCount);
}

void TestSettingsDialog::UpdateTypeAnswers() {
  // With confirm or choice on, typing is free to be on or off. It keeps the tick it had, so
  // turning a mode on doesn't turn typing off.
  if (ChoiceCheck->isChecked() || ConfirmCheck->isChecked()) {
    TypedCheck->setEnabled(true);
    return;
  }
  // With both others off, typing is the one mode left: it is ticked and locked, so a test can't
  // end up without a way to answer.
  TypedCheck->setChecked(true);
  TypedCheck->setEnabled(false);
}

void TestSettingsDialog::FollowConfirmCheck() {
  // Disabling keeps the values in the panel, which come back unchanged with the next tick.
  EnableControlTree(ConfirmPanel, ConfirmCheck->isChecked());
  UpdateTypeAnswers();
}

void TestSettingsDialog::FollowChoiceCheck() {
  EnableControlTree(ChoicePanel, ChoiceCheck->isChecked());
  UpdateTypeAnswers();
}

void TestSettingsDialog::Proceed() {
  StoreTestSettings(state_.Workspace.TestProfile);
  // Read anew and changed in three fields, so that settings without a control here, such as
  // SpeakShow, keep their values.
  TrainingSettings training = PairTrainingSettings(state_);
  // Nothing is written when the three boxes still agree with the stored settings.
  if (training.RepeatWrong != RepeatWrongCheck->isChecked() ||
      training.SpeakQuestion != SpeakQuestionCheck->isChecked() ||
      training.SpeakSolution != SpeakSolutionCheck->isChecked()) {
    training.RepeatWrong = RepeatWrongCheck->isChecked();
    training.SpeakQuestion = SpeakQuestionCheck->isChecked();
    training.SpeakSolution = SpeakSolutionCheck->isChecked();
    SavePairTrainingSettings(state_, messages_, training);
  }
  // The dialog closes whatever came of the write above; the test profile has been stored by then.
  done(QDialog::Accepted);
}

void TestSettingsDialog::Abort() {
  // The source controls may have changed things while the dialog was open, so they are told before
  // it closes.
  Source->DiscardChanges();
  done(kResultAbort);
}

void TestSettingsDialog::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "dtests");
}

bool RunTestSettings(ProgramState& state, EntrySource& working, const ViewSource& view, QWidget* parent,
                     MessageService* messages, FileChooser* files) {
  DialogServices services(state, messages, files);
  TestSettingsDialog form(state, services.Messages(), services.Files(), working, parent);
  // Must come before Exec, which gets the view: loading replaces the working source by the
  // profile's and would undo what the view put there.
  form.LoadTestSettings(state.Workspace.TestProfile);
  return form.Source->Exec(view);
}

}  // namespace nalo
