// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A test as a model: the questions drawn from an entry source with their answer modes, directions and offered
// answers, the judging of answers, the counters and the summary. A window or a terminal drives it. Every random
// choice comes from the generator of the source context, so a seeded generator replays a whole test.
//
// Loading draws the whole test up front, as it always did: which entries in which order, each question's mode,
// direction and the draws of its text. What a question shows is made only when it comes, from the entry the
// working source holds, so that a test of a million entries starts at once and keeps only a few bytes per
// question; what the user answered is kept with them.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/Entry.h"
#include "core/data/EntryIDIndex.h"
#include "core/data/EntrySource.h"
#include "core/data/TestProfile.h"
#include "core/matching/AnswerExplanation.h"
#include "core/pattern/Pattern.h"
#include "core/training/PairEntryWalk.h"
#include "core/training/VariantDraws.h"

namespace nalo {

class PairTextIndex;

// The stored numbers of the answer modes.
enum class AnswerMode : std::uint8_t { Typed = 0, Confirm = 1, Choice = 2 };

enum class Outcome : std::uint8_t { NotAnswered = 0, Wrong = 1, Right = 255 };

// One answer offered by a confirm or multiple-choice question.
struct OfferedAnswer {
  std::string Text;  // in the answer language's code page
  bool Right = false;
  bool operator==(const OfferedAnswer&) const = default;
};

struct Question {
  const nalo::Entry* Entry = nullptr;  // as the working source holds it
  // The question shows an expression of side 1 and expects one of side 2; otherwise the other way round.
  bool ShowsLang1 = true;
  std::string QuestionText;
  AnswerMode Mode = AnswerMode::Typed;
  // Confirm and multiple choice: the offered answers in the order shown.
  std::vector<OfferedAnswer> Alternatives;
  // Confirm: the number of right answers aimed at; multiple choice: the position of the right answer.
  int RightSlot = -1;
  nalo::Outcome Outcome = Outcome::NotAnswered;

  int QuestionSide() const { return ShowsLang1 ? 1 : 2; }
  int AnswerSide() const { return ShowsLang1 ? 2 : 1; }
};

enum class Verdict { Right, Wrong, RightElsewhere };

// What made a judged answer right or wrong, as the review log keeps it.
enum class VerdictKind {
  Right,           // the entry's own answer
  RightByRule,     // accepted through the language's equal words or equal chars
  RightElsewhere,  // another entry with the same question accepts it
  RightAfterHint,  // right, but only after a hint
  ClaimedRight,    // judged wrong, then counted right by the learner ("I was right")
  Wrong,
};

struct AnswerResult {
  nalo::Verdict Verdict = Verdict::Wrong;
  // What the solution shows as the user's answer: the prepared typed text, or the ticked answers.
  std::string YourAnswer;
  nalo::VerdictKind Kind = VerdictKind::Wrong;
  // A typed answer judged right by a rule or wrong: why, against the question's own entry.
  std::optional<AnswerExplanation> Explanation;
  // From the making of the question (or RestartAnswerTime) to the answer: the learner's time alone, without a
  // search among the other entries.
  std::chrono::milliseconds Time{0};
  // False for a question asked again after the last one.
  bool FirstTry = true;
};

// A question answered wrong at its first asking, as the summary lists it.
struct MissedAnswer {
  nalo::Question Question;  // as first asked, without offered answers
  std::string YourAnswer;
};

// Loading reports its phase and how far it got; the answer false stops it.
enum class LoadPhase { Drawing, Collecting, Building, Done };
struct LoadProgress {
  LoadPhase Phase = LoadPhase::Drawing;
  int Position = 0;
  int Maximum = 100;
};
using LoadProgressCallback = std::function<bool(const LoadProgress&)>;

class TestSession {
 public:
  // A test of the current pair with the settings of profile. The working source takes over the profile's entry
  // source, counted and open as that one is.
  TestSession(SourceContext context, const TestProfile& profile);
  ~TestSession();
  TestSession(const TestSession&) = delete;
  TestSession& operator=(const TestSession&) = delete;

  // ---- Loading ----
  // Draws the questions and makes the first one. A test of all entries with offered answers also builds all
  // offered answers now: they were always drawn in the order the entries were taken, which is not the order
  // they are asked in. False when progress asked to stop; the questions drawn so far stay.
  bool LoadQuestions(const LoadProgressCallback& progress = {});
  // How many tries a test of n questions makes for the answers of each offered-answers question.
  static int AttemptLimit(int n);

  // ---- Asking ----
  int QuestionCount() const { return static_cast<int>(order_.size()); }
  // Questions asked again go on counting past QuestionCount.
  int Current() const { return current_; }
  [[nodiscard]] bool AtEnd() const { return current_ >= QuestionCount() && !repeating_; }
  const Question& CurrentQuestion() const { return question_; }
  // The next question becomes the current one and is made; its offered answers may need a walk over the
  // pair's tables, which progress hears of. False when progress stopped it.
  bool NextQuestion(const SearchProgressCallback& progress = {});

