// SPDX-License-Identifier: GPL-3.0-or-later
// nalo-tool review: spaced repetition from a terminal. What falls due, the reviews of a pair, the figures of
// progress, fitting the model to the log, resetting an entry and the settings of scheduling.
#include <memory>

#include "cli/PairState.h"
#include "cli/ReviewState.h"
#include "core/review/ReviewOptimizer.h"
#include "core/review/ReviewQueue.h"
#include "core/review/ReviewStatistics.h"
#include "core/text/FileNames.h"

namespace nalo::cli {
namespace {

using Json = nlohmann::ordered_json;

// The log, or ToolError when it can't be used.
std::unique_ptr<ReviewLog> UsableLog(const ProgramState& state, ReviewLog::Access access) {
  std::unique_ptr<ReviewLog> log = OpenReviewLog(state, access);
  // The log object exists even when its file could not be used and carries the problem itself, so
  // it is asked here, before a verb reads or writes through it.
  if (!log->Usable()) throw ToolError(DescribeProblem(*log->Problem()));
  return log;
}

// Turns a problem the log has met since it was opened into a ToolError. It returns quietly while
// the log is usable, so a caller that dereferences a result right afterwards counts on a failed
// call having left the log unusable.
void Refuse(const ReviewLog& log) {
  if (!log.Usable()) throw ToolError(DescribeProblem(*log.Problem()));
}

// Only the last part of the path is kept, so tables of the same name in different folders print
// alike. When the name has no form in the code page, the path's own string stands in for it.
std::string TableName(const std::filesystem::path& table) {
  const auto name = PathNameToAnsi(table.filename());
  return name ? NameToTerminal(*name) : table.filename().string();
}

// The keys are the names that the verb set takes, so what is printed here can be given back to it
// one by one. The ordered JSON type keeps them in this order.
Json SettingsJson(const ReviewSettings& settings) {
  return {{"desired_retention", settings.DesiredRetention},
          {"maximum_interval", settings.MaximumInterval},
          {"new_per_day", settings.NewPerDay},
          {"parameters", settings.Parameters}};
}

// Makes the object that the stats verb prints for the pair and, in the same form, for each table.
// The forecast must hold at least one day, as its first element is also printed as due_today.
Json FiguresJson(const ReviewFigures& figures) {
  Json periods = Json::array();
  for (const PeriodFigures& p : figures.Periods) {
    // A period may have no retention to report. It is then written as null, which keeps it apart
    // from a retention of 0, where every answer counted was wrong.
    const auto retention = p.TrueRetention();
    periods.push_back({{"days", p.Days},
                       {"reviews", p.Right + p.Wrong},
                       {"right", p.Right},
                       {"wrong", p.Wrong},
                       {"true_retention", retention ? Json(*retention) : Json()},
                       {"retention_reviews", p.LaterReviews}});
  }
  Json days = Json::array();
  for (const DayReviews& d : figures.Days)
    days.push_back({{"date", DayText(d.Day)}, {"right", d.Right}, {"wrong", d.Wrong}});
  return {{"entries",
           {{"new", figures.NewEntries}, {"learning", figures.LearningEntries}, {"known", figures.KnownEntries}}},
          {"due_today", figures.Forecast.front()},
          {"forecast", figures.Forecast},
          {"periods", periods},
          {"days", days}};
}

// The terminal form of the figures, indented to stand under a heading that the caller has written.
// It leaves out the forecast beyond its first day and the list of days, which only the JSON form
// carries.
void ShowFigures(std::ostream& out, const ReviewFigures& figures, double desiredRetention) {
  out << "  entries: " << figures.NewEntries << " new, " << figures.LearningEntries << " learning, "
      << figures.KnownEntries << " known; " << figures.Forecast.front() << " due today\n";
  for (const PeriodFigures& p : figures.Periods) {
    out << "  last " << p.Days << " days: " << p.Right + p.Wrong << " reviews, " << p.Right << " right, " << p.Wrong
        << " wrong";
    // Adding 0.5 before the cast rounds to a tenth of a percent: 0.8767 becomes 876.7, then 877.2,
    // is cut to 877 and prints as 87.7. Without a retention the line ends after the counts.
    if (const auto retention = p.TrueRetention())
      out << ", true retention " << static_cast<int>(*retention * 1000 + 0.5) / 10.0 << "% (desired "
          << desiredRetention * 100 << "%)";
    out << "\n";
  }
}

void AddDueVerb(CLI::App& group, ToolContext& ctx) {
  CLI::App* verb = group.add_subcommand(
      "due",
      "what a review of the pair asks today: the due entries, the lowest retrievability first, then the day's new "
      "ones in table order. One line each (identifier, side asked, retrievability or new, due date, table), or "
      "with --json one JSON object per line {entry, side, new, retrievability, due, stability, difficulty, table}");
  struct Args : PairArgs {
    bool json = false;
  };
  // The options write into this object when the command line is parsed, after this function has
  // returned. The callback holds a share of it, which keeps it alive until then; ctx is held by
  // reference and must outlive the parse.
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_flag("--json", args->json, "one JSON object per line");
  verb->callback([&ctx, args] {
    // The clock comes first, so a bad NALO_NOW ends the verb before the pair and the log are
    // opened.
    const std::unique_ptr<Clock> clock = ToolClock();
    ProgramState& state = OpenPair(ctx, *args);
    const std::unique_ptr<ReviewLog> log = UsableLog(state, ReviewLog::Access::Read);
    const ReviewSettings settings = log->Settings();
    const std::vector<DirectionState> directions =
        log->Directions(ReviewPair::Of(*state.Languages.Language1, *state.Languages.Language2));
    // Settings and Directions have no failure in their results, so the log is asked after both.
    // Without this a failed read could pass for a pair with nothing to review.
    Refuse(*log);
    const PairEntryIndex entries = PairEntryIndex::Read(state.Languages);
    // The queue is worked out from the log's memory states, the entries now in the tables, the
    // scheduling settings and the side that the pair's test profile asks for. The log is open for
    // reading only, so listing the queue changes no schedule.
    const auto items = DueReviews(directions, entries, settings, Today(*clock), state.Workspace.TestProfile.AskFor);
    for (const ReviewItem& item : items) {
      // Place.Table is a position in the table list of this same index, so the items must be read
      // against the index they were made from.
      const std::string table = TableName(entries.Tables()[item.Place.Table]);
      if (!args->json) {
        char retrievability[16];
        // The text form has three decimals, so 0.91234 prints as 0.912, while the JSON form below
        // writes the number unrounded. A new entry prints the word new in this column.
        std::snprintf(retrievability, sizeof retrievability, "%.3f", item.Retrievability);
        ctx.Out << item.Entry.Text() << "\t" << item.Side << "\t" << (item.New ? "new" : retrievability) << "\t"
                << DayText(item.DueDay) << "\t" << table << "\n";
        continue;
      }
      // Retrievability is null for a new entry, and stability and difficulty are null when the
      // item has no memory state, so a reader must not take these keys for numbers without a
      // check.
      ctx.Out << Json{{"entry", item.Entry.Text()},
                      {"side", item.Side},
                      {"new", item.New},
                      {"retrievability", item.New ? Json() : Json(item.Retrievability)},
                      {"due", DayText(item.DueDay)},
                      {"stability", item.Memory ? Json(item.Memory->Stability) : Json()},
                      {"difficulty", item.Memory ? Json(item.Memory->Difficulty) : Json()},
                      {"table", table}}
                     .dump()
              << "\n";
    }
  });
}

void AddLogVerb(CLI::App& group, ToolContext& ctx) {
  CLI::App* verb = group.add_subcommand(
      "log",
      "every review of the pair in the order made, one JSON object per line {entry, side (the side asked for), "
      "time (UTC), day (the learner's date), mode, verdict, grade (1 Again, 2 Hard, 3 Good, 4 Easy), answer_ms, "
      "elapsed_days, stability, difficulty (the memory state after the review)}");
  auto args = std::make_shared<PairArgs>();
  AddPairArgs(*verb, *args);
  verb->callback([&ctx, args] {
    ProgramState& state = OpenPair(ctx, *args);
    const std::unique_ptr<ReviewLog> log = UsableLog(state, ReviewLog::Access::Read);
    const ReviewPair pair = ReviewPair::Of(*state.Languages.Language1, *state.Languages.Language2);
    // Reviews are printed as they are read, without first gathering the log in memory. When
    // reading fails midway, the lines already written stay in the output and the error follows
    // them. The pair is passed by pointer and must live until the call returns.
    const bool read = log->ForEachReview(&pair, [&ctx](const LoggedReview& r) {
      ctx.Out << Json{{"entry", r.Answer.Entry.Text()},
                      {"side", r.Answer.Side},
                      {"time", TimeText(r.Answer.Time)},
                      {"day", DayText(r.Answer.Day)},
                      {"mode", AnswerModeWord(r.Answer.Mode)},
                      {"verdict", VerdictKindWord(r.Answer.Verdict)},
                      {"grade", static_cast<int>(r.Answer.Grade)},
                      {"answer_ms", r.Answer.AnswerMs},
                      {"elapsed_days", r.ElapsedDays ? Json(*r.ElapsedDays) : Json()},
                      {"stability", r.After.Stability},
                      {"difficulty", r.After.Difficulty}}
                     .dump()
              << "\n";
    });
    // The callback can't tell the end of the log from a failure; only the result does, and the
    // reason is then taken from the log.
    if (!read) Refuse(*log);
  });
}

void AddStatsVerb(CLI::App& group, ToolContext& ctx) {
  CLI::App* verb = group.add_subcommand(
      "stats",
      "the figures of progress of the pair and of each of its tables: entries new, learning and known (stability "
      "above 21 days), due today and the forecast of the next 30 days, reviews right and wrong with the true "
      "retention over the last 30, 90 and 365 days, and the reviews of every day practised. With --json one "
      "object {pair, today, desired_retention, all, tables: [{table, ...}]}");
  struct Args : PairArgs {
    bool json = false;
  };
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_flag("--json", args->json, "one JSON object");
  verb->callback([&ctx, args] {
    const std::unique_ptr<Clock> clock = ToolClock();
    ProgramState& state = OpenPair(ctx, *args);
    const LanguageRegistry& reg = state.Languages;
    const std::unique_ptr<ReviewLog> log = UsableLog(state, ReviewLog::Access::Read);
    const PairEntryIndex entries = PairEntryIndex::Read(state.Languages);
    // The statistics take their table order from the index, which is why the loops below may use
    // one position for both statistics->Tables and entries.Tables(). Passing another index, or
    // sorting one of the lists, would put figures under the wrong table.
    const auto statistics =
        ComputeStatistics(*log, ReviewPair::Of(*reg.Language1, *reg.Language2), entries, Today(*clock));
    if (!statistics) Refuse(*log);
    if (!args->json) {
      ctx.Out << NameToTerminal(reg.Language1->Name) << ", " << NameToTerminal(reg.Language2->Name) << " on "
              << DayText(statistics->Today) << ":\n";
      ShowFigures(ctx.Out, statistics->Pair, statistics->DesiredRetention);
      for (std::size_t i = 0; i < statistics->Tables.size(); ++i) {
        ctx.Out << TableName(entries.Tables()[i]) << ":\n";
        ShowFigures(ctx.Out, statistics->Tables[i], statistics->DesiredRetention);
      }
      return;
    }
    Json tables = Json::array();
    for (std::size_t i = 0; i < statistics->Tables.size(); ++i) {
      // The table's name is put in first and the figures are merged after it, so the name leads
      // each object in the ordered output.
      Json table = {{"table", TableName(entries.Tables()[i])}};
      table.update(FiguresJson(statistics->Tables[i]));
      tables.push_back(table);
    }
    // The two names under pair make a JSON array, since neither is itself a key with a value. The
    // whole is indented by two spaces, unlike the one-line objects of the other verbs.
    ctx.Out << Json{{"pair", {NameToTerminal(reg.Language1->Name), NameToTerminal(reg.Language2->Name)}},
                    {"today", DayText(statistics->Today)},
                    {"desired_retention", statistics->DesiredRetention},
                    {"all", FiguresJson(statistics->Pair)},
                    {"tables", tables}}
                   .dump(2)
            << "\n";
  });
}

void AddOptimizeVerb(CLI::App& group, ToolContext& ctx) {
  CLI::App* verb = group.add_subcommand(
      "optimize",
      "fit the model's parameters to every review of the log (at least 400 on a later day than the one before of "
      "their entry and side) and keep them when they lower the log loss on those reviews; then the memory states "
      "are made again with them. One JSON object {reviews, loss_before, loss_after, improved, parameters}");
  // The fit takes no pair: it reads the histories of the whole log, and the parameters it stores
  // serve every pair.
  verb->callback([&ctx] {
    // Each verb of this group that changes the log calls this before it asks for the state and
    // opens the log for writing.
    ctx.BeginWriting();
    const std::unique_ptr<ReviewLog> log = UsableLog(ctx.State(), ReviewLog::Access::Write);
    ReviewSettings settings = log->Settings();
    const std::vector<ReviewHistory> histories = log->Histories();
    Refuse(*log);
    // The search starts from the parameters now in use, so the loss before and after compare the
    // stored model with the fitted one on the same histories.
    const FitResult fit = FitParameters(histories, settings.Parameters);
    if (fit.What == FitResult::Outcome::TooFewReviews)
      throw ToolError("fitting needs at least " + std::to_string(kFewestReviewsToFit) +
                      " reviews on a later day than the one before of their entry and side; the log holds " +
                      std::to_string(fit.Reviews));
    const bool improved = fit.What == FitResult::Outcome::Improved;
    if (improved) {
      // Only the parameters are replaced in the settings read above. StoreSettings takes the whole
      // set, so starting from an empty one would lose the retention, the interval and the daily
      // number.
      settings.Parameters = fit.Parameters;
      if (!log->StoreSettings(settings)) Refuse(*log);
    }
    ctx.Out << Json{{"reviews", fit.Reviews},
                    {"loss_before", fit.LossBefore},
                    {"loss_after", fit.LossAfter},
                    {"improved", improved},
                    {"parameters", fit.Parameters}}
                   .dump()
            << "\n";
  });
}

void AddForgetVerb(CLI::App& group, ToolContext& ctx) {
  CLI::App* verb = group.add_subcommand(
      "forget",
      "reset the memory of an entry, in both directions and in every pair: it is new again, and the log keeps its "
      "reviews. One JSON object {entry, directions}");
  auto id = std::make_shared<std::string>();
  verb->add_option("ENTRY-ID", *id, "the entry's identifier, XXXXXXXX-XXXXXXXX-XXXXXXXX")->required();
  verb->callback([&ctx, id] {
    ctx.BeginWriting();
    EntryKey entry;
    // The identifier is checked before the log is opened, so a mistyped one leaves the log
    // untouched.
    if (!ParseEntryIDText(*id, entry.ID1, entry.ID2, entry.ID3)) throw ToolError("not an entry identifier: " + *id);
    const std::unique_ptr<Clock> clock = ToolClock();
    const std::unique_ptr<ReviewLog> log = UsableLog(ctx.State(), ReviewLog::Access::Write);
    const auto reset = log->Forget(entry, clock->Now());
    // An empty result means that the log failed, while a count of 0 means that it worked but holds
    // nothing for the entry. The two must be told apart in this order, as the count can't be read
    // from an empty result.
    if (!reset) Refuse(*log);
    if (*reset == 0) throw ToolError("the review log holds no review of the entry " + entry.Text());
    ctx.Out << Json{{"entry", entry.Text()}, {"directions", *reset}}.dump() << "\n";
  });
}

void AddSettingsVerbs(CLI::App& group, ToolContext& ctx) {
  CLI::App* show = group.add_subcommand(
      "settings",
      "the settings of scheduling, kept in the review log: one JSON object {desired_retention, maximum_interval, "
      "new_per_day, parameters}");
  show->callback([&ctx] {
    const std::unique_ptr<ReviewLog> log = UsableLog(ctx.State(), ReviewLog::Access::Read);
    const ReviewSettings settings = log->Settings();
    // Checked before printing, so that settings from a failed read are not shown as the stored
    // ones.
    Refuse(*log);
    ctx.Out << SettingsJson(settings).dump() << "\n";
  });

  CLI::App* set = group.add_subcommand(
      "set",
      "set a setting of scheduling: desired_retention (0.70 to 0.99), maximum_interval (days, 1 to 36500), "
      "new_per_day (0 to 9999) or parameters (21 numbers separated by commas, or default; the memory states are "
      "made again with them)");
  auto key = std::make_shared<std::string>();
  auto value = std::make_shared<std::string>();
  set->add_option("KEY", *key, "the setting")->required();
  set->add_option("VALUE", *value, "its new value")->required();
  set->callback([&ctx, key, value] {
    ctx.BeginWriting();
    const std::unique_ptr<ReviewLog> log = UsableLog(ctx.State(), ReviewLog::Access::Write);
    ReviewSettings settings = log->Settings();
    std::string problem;
    // The key and the value are plain strings to the parser; their names and ranges are checked
    // here. A refused value throws before StoreSettings, so the log keeps its old settings.
    // Success prints nothing.
    if (!SetReviewSetting(settings, *key, *value, problem)) throw ToolError(problem);
    if (!log->StoreSettings(settings)) Refuse(*log);
  });
}

}  // namespace

std::unique_ptr<Clock> ToolClock() {
  std::string problem;
  // The clock is null when NALO_NOW can't be read as a time, and problem then holds the text for
  // the user.
  std::unique_ptr<Clock> clock = ProgramClock(problem);
  if (!clock) throw ToolError(problem);
  return clock;
}

// Opens without judging the result; a caller must ask Usable() before relying on the log, as
// UsableLog does.
std::unique_ptr<ReviewLog> OpenReviewLog(const ProgramState& state, ReviewLog::Access access) {
  return std::make_unique<ReviewLog>(state.ProgramFolder / ReviewLog::kFileName, access);
}

void AddReviewVerbs(CLI::App& app, ToolContext& ctx) {
  CLI::App* group = app.add_subcommand(
      "review", "spaced repetition: what falls due, the review log, progress, fitting the model, resetting entries");
  // Exactly one verb must follow review, so the bare word is a usage error.
  group->require_subcommand(1);
  AddDueVerb(*group, ctx);
  AddLogVerb(*group, ctx);
  AddStatsVerb(*group, ctx);
  AddOptimizeVerb(*group, ctx);
  AddForgetVerb(*group, ctx);
  AddSettingsVerbs(*group, ctx);
}

}  // namespace nalo::cli
