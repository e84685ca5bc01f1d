// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The current pair's training settings as the settings dialogs read and write them.

#include "core/training/TrainingSettings.h"

namespace nalo {

class MessageService;
class ProgramState;

// The pair's settings; the defaults without a pair.
TrainingSettings PairTrainingSettings(const ProgramState& state);
// Writes them beside the pair's configuration; says so when they can't be written, and they hold for this run.
void SavePairTrainingSettings(ProgramState& state, MessageService& messages, const TrainingSettings& settings);

}  // namespace nalo