  // Does a slice of the work that makes later answers and questions quick: the index of the pair's entries by
  // the texts they accept, which would otherwise be walked for each wrong answer and each question with
  // offered answers. For a window to call while the user reads, a few milliseconds at a time; false when
  // nothing is left to do.
  bool PrepareAhead();

  // Judges a typed answer to the current question: prepared with the answer language's rules, then matched
  // against the entry; a wrong one is looked for among the other entries of the pair (AcceptedElsewhere).
  AnswerResult CheckAnswer(std::string_view typed, const SearchProgressCallback& progress = {});
  // Judges the ticks of the current question's offered answers (one per answer, in order).
  AnswerResult CheckChoice(const std::vector<bool>& ticked);
  // The ticked answers, from the last offered to the first, and whether exactly the right ones are ticked.
  static AnswerResult ChoiceAnswer(const Question& q, const std::vector<bool>& ticked);
  // Whether an entry of the pair shows the question's text on the question side and accepts answer on the
  // answer side. It looks through the pair's tables (the part that the index covers through it, the rest
  // walked); false also when progress stopped it.
  [[nodiscard]] bool AcceptedElsewhere(const Question& q, std::string_view answer,
                                       const SearchProgressCallback& progress = {});

  // The counts of first answers: an answer to a question asked again counts in none of them.
  int AnsweredCount() const { return answered_; }
  int RightCount() const { return right_; }
  int WrongCount() const { return wrong_; }

  // ---- Asking again, hints and claims ----
  // With this on, the entries answered wrong (or right only after a hint) are asked again after the last
  // question, another direction or spelling where the profile allows, each until it is answered right.
  void SetRepeatWrong(bool on) { repeatWrong_ = on; }
  // Whether the current question is one asked again, and how many questions are waiting to be asked again
  // after the current one (also before the last first question: those answered wrong so far).
  [[nodiscard]] bool Repeating() const { return repeating_; }
  int RepeatsWaiting() const;
  // The number of different entries that were asked again.
  int RepeatedCount() const { return repeatedCount_; }
  // The hint for a typed answer to the current question: the beginning of the nearest spelling that the
  // text shares, and its next character. From then on a right answer to the question counts right, but its
  // entry stays among the wrong answers and comes back. Empty when there is nothing to add.
  std::string Hint(std::string_view typed);
  // "I was right": the answer just judged wrong counts right and its entry leaves the wrong answers. Only
  // until the next question. The answer as it now counts (kind ClaimedRight); none when there is no such
  // answer.
  std::optional<AnswerResult> ClaimRight();
  // The question on the screen starts its answer time now.
  void RestartAnswerTime() { askedAt_ = std::chrono::steady_clock::now(); }
  // The questions answered wrong at their first asking, in question order, with the answers given.
  std::vector<MissedAnswer> MissedAnswers();
  // The number of entries that SaveWrongAnswers writes.
  int WrongEntryCount() const;

  // The solution of a side: the entry's spellings on that side, sorted by the language's alphabet and joined
  // by "; " (cut short after a few hundred, for a line can stand for millions).
  std::string SolutionText(const Question& q, int side) const;
  // The three lines of the summary: TestSummaryAnswers, TestSummaryRight and TestSummaryWrong with the counts, the
  // percentages with two decimals and the given decimal separator, and TestSummaryRepeated with the number of
  // entries asked again when there were any. Empty when nothing was answered.
  std::vector<std::string> SummaryLines(const InterfaceTextLookup& text, std::string_view decimalSeparator) const;

  // The entries of the questions answered wrong at the first asking, or right only after a hint, in question
  // order, as an entry list at path. A test of the last wrong answers keeps those it never asked, so that
  // ending it early loses none. False when it can't be written.
  [[nodiscard]] bool SaveWrongAnswers(const std::filesystem::path& path);
  // The entries of every question in the order they were drawn.
  [[nodiscard]] bool SaveQuestionList(const std::filesystem::path& path);

 private:
  // A question as drawn: all that making it needs, and the user's answer. A test of a million entries holds a
  // million of these.
  struct DrawnQuestion {
    std::uint32_t Index;  // of the entry in the working source
    std::uint32_t Line;   // the question-side line that the text is a spelling of
    std::uint32_t Draws;  // where the draws of the text begin in variants_
    AnswerMode Mode;
    bool ShowsLang1;
    nalo::Outcome Outcome;
  };
  // Offered answers built while loading, for a question to come.
  struct BuiltAnswers {
    std::vector<OfferedAnswer> Alternatives;
    int RightSlot = -1;
  };
  using Accepted = std::vector<ParsedPattern>;

