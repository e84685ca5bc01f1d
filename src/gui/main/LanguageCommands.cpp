// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/LanguageCommands.h"

#include <filesystem>
#include <vector>

#include "core/ProgramState.h"
#include "core/data/LanguageEdits.h"
#include "core/data/LanguageRegistry.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/main/MainDialogs.h"
#include "gui/main/MainWindow.h"

namespace nalo {
namespace fs = std::filesystem;

void LanguageCommands::ChoosePair() {
  LanguageRegistry& reg = state_.Languages;
  Language* language1 = reg.Language1;
  Language* language2 = reg.Language2;
  bool editLanguages = false;
  if (!dialogs_.SelectLanguagePair(language1, language2, editLanguages)) {
    // Languages made in the editor are then offered as a pair at once.
    if (editLanguages && RunLanguageEditor() && reg.Count() > 0) ChoosePair();
    return;
  }
  // The same pair again: the view stays as it is.
  if (language1 == reg.Language1 && language2 == reg.Language2) return;
  if (!CloseView()) return;
  reg.Language1 = language1;
  reg.Language2 = language2;
  window_.PairChanged();
}

void LanguageCommands::EditLanguages() {
  RunLanguageEditor();
}

bool LanguageCommands::CloseView() {
  const ViewOutcome closed = view_.CloseForReplace();
  window_.ShowOutcome(closed);
  window_.ViewChanged(true);
  return closed.Ok;
}

bool LanguageCommands::RunLanguageEditor() {
  LanguageRegistry& reg = state_.Languages;
  // The view stays open through the editor and afterwards unless its pair changed, so its changes are in
  // their files first: the editor may erase the pair's tables.
  const ViewOutcome written = view_.WritePendingChanges();
  window_.ShowOutcome(written);
  // A view that could not be written still holds the entries of the pair whose languages the editor may erase.
  if (!written.Ok) return false;
  const PairBeforeEditing before(reg);
  const bool confirmed = dialogs_.EditLanguages();
  if (confirmed) {
    std::vector<ViewMessage> failures;
    {
      // The lock is let go before a message waits for the user. Languages not written stay marked changed,
      // so the next confirmed editor writes them.
      const WriterLockHold hold(state_.Writers);
      if (!hold) failures.push_back(ViewMessage::WritersBusy(reg.LangsFolder()));
      for (const fs::path& path : hold ? WriteChangedLanguages(reg) : std::vector<fs::path>())
        failures.push_back(ViewMessage::PathError(TextId::ErrorLanguageNotSaved, path));
    }
    for (const ViewMessage& failure : failures) messages_.ShowError(window_.MessageText(failure));
  } else {
    // Reloading replaces every language object; the pair is dropped first so that nothing points at the old
    // ones, and found again by name (a language erased in the editor stays erased).
    reg.ClearPair();
    reg.LoadLanguages();
    before.Restore(reg);
  }
  if (before.Unchanged(reg)) {
    // The view, the pair and its workspace stay; other languages may have come or gone.
    window_.UpdatePairState();
  } else {
    // The view's pair is gone or its languages changed: the view closes (its changes went to the files above).
    CloseView();
    window_.PairChanged();
  }
  return confirmed;
}

}  // namespace nalo
