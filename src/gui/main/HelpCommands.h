// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Help menu's commands: the documentation, the reference and the About box.

#include "gui/main/CommandGroup.h"

namespace nalo {

class HelpCommands : public CommandGroup {
 public:
  using CommandGroup::CommandGroup;

  void ShowDocumentation();
  void ShowReference();
  void ShowAbout();
};

}  // namespace nalo
