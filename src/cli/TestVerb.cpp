// SPDX-License-Identifier: GPL-3.0-or-later
// nalo-tool test: the test of a pair in a terminal, driven by the pair's stored test profile. Questions and
// verdicts go out as JSON lines; answers come in as lines.
#include <istream>
#include <memory>
#include <sstream>

#include "cli/PairState.h"
#include "cli/ReviewState.h"
#include "core/data/PairFolders.h"
#include "core/interface/InterfaceTexts.h"
#include "core/review/ReviewRecorder.h"
#include "core/settings/IniFile.h"
#include "core/text/FileNames.h"
#include "core/training/TestSession.h"
#include "core/training/TrainingSettings.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;

// Runs a test of a pair as a dialogue of lines on the standard streams. The callback prepares the
// stored profile's entry source, loads the questions into a TestSession and opens the review log.
// Then, for each question, it prints QuestionJson, reads lines until Judge accepts one, records
// the result, prints the verdict and moves on. When the questions or the input end it prints the
// summary and, if entries were answered wrong, saves them under the writers' lock.
constexpr const char* kTestHelp =
    "run a test of the pair with its stored test profile (see `pair set`). For each question one JSON line "
    "{question, mode (typed, confirm or choice), answer_side, text, offered}; then one line is read: the typed "
    "answer, or the numbers (from 1) of the ticked offered answers separated by blanks (one for choice; an "
    "empty line ticks nothing), and {verdict (right, wrong or right elsewhere), your_answer, solution1, "
    "solution2} follows. At the end of the input or after the last question {answered, right, wrong, "
    "summary}; wrong answers are saved as the pair's last wrong answers. With training.repeat_wrong (see `pair "
    "set`) the entries answered wrong are asked again after the last question, marked {repeat: true}, until "
    "answered right; the summary counts first answers. A source without a question fails. "
    "Every judged answer goes into the review log (see `review`); a log that can't be written is reported once "
    "on stderr and the test goes on.";

const char* ModeWord(AnswerMode mode) {
  switch (mode) {
    case AnswerMode::Confirm: return "confirm";
    case AnswerMode::Choice: return "choice";
    // Takes in the typed mode and any mode that has no word of its own.
    default: return "typed";
  }
}

const char* VerdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::Right: return "right";
    case Verdict::RightElsewhere: return "right elsewhere";
    // Whatever is neither right nor right elsewhere is reported as wrong.
    default: return "wrong";
  }
}

