// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The column widths of the entry list, set by dragging the dividers of a header like the list's own.

#include "gui/dialogs/DialogBase.h"

class QHeaderView;
class QPushButton;
class QStandardItemModel;

namespace nalo {

class MessageService;
class ProgramState;

class ColumnWidthsDialog : public DialogBase {
  Q_OBJECT

 public:
  ColumnWidthsDialog(ProgramState& state, MessageService& messages, QWidget* parent = nullptr);

  // The client width asked for, but never wider than the screen less 30 pixels.
  void SetClientWidth(int width);
  void SetWidths(int width1, int width2);
  int Width1() const;
  int Width2() const;

  QHeaderView* Header;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;

 private:
  void FillWidgets();
  void ShowHelp();

  ProgramState& state_;
  MessageService& messages_;
  QStandardItemModel* sections_;
};

// Shows the widths of the two language columns in a dialog of the given client width; on OK replaces them
// with the section widths and answers true.
bool ColumnSizeDialog(ProgramState& state, int clientWidth, int& width1, int& width2, QWidget* parent,
                      MessageService* messages = nullptr);

}  // namespace nalo
