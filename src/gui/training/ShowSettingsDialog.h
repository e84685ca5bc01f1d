// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The show settings: the entry source and how many of its entries, which language comes first, one expression
// per language, the times, advancing by key press and repeating. Proceed stores them into the pair's show
// profile and writes the pair's configuration.

#include "gui/dialogs/DialogBase.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace nalo {

class EntrySource;
class EntrySourceControls;
class FileChooser;
class MessageService;
class ProgramState;
class RadioGroup;
class ShowProfile;
struct ViewSource;

class ShowSettingsDialog : public DialogBase {
  Q_OBJECT

 public:
  // working is the source the dialog edits; the caller owns it.
  ShowSettingsDialog(ProgramState& state, EntrySource& working, MessageService& messages, FileChooser& files,
                     QWidget* parent = nullptr);

  void LoadShowSettings(const ShowProfile& profile);
  // Stores the choices into profile, opens its source and writes the pair's configuration.
  void StoreShowSettings(ShowProfile& profile);

  EntrySourceControls* Source;
  RadioGroup* FirstLanguageGroup;  // RGLang
  QCheckBox* OneExpression1Box;    // CL1OneWord
  QCheckBox* OneExpression2Box;    // CL2OneWord
  QCheckBox* NextOnKeyBox;         // CKeyNext
  QLabel* TimeLabel;               // LTime
  QSpinBox* TimeEdit;              // ETime
  QLabel* PauseLabel;              // LPause
  QSpinBox* PauseEdit;             // EPause
  QCheckBox* LoopBox;              // CLoop
  QCheckBox* SpeakBox;             // CSpeak: a training setting, written on Proceed
  QPushButton* ProceedButton;
  QPushButton* AbortButton;
  QPushButton* HelpButton;

 private:
  void FillWidgets();
  void FollowNextOnKey();
  void Proceed();
  void Abort();
  void ShowHelp();

  ProgramState& state_;
  MessageService& messages_;
};

// Runs the settings for a show on working: the profile's settings, then the entries of the view for a command
// of the Table menu. True when the user chose Proceed; the pair's show profile then holds the settings, its
// source counted and open.
bool RunShowSettings(ProgramState& state, EntrySource& working, const ViewSource& view, QWidget* parent = nullptr,
                     MessageService* messages = nullptr, FileChooser* files = nullptr);

}  // namespace nalo
