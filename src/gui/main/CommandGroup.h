// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every group of the main window's commands works with: the window, whose list and status line show the
// view, the program's state, the view, and the services that ask the user and open the dialogs.

namespace nalo {

class EntryView;
class MainDialogs;
class MainWindow;
class MessageService;
class ProgramState;

class CommandGroup {
 public:
  explicit CommandGroup(MainWindow& window);
  CommandGroup(const CommandGroup&) = delete;
  CommandGroup& operator=(const CommandGroup&) = delete;

 protected:
  ~CommandGroup() = default;

  MainWindow& window_;
  ProgramState& state_;
  EntryView& view_;
  MessageService& messages_;
  MainDialogs& dialogs_;
};

}  // namespace nalo
