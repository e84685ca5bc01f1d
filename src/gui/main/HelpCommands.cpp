// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/HelpCommands.h"

#include "core/ProgramState.h"
#include "gui/dialogs/UiText.h"
#include "gui/main/AboutDialog.h"
#include "gui/main/MainWindow.h"

namespace nalo {

// Opens help pages and the About box; both page commands make the same call and differ only in the
// page name, "index" or "refindex".
void HelpCommands::ShowDocumentation() {
  ShowHelpPage(state_.Interface, messages_, "index");
}

void HelpCommands::ShowReference() {
  ShowHelpPage(state_.Interface, messages_, "refindex");
}

void HelpCommands::ShowAbout() {
  ShowAboutBox(state_, &window_, &messages_);
}

}  // namespace nalo
