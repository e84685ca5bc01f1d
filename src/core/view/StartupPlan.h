// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the start-up switches ask the main window to open, decided before any window exists: the pair (from a
// dialog or from switches 1 and 2), the table (from a dialog or by name) and a test or a show.

#include <filesystem>
#include <string>

#include "core/data/LanguageRegistry.h"
#include "core/interface/CommandLine.h"

namespace nalo {

struct StartupPlan {
  // Switch l: the pair is chosen in the pair dialog, and switch f then asks for the table.
  bool AskPair = false;
  // Switches 1 and 2 naming two registered languages (found without regard to case).
  Language* Language1 = nullptr;
  Language* Language2 = nullptr;
  // Switches 1 and 2 naming one language: no pair is set, and the user is told as the pair dialog tells it.
  bool SameLanguageTwice = false;
  // Switch f with no value (after l, or after 1 and 2): the table dialog.
  bool AskTable = false;
  // Switch f naming a table of the pair given by 1 and 2: its file name, and its path when it exists as a file.
  bool OpenNamedTable = false;
  std::string TableName;
  std::filesystem::path TablePath;
  // Switches t and s, which run once a pair is set: on the table opened, else on the pair's tables.
  enum class Training { None, Test, Show };
  Training Train = Training::None;
};

StartupPlan PlanStartup(const ProgramArguments& args, LanguageRegistry& reg);

}  // namespace nalo
