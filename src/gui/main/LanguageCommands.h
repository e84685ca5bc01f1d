// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Languages menu's commands on the languages themselves: choosing the pair, and the language editor. The
// menu's Show and Test are training commands.

#include "gui/main/CommandGroup.h"

namespace nalo {

class LanguageCommands : public CommandGroup {
 public:
  using CommandGroup::CommandGroup;

  void ChoosePair();
  void EditLanguages();

 private:
  // The language editor, then its languages saved (OK) or reloaded (Cancel); true on OK. The view closes only
  // when the editor changed its pair's languages.
  bool RunLanguageEditor();
  // Closes the view for another pair; false when it could not be written (it then stays).
  bool CloseView();
};

}  // namespace nalo