  // Whether an entry with both sides becomes a question: no entry of its identifier is one already.
  bool Admit(const Entry& entry);
  // Draws a question of the entry at index: its mode, direction, line and the draws of its text.
  void DrawQuestion(int index, const Entry& entry);
  // The entry of a question as drawn, as the working source holds it.
  const Entry& EntryOf(const DrawnQuestion& drawn);
  [[nodiscard]] bool DrawAll(LoadProgress& bar, const LoadProgressCallback& progress);
  [[nodiscard]] bool DrawCount(int n, LoadProgress& bar, const LoadProgressCallback& progress);
  // A test of all entries: what counts as right for each question with offered answers, in one walk over the
  // pair's tables, and then their offered answers in the order drawn.
  [[nodiscard]] bool CollectAllAccepted(std::vector<Accepted>& accepted, LoadProgress& bar,
                                        const LoadProgressCallback& progress);
  [[nodiscard]] bool BuildAllOfferedAnswers(std::vector<Accepted>& accepted, LoadProgress& bar,
                                            const LoadProgressCallback& progress);
  // The question drawn as number drawn, with its text (without its offered answers).
  Question QuestionOf(std::uint32_t drawn);
  // Makes the current question; false when progress stopped the walk for its offered answers.
  bool MakeCurrentQuestion(const SearchProgressCallback& progress);
  // Every answer-side line of the entries of the pair whose question side accepts the question's text.
  [[nodiscard]] bool CollectAccepted(const Question& q, Accepted& accepted, const SearchProgressCallback& progress);
  std::string RightCandidate(const std::vector<Pattern>& shownLines, TextForm form);
  // A random spelling of a random answer-side line of an entry drawn from source; empty when nothing was drawn
  // or the spelling would be a right answer.
  std::string WrongCandidate(const Question& q, EntrySource& source, const Accepted& accepted);
  void BuildAlternatives(Question& q, const Accepted& accepted);
  void ChooseWrongAnswerSources();
  const Language& AnswerLanguage(const Question& q) const;
  // The current question is answered as result says; counts it and keeps what asking again needs.
  void Judged(AnswerResult& result);
  std::chrono::milliseconds AnswerTime() const;
  // The kind of a right typed answer, and its explanation when a rule made it right.
  void ExplainRight(std::string_view typed, AnswerResult& result) const;
  void ExplainWrong(std::string_view typed, AnswerResult& result) const;
  // After the last first question: the next question asked again, made current; false when none is left.
  bool NextRepeat(const SearchProgressCallback& progress);
  // The question drawn as number, asked again: the other direction when the profile asks in both, else the
  // same side, with a spelling drawn anew.
  Question RepeatOf(std::uint32_t number);
  // The number of drawn_ of the current question.
  std::uint32_t CurrentNumber() const;
  // Whether SaveWrongAnswers writes the entry of a question with this outcome.
  bool KeptAsWrong(nalo::Outcome outcome) const;
  // The form of the texts of side 1 or 2: that of its language of the pair.
  TextForm FormOf(int side) const;
  // The index of the pair's entries, made when first asked for, a slice further on each time a search needs it.
  PairTextIndex& Index();
  // Visits the entries of the pair whose question side accepts the question's text, through the index.
  bool ForEachAccepting(const Question& q, const std::function<bool(const Entry&)>& visit,
                        const SearchProgressCallback& progress);

  SourceContext context_;
  RandomSource& random_;
  // The settings taken from the profile.
  bool allEntries_, typeAnswers_, confirmAnswers_, multipleChoice_;
  bool answersFromAllFiles_, alternativesFromAllFiles_;
  std::array<bool, 3> allowedModes_{};  // by the stored number of the mode
  int questionCount_, answerCount_, alternativeCount_;
  std::uint8_t askFor_;

  EntrySource source_;
  std::vector<DrawnQuestion> drawn_;  // in the order drawn
  std::vector<std::uint32_t> order_;  // the numbers of drawn_ in the order asked
  VariantDraws variants_;
  // While drawing: the questions drawn by their entries' identifiers, and the entry being admitted, which has
  // the number of the next question.
  EntryIDIndex asked_;
  const nalo::Entry* admitting_ = nullptr;
  bool confirmDrawn_ = false;
  bool choiceDrawn_ = false;
  std::unordered_map<std::uint32_t, BuiltAnswers> built_;
  std::unique_ptr<PairTextIndex> index_;
  Question question_;
  int current_ = 0;
  int answered_ = 0;
  int right_ = 0;
  int wrong_ = 0;

  // Asking again: the numbers of drawn_ waiting, in turn; the one on the screen is repeats_.front().
  bool repeatWrong_ = false;
  bool repeating_ = false;
  std::deque<std::uint32_t> repeats_;
  std::vector<bool> repeated_;  // by drawn number, once the question was asked again
  int repeatedCount_ = 0;
  bool hinted_ = false;
  std::optional<AnswerResult> lastJudged_;                 // until the next question, for ClaimRight
  bool lastQueued_ = false;                                // the last judged went to the back of repeats_
  std::unordered_map<std::uint32_t, std::string> missed_;  // the first wrong answers, by drawn number
  std::chrono::steady_clock::time_point askedAt_ = std::chrono::steady_clock::now();

  // The sources of wrong offered answers; the one of all tables is made only when the settings ask for it.
  std::unique_ptr<EntrySource> allFilesSource_;
  EntrySource* confirmSource_ = nullptr;
  EntrySource* choiceSource_ = nullptr;
};

}  // namespace nalo
