// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Find by ID: the three parts of an entry identifier typed in hexadecimal, one part per field.

#include <cstdint>

#include <QString>

#include "gui/dialogs/DialogBase.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace nalo {

class MessageService;
class ProgramState;

class FindByIdDialog : public DialogBase {
  Q_OBJECT

 public:
  FindByIdDialog(ProgramState& state, MessageService& messages, QWidget* parent = nullptr);

  // Shows the parts as 8 upper-case hexadecimal digits each; they are also what an unreadable field keeps.
  void SetID(std::int32_t id1, std::int32_t id2, std::int32_t id3);
  // The typed parts; a field that doesn't hold a hexadecimal number of at most 32 bits gives the shown part.
  void ReadID(std::int32_t& id1, std::int32_t& id2, std::int32_t& id3) const;

  QLineEdit* IdPart1Edit;
  QLineEdit* IdPart2Edit;
  QLineEdit* IdPart3Edit;
  QLabel* Dash1Label;
  QLabel* Dash2Label;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillWidgets();
  void LimitFirstPart();
  void ShowHelp();
  // True when the key was swallowed.
  bool FilterIdKey(int field, QKeyEvent* event);
  // Fills the three fields when text is a whole identifier, as typing it would; false otherwise.
  bool PasteWholeID(const QString& text);

  ProgramState& state_;
  MessageService& messages_;
  std::int32_t shown_[3] = {};
};

// Answers false on Cancel; on OK replaces the three parts with the typed ones and answers true. Messages go to
// the given service, or to the program's message dialogs.
bool FindIDDialog(ProgramState& state, std::int32_t& id1, std::int32_t& id2, std::int32_t& id3, QWidget* parent,
                  MessageService* messages = nullptr);

}  // namespace nalo
