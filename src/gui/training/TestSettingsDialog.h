// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test settings: where the questions come from, how many, in which language the answers are expected and
// which answer modes may occur. Proceed stores them in the pair's test profile and saves the workspace.

#include <QWidget>

#include "gui/dialogs/DialogBase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace nalo {

class EntrySource;
class EntrySourceControls;
class FileChooser;
class MessageService;
class ProgramState;
class TestProfile;
struct ViewSource;

class TestSettingsDialog : public DialogBase {
  Q_OBJECT

 public:
  // working is the source that the dialog shows and changes; the caller keeps it.
  TestSettingsDialog(ProgramState& state, MessageService& messages, FileChooser& files, EntrySource& working,
                     QWidget* parent = nullptr);

  // The working source takes over the profile's source, and the controls show the profile and the pair's
  // training settings.
  void LoadTestSettings(const TestProfile& profile);
  // The profile takes the controls and the working source, counts and opens its source, and is saved with the
  // workspace; the training settings are saved in their own file.
  void StoreTestSettings(TestProfile& profile);
  // Typed answers can only be turned off while another mode is on.
  void UpdateTypeAnswers();

  EntrySourceControls* Source;
  QGroupBox* LanguageGroup;
  QRadioButton* LanguageChoices[3];
  QCheckBox* TypedCheck;
  QCheckBox* ConfirmCheck;
  QWidget* ConfirmPanel;
  QLabel* AnswerCountLabel;
  QSpinBox* AnswerCountEdit;
  QCheckBox* AnswersFromAllFilesCheck;
  QCheckBox* ChoiceCheck;
  QWidget* ChoicePanel;
  QLabel* AlternativeCountLabel;
  QSpinBox* AlternativeCountEdit;
  QCheckBox* AlternativesFromAllFilesCheck;
  QCheckBox* RepeatWrongCheck;
  // Training settings, written on Proceed.
  QCheckBox* SpeakQuestionCheck;
  QCheckBox* SpeakSolutionCheck;
  QPushButton* ProceedButton;
  QPushButton* AbortButton;
  QPushButton* HelpButton;

 private:
  void FillWidgets();
  void FollowConfirmCheck();
  void FollowChoiceCheck();
  void Proceed();
  void Abort();
  void ShowHelp();
  int AskFor() const;

  ProgramState& state_;
  MessageService& messages_;
};

// Runs the settings for a test on working: the profile's settings, then the entries of the view for a command
// of the Table menu. True when the user chose Proceed; the pair's profile then holds the settings.
bool RunTestSettings(ProgramState& state, EntrySource& working, const ViewSource& view, QWidget* parent = nullptr,
                     MessageService* messages = nullptr, FileChooser* files = nullptr);

}  // namespace nalo
