// SPDX-License-Identifier: GPL-3.0-or-later
// nalo-tool show: a pair's stored show run without waiting, screen by screen, as a preview of its timing or
// as the script of a reading.
#include <memory>
#include <optional>

#include "cli/PairState.h"
#include "core/training/ShowSession.h"

namespace nalo::cli {
namespace {

// Seed is optional because 0 is a seed like any other; only its absence leaves the random
// generator as it is.
struct ShowArgs : PairArgs {
  std::optional<unsigned> Seed;
  int Passes = 1;
};

// Describes the screen the show stands on and doesn't advance it, so it is called once for each
// step.
nlohmann::ordered_json ScreenJson(const ShowSession& show, const LanguageRegistry& reg) {
  const ShowScreen& screen = show.Screen();
  nlohmann::ordered_json line;
  line["side"] = screen.Side;
  line["text"] = ToTerminal(screen.Text, RulesOfSide(reg, screen.Side));
  line["ms"] = show.Interval();
  return line;
}

void RunShow(ToolContext& ctx, const ShowArgs& args) {
  // Seeding comes before the show is built and loaded, so that every random choice of the show
  // follows from the seed.
  if (args.Seed) ctx.SeedRandom(*args.Seed);
  ProgramState& state = OpenPair(ctx, args);
  ShowProfile& profile = state.Workspace.ShowProfile;
  profile.EntrySource.CountEntries();
  profile.EntrySource.OpenSource();
  ShowSession show(ShowSettings::Of(profile), profile.EntrySource, state.Sources(), state.Random);
  show.LoadShow();
  // An empty show prints nothing and has no screen to read.
  if (!show.HasItems()) return;
  ctx.Out << ScreenJson(show, state.Languages).dump() << "\n";
  for (;;) {
    show.Tick();
    // Tested between the step and the printing, so the opening screen of a further pass isn't
    // printed. With one pass, the tick that brings Rounds() to 1 ends the loop; a show that
    // doesn't repeat ends through Finished(), even with --passes 5.
    if (show.Finished() || show.Rounds() >= args.Passes) break;
    ctx.Out << ScreenJson(show, state.Languages).dump() << "\n";
  }
}

}  // namespace

void AddShowRunVerb(CLI::App& app, ToolContext& ctx) {
  CLI::App* verb = app.add_subcommand(
      "show",
      "run the pair's stored show without waiting: one JSON object per screen {side (1, 2, or 0 for a blank), "
      "text, ms (how long it stays; 0 when the show advances by key press)}. A pass shows every entry once; "
      "a show that doesn't repeat ends after one pass");
  auto args = std::make_shared<ShowArgs>();
  AddPairArgs(*verb, *args);
  verb->add_option("--seed", args->Seed, "seed of the random choices, for a repeatable run");
  verb->add_option("--passes", args->Passes, "passes of a repeating show (default 1)")->check(CLI::PositiveNumber);
  verb->callback([&ctx, args] { RunShow(ctx, *args); });
}

}  // namespace nalo::cli