// The ticks that a line of 1-based numbers gives; ToolError for anything else.
std::vector<bool> TicksOf(const std::string& line, const Question& q) {
  const std::size_t count = q.Alternatives.size();
  // Starts with nothing ticked, so an empty or blank line is a valid answer that ticks nothing.
  // With four offered answers the line "3 1" gives true, false, true, false.
  std::vector<bool> ticked(count, false);
  std::istringstream words(line);
  std::string word;
  int numbers = 0;
  while (words >> word) {
    std::size_t used = 0;
    int number = 0;
    try {
      number = std::stoi(word, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // The whole word must be a number: "2x" is read as 2 but uses only one of its two characters,
    // so it is refused. A word that stoi rejects, also for being too large, has used set to 0 and
    // fails the same comparison. The test for less than 1 stands before the cast, which would turn
    // a negative number into a huge one.
    if (used != word.size() || number < 1 || static_cast<std::size_t>(number) > count)
      throw ToolError("answer with numbers from 1 to " + std::to_string(count) + ": " + word);
    ticked[static_cast<std::size_t>(number - 1)] = true;
    ++numbers;
  }
  // This counts the numbers typed and not the ticks set, so "2 2" is refused for a choice question
  // although it ticks a single answer.
  if (q.Mode == AnswerMode::Choice && numbers > 1) throw ToolError("a multiple-choice question takes one number");
  return ticked;
}

nlohmann::ordered_json QuestionJson(const LanguageRegistry& reg, const TestSession& session) {
  const Question& q = session.CurrentQuestion();
  const TextRules& answerPage = RulesOfSide(reg, q.AnswerSide());
  nlohmann::ordered_json offered = nlohmann::ordered_json::array();
  for (const OfferedAnswer& answer : q.Alternatives) offered.push_back(ToTerminal(answer.Text, answerPage));
  // The session counts questions from 0, the output from 1.
  nlohmann::ordered_json shown = {{"question", session.Current() + 1},
                                  {"mode", ModeWord(q.Mode)},
                                  {"answer_side", q.AnswerSide()},
                                  {"text", ToTerminal(q.QuestionText, RulesOfSide(reg, q.QuestionSide()))},
                                  {"offered", offered}};
  // The key is present only while wrong entries are asked again; it is never printed as false.
  if (session.Repeating()) shown["repeat"] = true;
  return shown;
}

// Judges one line of input; ToolError when the line is no answer to the question.
AnswerResult Judge(const LanguageRegistry& reg, TestSession& session, const std::string& line) {
  const Question& q = session.CurrentQuestion();
  // A typed line is converted with the rules of the side the answer belongs to. An empty line is
  // passed on as an empty answer, and is not refused here.
  if (q.Mode == AnswerMode::Typed) return session.CheckAnswer(FromTerminal(line, RulesOfSide(reg, q.AnswerSide())));
  // TicksOf may throw, and does so before the session is called, so the question can be asked for
  // another line.
  const std::vector<bool> ticked = TicksOf(line, q);
  return session.CheckChoice(ticked);
}

}  // namespace

void AddTestVerb(CLI::App& app, ToolContext& ctx) {
  CLI::App* verb = app.add_subcommand("test", kTestHelp);
  struct Args : PairArgs {
    std::optional<unsigned> seed;
  };
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_option("--seed", args->seed, "seed of the random draws, so that a run can be replayed");
  verb->callback([&ctx, args] {
    // Seeding comes before the questions are loaded, since a later seed would not make the run
    // repeatable.
    if (args->seed) ctx.SeedRandom(*args->seed);
    const std::unique_ptr<Clock> clock = ToolClock();
    ProgramState& state = OpenPair(ctx, *args);
    // SummaryLines takes its wording from these interface texts at the end of the test.
    LoadProgramTexts(state);
    const LanguageRegistry& reg = state.Languages;
    TestProfile& profile = state.Workspace.TestProfile;
    // The source is counted and opened before the session loads its questions.
    profile.EntrySource.CountEntries();
    profile.EntrySource.OpenSource();
    TestSession session(state.Sources(), profile);
    session.SetRepeatWrong(LoadTrainingSettings(TrainingSettingsPath(reg, *reg.Language1, *reg.Language2)).RepeatWrong);
    session.LoadQuestions();
    if (session.QuestionCount() == 0) throw ToolError("the test's entry source yields no question");
    const std::unique_ptr<ReviewLog> log = OpenReviewLog(state, ReviewLog::Access::Write);
    ReviewRecorder recorder(*log, reg, *clock);
    // Called after the log is opened and after each recorded answer; it prints only when the log
    // has a problem to hand over, and never ends the test.
    const auto reportLog = [&ctx, &log] {
      if (const auto problem = log->TakeProblem())
        ctx.Err << "nalo-tool: " << DescribeProblem(*problem) << "; the test goes on without it" << std::endl;
    };
    reportLog();

    std::string line;
    while (!session.AtEnd()) {
      // The flush is needed when another program reads the output: it waits for the question
      // before it answers, and a line left in the buffer would have both sides wait for each
      // other.
      ctx.Out << QuestionJson(reg, session).dump() << std::endl;
      // The time starts anew once the question is out. It isn't restarted for a refused line, so
      // the time spent on such lines counts towards the answer.
      session.RestartAnswerTime();
      std::optional<AnswerResult> result;
      // The test of result comes first, so that no further line is taken from the input once an
      // answer has been accepted; that line belongs to the next question.
      while (!result && ReadInputLine(ctx.In, line)) {
        try {
          result = Judge(reg, session, line);
        } catch (const ToolError& e) {
          // A line that answers nothing is refused and the question stays.
          ctx.Err << "nalo-tool: " << e.what() << std::endl;
        }
      }
      // The input ended without an answer to this question. The loop is left and not the callback,
      // so the answers given so far still get their summary and their wrong entries are saved.
      if (!result) break;
      // This refers to the session's current question, so everything that uses it has to come
      // before NextQuestion.
      const Question& q = session.CurrentQuestion();
      recorder.Record(q, *result, result->Time, result->FirstTry);
      reportLog();
      const nlohmann::ordered_json verdict = {
          {"verdict", VerdictWord(result->Verdict)},
          {"your_answer", ToTerminal(result->YourAnswer, RulesOfSide(reg, q.AnswerSide()))},
          {"solution1", ToTerminal(session.SolutionText(q, 1), RulesOfSide(reg, 1))},
          {"solution2", ToTerminal(session.SolutionText(q, 2), RulesOfSide(reg, 2))}};
      ctx.Out << verdict.dump() << std::endl;
      session.NextQuestion();
    }

    std::string summary;
    // The summary lines are joined with line breaks between them. In the JSON output a break is
    // written as an escape, so the object still takes one line.
    for (const std::string& text : session.SummaryLines([&state](TextId id) { return state.Interface.Text(id); }, "."))
      summary += (summary.empty() ? "" : "\n") + NameToUtf8(text);
    ctx.Out << nlohmann::ordered_json{{"answered", session.AnsweredCount()},
                                      {"right", session.RightCount()},
                                      {"wrong", session.WrongCount()},
                                      {"summary", summary}}
                   .dump()
            << std::endl;
    // Without wrong answers the list saved by an earlier test is left alone.
    if (session.WrongEntryCount() == 0) return;
    // The list is written between the read-change-writes of other writers, not inside one.
    const WriterLockHold hold(state.Writers);
    if (!hold)
      throw ToolError("another program kept the program folder for too long; the wrong answers were not saved");
    // A folder that can't be made shows in the save below, which reports it.
    static_cast<void>(EnsurePairFolders(reg, *reg.Language1, *reg.Language2));
    const fs::path path = LastWrongPath(reg, *reg.Language1, *reg.Language2);
    if (!session.SaveWrongAnswers(path))
      throw ToolError("the wrong answers could not be saved (" + PathText(path) + ")");
  });
}

}  // namespace nalo::cli
