// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/StartupPlan.h"

#include "core/data/PairFolders.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// Turns the parsed switches into a StartupPlan without opening a window or a table. PlanStartup
// resolves the languages first, since the table lookup in PlanNamedTable dereferences both, and
// settles the training mode independently of them. A switch value that matches no registered
// language yields null here, and the plan then goes on without a pair.
Language* LanguageOfSwitch(const ProgramArguments& args, LanguageRegistry& reg, char letter) {
  const int index = reg.FindLanguage(LowerNameText(args.SwitchValue(letter)));
  return index < 0 ? nullptr : &reg.At(static_cast<std::size_t>(index));
}

void PlanNamedTable(const std::string& value, const LanguageRegistry& reg, StartupPlan& plan) {
  plan.OpenNamedTable = true;
  const std::string name = TableFileNameOf(LowerNameText(value));
  const fs::path path = FindTablePath(reg, *plan.Language1, name, *plan.Language2);
  std::error_code ec;
  // OpenNamedTable is already true at this point, so a name without a regular file behind it
  // leaves the request standing with an empty TablePath and TableName.
  if (path.empty() || !fs::is_regular_file(path, ec)) return;
  plan.TablePath = path;
  plan.TableName = PathNameToAnsi(path.filename()).value_or(name);
}

}  // namespace

StartupPlan PlanStartup(const ProgramArguments& args, LanguageRegistry& reg) {
  StartupPlan plan;
  if (args.HasSwitch('l')) {
    plan.AskPair = true;
    plan.AskTable = args.HasSwitch('f');
  } else if (args.HasSwitch('1') && args.HasSwitch('2')) {
    plan.Language1 = LanguageOfSwitch(args, reg, '1');
    plan.Language2 = LanguageOfSwitch(args, reg, '2');
    if (!plan.Language1 || !plan.Language2 || plan.Language1 == plan.Language2) {
      // Two unknown languages are both null and so compare equal; the first operand keeps that
      // case from being reported as one language named twice.
      plan.SameLanguageTwice = plan.Language1 && plan.Language1 == plan.Language2;
      plan.Language1 = plan.Language2 = nullptr;
    } else if (args.HasSwitch('f')) {
      const std::string value = args.SwitchValue('f');
      if (value.empty())
        plan.AskTable = true;
      else
        PlanNamedTable(value, reg, plan);
    }
  }
  // Switch t wins when s is given too.
  if (args.HasSwitch('t'))
    plan.Train = StartupPlan::Training::Test;
  else if (args.HasSwitch('s'))
    plan.Train = StartupPlan::Training::Show;
  return plan;
}

}  // namespace nalo
