// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print settings: the four margins in millimetres, the font size, the language header and the footer, kept
// in section P of settings.ini.

#include "core/printing/PrintSettings.h"
#include "gui/dialogs/DialogBase.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nalo {

class MessageService;
class ProgramState;

class PrintSettingsDialog : public DialogBase {
  Q_OBJECT

 public:
  PrintSettingsDialog(ProgramState& state, MessageService& messages, QWidget* parent = nullptr);

  // What the controls hold; a margin that isn't a whole number from 0 to 1000 is the default.
  PrintSettings Settings() const;

  QLabel* MarginsLabel;
  QFrame* MarginsBevel;
  QLabel* LeftLabel;
  QLabel* TopLabel;
  QLabel* RightLabel;
  QLabel* BottomLabel;
  QLineEdit* LeftEdit;
  QLineEdit* TopEdit;
  QLineEdit* RightEdit;
  QLineEdit* BottomEdit;
  QLabel* LeftUnitLabel;
  QLabel* TopUnitLabel;
  QLabel* RightUnitLabel;
  QLabel* BottomUnitLabel;
  QLabel* FontSizeLabel;
  // "as on screen", then the sizes in points.
  QComboBox* FontSizeCombo;
  QLabel* HeaderLabel;
  QFrame* HeaderBevel;
  QCheckBox* LanguageHeaderCheck;
  QCheckBox* FirstPageOnlyCheck;
  QLabel* FooterLabel;
  QFrame* FooterBevel;
  QCheckBox* FileNameCheck;
  QCheckBox* PageNumberCheck;
  QCheckBox* PageCountCheck;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 private:
  void FillWidgets();
  void PlaceControls();
  void LoadSettings();
  void UpdateFirstPageOnly();
  void UpdatePageCount();
  void StoreSettings();

  ProgramState& state_;
  MessageService& messages_;
};

// Shows the dialog modally; OK writes the settings into settings.ini. Messages go to the given service, or to the
// program's message dialogs.
void EditPrintSettings(ProgramState& state, QWidget* parent, MessageService* messages = nullptr);

}  // namespace nalo
