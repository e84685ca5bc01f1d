// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/training/PairTrainingSettings.h"

#include "core/ProgramState.h"
#include "core/data/PairFolders.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"

namespace nalo {

// Reads and writes the current pair's training settings at the path that TrainingSettingsPath
// gives for its two languages. Both functions test HasPair before they dereference Language1 and
// Language2; without a pair, reading gives default settings and saving does nothing. Saving
// creates the pair's folders if need be.
TrainingSettings PairTrainingSettings(const ProgramState& state) {
  const LanguageRegistry& reg = state.Languages;
  if (!reg.HasPair()) return {};
  return LoadTrainingSettings(TrainingSettingsPath(reg, *reg.Language1, *reg.Language2));
}

void SavePairTrainingSettings(ProgramState& state, MessageService& messages, const TrainingSettings& settings) {
  const LanguageRegistry& reg = state.Languages;
  if (!reg.HasPair()) return;
  const std::filesystem::path path = TrainingSettingsPath(reg, *reg.Language1, *reg.Language2);
  // The && chain stops at the first failure, so nothing is written when the lock isn't held. hold
  // ends with the lambda, before the message below can wait for the user.
  const bool saved = [&] {
    const WriterLockHold hold(state.Writers);
    // The pair's folders may not exist before its first table.
    return hold && EnsurePairFolders(reg, *reg.Language1, *reg.Language2) && SaveTrainingSettings(settings, path);
  }();
  if (!saved) messages.ShowError(TextWithPath(UiText(state.Interface, TextId::ErrorFileNotWritten), path));
}

}  // namespace nalo
