#pragma once
// The show settings: the entry source and how many of its entries, which language comes first, one expression
// per language, the times, advancing by key press and repeating. Proceed stores them into the pair's show
// profile and writes the pair's configuration.

#include <functional>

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

class ShowSettingsDialog : public DialogBase {
  Q_OBJECT

 public:
  // working is the source the dialog edits; the caller owns it.
  ShowSettingsDialog(ProgramState& state, EntrySource& working, MessageService& messages, FileChooser& files,
                     QWidget* parent = nullptr);

  void LoadShowSettings(const ShowProfile& profile);
  // Stores the choices into profile, opens its source and writes the pair's configuration.
  void StoreShowSettings(ShowProfile& profile);
  // After the caller changed the working source: its description and the count follow it.
  void RecountSource();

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
  QPushButton* ProceedButton;
  QPushButton* AbortButton;
  QPushButton* HelpButton;

 private:
  void FormCreate();
  void CKeyNextClick();
  void BtnProceedClick();
  void BtnAbortClick();
  void BtnHelpClick();

  ProgramState& state_;
  MessageService& messages_;
};

// Runs the dialog on the pair's show profile. prepare, when given, may change the working source after the
// profile's source was loaded into it (the Table menu shows the view's entries). True when Proceed was
// pressed: the profile then holds the settings, its source counted and open.
bool RunShowSettings(ProgramState& state, const std::function<void(EntrySource& working)>& prepare, QWidget* parent,
                     MessageService* messages = nullptr, FileChooser* files = nullptr);

}  // namespace nalo
