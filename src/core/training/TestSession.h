#pragma once
// A test as a model: the questions drawn from an entry source with their answer modes, directions and offered
// answers, the judging of answers, the counters and the summary. A window or a terminal drives it. Every random
// choice comes from the generator of the source context, so a seeded generator replays a whole test.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/data/Entry.h"
#include "core/data/EntrySource.h"
#include "core/data/TestProfile.h"
#include "core/pattern/Pattern.h"

namespace nalo {

class QuestionTextIndex;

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
  const nalo::Entry* Entry = nullptr;  // one of the session's QuestionEntries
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

struct AnswerResult {
  nalo::Verdict Verdict = Verdict::Wrong;
  // What the solution shows as the user's answer: the prepared typed text, or the ticked answers.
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

// The walk over the pair's tables that looks for answers accepted by other entries.
struct SearchProgress {
  std::filesystem::path Table;
  int TablesDone = 0;
  int Tables = 0;
  int EntriesDone = 0;
  int Entries = 0;
};
using SearchProgressCallback = std::function<void(const SearchProgress&)>;

class TestSession {
 public:
  // A test of the current pair with the settings of profile. The working source takes over the profile's entry
  // source, counted and open as that one is.
  TestSession(SourceContext context, const TestProfile& profile);
  ~TestSession();
  TestSession(const TestSession&) = delete;
  TestSession& operator=(const TestSession&) = delete;

  // ---- Loading ----
  // Draws the questions, collects what counts as right for the questions with offered answers and builds
  // those answers. False when progress asked to stop; the questions drawn so far stay.
  bool LoadQuestions(const LoadProgressCallback& progress = {});
  // Makes a question of entry unless it lacks lines on a side or an entry with its identifier is asked
  // already; draws its mode, direction and question text.
  bool AddQuestion(Entry entry);
  // How many tries a test of n questions makes for the answers of each offered-answers question.
  static int AttemptLimit(int n);
  // A random spelling of a random answer-side line of the question's entry.
  std::string RightCandidate(const Question& q);
  // A random spelling of a random answer-side line of an entry drawn from source; empty when nothing was drawn
  // or the spelling would be a right answer.
  std::string WrongCandidate(const Question& q, EntrySource& source);
  void BuildAlternatives(Question& q);

  // ---- Asking ----
  const std::vector<std::unique_ptr<Question>>& Questions() const { return questions_; }
  const std::deque<Entry>& QuestionEntries() const { return questionEntries_; }
  int Current() const { return current_; }
  [[nodiscard]] bool AtEnd() const { return current_ >= static_cast<int>(questions_.size()); }
  const Question& CurrentQuestion() const { return *questions_[static_cast<std::size_t>(current_)]; }
  void NextQuestion() { ++current_; }

  // Judges a typed answer to the current question: prepared with the answer language's rules, then matched
  // against the entry; a wrong one is looked for among the other entries of the pair (AcceptedElsewhere).
  AnswerResult CheckAnswer(std::string_view typed, const SearchProgressCallback& progress = {});
  // Judges the ticks of the current question's offered answers (one per answer, in order).
  AnswerResult CheckChoice(const std::vector<bool>& ticked);
  // The ticked answers, from the last offered to the first, and whether exactly the right ones are ticked.
  static AnswerResult ChoiceAnswer(const Question& q, const std::vector<bool>& ticked);
  // Whether another entry of the pair shows the question's text on the question side and accepts answer on
  // the answer side. The first call walks the pair's tables once and keeps what the typed questions need.
  [[nodiscard]] bool AcceptedElsewhere(const Question& q, std::string_view answer,
                                       const SearchProgressCallback& progress = {});

  int AnsweredCount() const { return answered_; }
  int RightCount() const { return right_; }
  int WrongCount() const { return wrong_; }

  // The solution of a side: the entry's spellings on that side, sorted by the language's alphabet and joined
  // by "; " (cut short after a few hundred, for a line can stand for millions).
  std::string SolutionText(const Question& q, int side) const;
  // The three lines of the summary: TestSummaryAnswers, TestSummaryRight and TestSummaryWrong with the counts, the
  // percentages with two decimals and the given decimal separator. Empty when nothing was answered.
  std::vector<std::string> SummaryLines(const InterfaceTextLookup& text, std::string_view decimalSeparator) const;

  // The entries of the questions answered wrong (also those accepted elsewhere), in question order, as an
  // entry list at path. False when it can't be written.
  [[nodiscard]] bool SaveWrongAnswers(const std::filesystem::path& path) const;
  // The entries of every question in the order they were drawn.
  [[nodiscard]] bool SaveQuestionList(const std::filesystem::path& path) const;

 private:
  // Loading step: the entries of the pair whose question side accepts the text of a question with offered
  // answers give their answer-side lines as that question's accepted answers. False when stopped.
  [[nodiscard]] bool CollectAccepted(LoadProgress& bar, const LoadProgressCallback& progress);
  // Walks the pair's tables once and calls found for every question of index accepted by an entry.
  bool WalkPairEntries(const QuestionTextIndex& index, const std::function<void(const Entry&, int question)>& found,
                       const std::function<bool(const SearchProgress&)>& progress);
  void ChooseWrongAnswerSources();
  void FinishLoading();
  const Language& AnswerLanguage(const Question& q) const;
  [[nodiscard]] bool IsOffered(const std::vector<OfferedAnswer>& list, std::string_view text) const;
  const std::vector<Pattern>& ShownAnswerLines(const Question& q);

  SourceContext context_;
  RandomSource& random_;
  // The settings taken from the profile.
  bool allEntries_, typeAnswers_, confirmAnswers_, multipleChoice_;
  bool answersFromAllFiles_, alternativesFromAllFiles_;
  int questionCount_, answerCount_, alternativeCount_;
  std::uint8_t askFor_;

  EntrySource source_;
  std::deque<Entry> questionEntries_;
  struct AskedID {
    std::int32_t ID1, ID2, ID3;
    bool operator==(const AskedID&) const = default;
  };
  struct AskedIDHash {
    std::size_t operator()(const AskedID& id) const {
      return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(static_cast<std::uint32_t>(id.ID1)) << 32 |
                                        static_cast<std::uint32_t>(id.ID2)) ^
             static_cast<std::uint32_t>(id.ID3) * 0x9E3779B97F4A7C15ULL;
    }
  };
  std::unordered_set<AskedID, AskedIDHash> askedIDs_;
  std::vector<std::unique_ptr<Question>> questions_;
  int current_ = 0;
  int answered_ = 0;
  int right_ = 0;
  int wrong_ = 0;

  // Only while loading: the offered-answers questions in the order drawn, what counts as right for each, the
  // parsed shown forms of their answer lines, and the sources of wrong answers.
  std::vector<Question*> choiceQuestions_;
  std::unordered_map<const Question*, std::vector<ParsedPattern>> accepted_;
  std::unordered_map<const Question*, std::vector<Pattern>> shownAnswers_;
  std::unique_ptr<EntrySource> allFilesSource_;
  EntrySource* confirmSource_ = nullptr;
  EntrySource* choiceSource_ = nullptr;

  // For the whole test, once walked: for each typed question, the answer lines of every entry whose question
  // side accepts its text.
  std::optional<std::unordered_map<const Question*, std::vector<TextList>>> elsewhere_;
};

}  // namespace nalo
