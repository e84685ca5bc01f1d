// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/OptionsCommands.h"

#include "core/ProgramState.h"
#include "core/data/PairFolders.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/main/EntryListWidget.h"
#include "gui/main/MainDialogs.h"
#include "gui/main/MainWindow.h"

namespace nalo {

// Carries the user's choices from dialogs and language switches into the program state and the
// window. Column widths go to the workspace, are saved, and then reach the list; when the dialog
// returns false, none of this happens. A language switch changes the interface state first, then
// has the window apply its texts again.
void OptionsCommands::SetColumnWidths() {
  int width1 = window_.List->ColWidth1;
  int width2 = window_.List->ColWidth2;
  if (!dialogs_.ColumnSize(window_.List->width(), width1, width2)) return;
  PairWorkspace& workspace = state_.Workspace;
  workspace.ColumnWidth1 = width1;
  workspace.ColumnWidth2 = width2;
  const LanguageRegistry& reg = state_.Languages;
  // The save is tried even without a pair, but its failure is reported only with one, since the
  // message's path needs both languages. The list takes the new widths either way.
  if (!workspace.SaveWorkspace() && reg.HasPair())
    window_.ShowOutcome(
        {false, {ViewMessage::PathError(TextId::ErrorFileNotWritten, CfgPath(reg, *reg.Language1, *reg.Language2))}});
  window_.List->ColWidth1 = width1;
  window_.List->ColWidth2 = width2;
  window_.List->update();
}

void OptionsCommands::EditPrintSettings() {
  dialogs_.EditPrintSettings();
}

void OptionsCommands::EditReviewSettings() {
  if (dialogs_.EditReviewSettings()) window_.ShowDueCount();
}

void OptionsCommands::SetUpPrinter() {
  dialogs_.SetUpPrinter(window_.Printer());
}

void OptionsCommands::SwitchInterfaceLanguage(const std::string& fileName) {
  // On failure the window's texts are not applied again.
  if (!state_.Interface.SwitchInterfaceLanguage(fileName)) {
    messages_.ShowError(QStringLiteral("Failed to load language file."));
    return;
  }
  window_.ApplyTexts();
}

void OptionsCommands::SwitchDocumentationLanguage(const std::string& folder) {
  state_.Interface.DocFolder = folder;
  window_.ApplyTexts();
}

}  // namespace nalo
