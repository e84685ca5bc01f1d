// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/TestSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PairFixture.h"
#include "SpellingCases.h"
#include "core/data/EntryListFile.h"
#include "core/matching/AnswerCheck.h"
#include "core/pattern/SpellingPrefixes.h"
#include "core/text/AnsiText.h"
#include "core/training/QuestionTextIndex.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;

Entry Pair(std::int32_t id, TextList lines1, TextList lines2) {
  return test::MakeEntry(id, std::move(lines1), std::move(lines2));
}

// Stands in for the interface texts: a text is "T" and the number of its id, so the expected
// summary lines need no real wording.
std::string Text(TextId id) {
  return "T" + std::to_string(static_cast<int>(id));
}

// Tests set the fields of the shared profile first and then call Session(), which points the
// profile's source at the tables and builds a session on both. A test that needs repeatable draws
// assigns the fixture's random generator before that call.
class TestSessionTest : public test::PairFixture {
 protected:
  TestSessionTest() : profile(state.Sources()) {}

  // The profile reads the named tables of the pair (all tables without names), counted and open as the main
  // window hands it over.
  std::unique_ptr<TestSession> Session(const std::string& tables = {}) {
    // An empty text is taken as all tables, not as an empty selection. Names given here follow the
    // joined form, with a semicolon between them.
    if (tables.empty())
      profile.EntrySource.SetAllFiles();
    else
      profile.EntrySource.SetSelectedFiles(tables);
    // The source belongs to the fixture's profile, not to the session, so another call selects,
    // counts and opens the same source again for the next session.
    profile.EntrySource.CountEntries();
    profile.EntrySource.OpenSource();
    return std::make_unique<TestSession>(state.Sources(), profile);
  }

  // Every question as it comes, to the end of the test.
  static std::vector<Question> Asked(TestSession& session) {
    std::vector<Question> asked;
    // Each question is copied before the step to the next one. The session stands at its end
    // afterwards, so a test that needs a current question must not call this first.
    for (; !session.AtEnd(); session.NextQuestion()) asked.push_back(session.CurrentQuestion());
    return asked;
  }

  TestProfile profile;
};

// Entries lacking a side can't be asked, and of two entries with the same identifier the one read
// first wins. Of the seven entries in both tables, 2 and 4 fall out for their empty side and the
// second 1 as a duplicate, which leaves 1, 3, 5 and 6.
TEST_F(TestSessionTest, AllEntriesAsksEachEntryWithBothSidesOnce) {
  WriteTableHere("a.dat", {Pair(1, {"house"}, {"Haus"}), Pair(2, {"one-sided"}, {}), Pair(3, {"(go|walk)"}, {"gehen"}),
                           Pair(4, {}, {"einseitig"}), Pair(5, {"tree"}, {"Baum"})});
  WriteTableHere("b.dat", {Pair(1, {"house again"}, {"Haus"}), Pair(6, {"dog"}, {"Hund"})});
  // 0 asks for the first language, so the question shows the second; 1 is the reverse. With 2
  // either side may be shown, so the direction isn't checked.
  for (const std::uint8_t askFor : {0, 1, 2}) {
    SCOPED_TRACE(askFor);
    profile.AskFor = askFor;
    auto session = Session("a.dat;b.dat");
    ASSERT_TRUE(session->LoadQuestions());
    // A multiset keeps duplicates, so an entry asked twice would make the comparison fail, where a
    // set would hide it.
    std::multiset<std::int32_t> ids;
    EXPECT_EQ(session->AnsweredCount(), 0);
    for (const Question& q : Asked(*session)) {
      ids.insert(q.Entry->ID1);
      if (askFor != 2) {
        EXPECT_EQ(q.ShowsLang1, askFor == 1);
      }
      // The text shown is one spelling of the entry's line, such as "go" or "walk" for
      // "(go|walk)", so it is matched against the entry instead of being compared with the line.
      EXPECT_TRUE(EntryMatches(*q.Entry, q.QuestionText, q.QuestionSide(), true)) << q.QuestionText;
      EXPECT_EQ(q.Mode, AnswerMode::Typed);
    }
    // The one-sided entries never, the second entry 1 not at all.
    EXPECT_EQ(ids, (std::multiset<std::int32_t>{1, 3, 5, 6}));
    // The first entry drawn is the first of a.dat.
    ASSERT_TRUE(session->SaveQuestionList(home / "asked.lst"));
    RefList asked;
    ASSERT_TRUE(ReadRefList(asked, home / "asked.lst"));
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked.front().ID1, 1);
  }
}

// With ten entries the counts 3, 10 and 25 give 3, 10 and 10 questions: asking for more than there
// is shortens the test and repeats nothing.
TEST_F(TestSessionTest, ACountDrawsWithoutRepetitionUntilTheSourceRunsOut) {
  WriteTableHere("a.dat", test::Numbered(1, 10, "w"));
  profile.AllEntries = false;
  for (const int count : {3, 10, 25}) {
    profile.QuestionCount = count;
    auto session = Session("a.dat");
    ASSERT_TRUE(session->LoadQuestions());
    EXPECT_EQ(session->QuestionCount(), std::min(count, 10));
    std::set<std::int32_t> ids;
    for (const Question& q : Asked(*session)) ids.insert(q.Entry->ID1);
    // The set drops repeated identifiers, so its size equals the number of questions only if all
    // of them differ.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(std::min(count, 10)));
  }
}

TEST_F(TestSessionTest, TheSameSeedReplaysTheSameTest) {
  Entries entries;
  for (int i = 1; i <= 30; ++i)
    entries.push_back(Pair(i, {"[to] w" + std::to_string(i)}, {"(g|h)" + std::to_string(i)}));
  WriteTableHere("a.dat", entries);
  // Both choice modes are switched on so that the draws also cover the mode of a question and its
  // offered answers. The optional words and groups in the entries add the choice of a spelling.
  profile.ConfirmAnswers = profile.MultipleChoice = true;
  const auto run = [this] {
    // Without a new generator for each run, the second run would go on from where the first one
    // stopped drawing.
    random = ClockSeededRandom(99);
    auto session = Session();
    EXPECT_TRUE(session->LoadQuestions());
    std::vector<std::string> shown;
    for (const Question& q : Asked(*session)) {
      // The mode, the text and the offered answers with their marks are recorded in order, so a
      // single draw that differs shows up in the comparison.
      shown.push_back(std::to_string(static_cast<int>(q.Mode)) + q.QuestionText);
      for (const OfferedAnswer& offered : q.Alternatives) shown.push_back(offered.Text + (offered.Right ? "+" : "-"));
    }
    return shown;
  };
  EXPECT_EQ(run(), run());
}

// The answer is prepared before it is judged, and the result shows the prepared form: outer blanks
// are gone and equal characters are brought to one form. "Haus" stays wrong for "haus" because
// only b and B are joined.
TEST_F(TestSessionTest, TypedAnswersArePreparedAndJudgedCaseSensitive) {
  german.EqualChars = {"bB"};
  WriteTableHere("a.dat", {Pair(1, {"house"}, {"haus"}), Pair(2, {"tree"}, {"baum"})});
  profile.AskFor = 1;  // answers in German
  const struct {
    const char* answer;
    Verdict verdict;
    const char* shown;
  } cases[] = {{" haus  ", Verdict::Right, "haus"},
               {"Haus", Verdict::Wrong, "Haus"},
               {"Baum", Verdict::Right, "baum"}};  // equal chars join B and b
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    auto session = Session();
    // Questions come in random order, so the loop below steps on to the entry the case is about. A
    // shown text that begins with "b" belongs to entry 2, the others to entry 1.
    EXPECT_TRUE(session->LoadQuestions());
    while (session->CurrentQuestion().Entry->ID1 != (c.shown[0] == 'b' ? 2 : 1)) session->NextQuestion();
    const AnswerResult result = session->CheckAnswer(c.answer);
    EXPECT_EQ(result.Verdict, c.verdict);
    EXPECT_EQ(result.YourAnswer, c.shown);
    EXPECT_EQ(session->AnsweredCount(), 1);
    EXPECT_EQ(session->RightCount() + session->WrongCount(), 1);
  }
}

// The session asks from a.dat only, but a typed answer that its own entry refuses is looked up in
// the other tables of the pair as well, in both folders.
TEST_F(TestSessionTest, AnAnswerOfAnotherEntryCountsRightAndIsNotSavedAsWrong) {
  WriteTableHere("a.dat", {Pair(1, {"bank"}, {"Ufer"}), Pair(2, {"tree"}, {"Baum"})});
  WriteTableIn(german, english, "b.dat", {Pair(3, {"Bank"}, {"bank"})});  // stored the other way round
  const fs::path damaged = WriteTableHere("c.dat", {Pair(4, {"bank"}, {"Geldbank"}), Pair(5, {"x"}, {"y"})});
  std::string bytes = test::ReadBytes(damaged);
  // The cut falls at the end of the file, so the entry with "Geldbank" still stands in front of
  // it. Its answer must be refused all the same, because the table as a whole can't be read.
  bytes.resize(bytes.size() - 3);
  test::WriteBytes(damaged, bytes);
  profile.AskFor = 1;
  auto session = Session("a.dat");
  EXPECT_TRUE(session->LoadQuestions());
  if (session->CurrentQuestion().Entry->ID1 != 1) session->NextQuestion();
  int walks = 0;
  const SearchProgressCallback counted = [&walks](const SearchProgress& walk) {
    // A progress report with no entries done marks the beginning of a table, so this counts
    // tables, not reports. Returning true lets the search go on.
    walks += walk.EntriesDone == 0;
    return true;
  };
  // A half-read table accepts nothing.
  EXPECT_EQ(session->CheckAnswer("Geldbank", counted).Verdict, Verdict::Wrong);
  EXPECT_EQ(walks, 2);  // the tables that can be read: a.dat and b.dat
  // In b.dat the German side is stored first, so entry 3 is accepted only if its sides are swapped
  // to fit the question "bank".
  const AnswerResult elsewhere = session->CheckAnswer("Bank", counted);
  EXPECT_EQ(elsewhere.Verdict, Verdict::RightElsewhere);
  EXPECT_EQ(elsewhere.Kind, VerdictKind::RightElsewhere);
  EXPECT_EQ(session->CurrentQuestion().Outcome, Outcome::Right);
  EXPECT_EQ(session->RightCount(), 1);
  // Both answers went to the same question and each was counted, so the earlier wrong one remains
  // in the count although the question's outcome is now right.
  EXPECT_EQ(session->WrongCount(), 1);

  // The last answer to the question decides: accepted elsewhere, it is no wrong answer.
  const fs::path list = home / "wrong.lst";
  ASSERT_TRUE(session->SaveWrongAnswers(list));
  RefList refs;
  ASSERT_TRUE(ReadRefList(refs, list));
  EXPECT_TRUE(refs.empty());
}

// Another entry accepts the answer when its question side accepts the question's text and its answer side the
// answer, each through groups, optional words and escapes as the lines say, and in the case they are written.
TEST_F(TestSessionTest, AnswersAcceptedElsewhereFollowThePatternsOfBothSides) {
  // The entries asked about, 1, 6 and 9, have a question side with just one spelling, so the text
  // shown is known. The others differ from them by one pattern feature each, so a case can be
  // traced to a single entry.
  WriteTableHere("a.dat", {Pair(1, {"go"}, {"gehen"}), Pair(2, {"[to] go"}, {"laufen [schnell]"}),
                           Pair(3, {"(go|run)"}, {"rennen"}), Pair(4, {"Go"}, {"Los"}),
                           Pair(5, {"go", "leave"}, {"weg\\(gehen\\)"}), Pair(6, {"the dog"}, {"Hund"}),
                           Pair(7, {"the [big] dog"}, {"der Hund"}), Pair(9, {"the big dog"}, {"Riesenhund"})});
  WriteTableIn(german, english, "b.dat", {Pair(8, {"Fortgehen"}, {"go away|go"})});  // "|" ends the line
  profile.AskFor = 1;  // English questions, German answers
  // For "go", entry 2 accepts "laufen" since "to" and "schnell" are optional, yet "schnell" alone
  // is no spelling. "Los" fails because entry 4 asks "Go". "Hund" fails for "the big dog" because
  // entry 6 accepts only "the dog", while entry 7 accepts both texts and so "der Hund".
  const struct {
    std::int32_t asked;
    const char* answer;
    Verdict verdict;
  } cases[] = {{1, "laufen", Verdict::RightElsewhere},
               {1, "laufen  schnell", Verdict::RightElsewhere},
               {1, "rennen", Verdict::RightElsewhere},
               {1, "weg(gehen)", Verdict::RightElsewhere},
               {1, "Los", Verdict::Wrong},
               {1, "Laufen", Verdict::Wrong},
               {1, "schnell", Verdict::Wrong},
               {1, "Fortgehen", Verdict::Wrong},
               {6, "der Hund", Verdict::RightElsewhere},
               {9, "der Hund", Verdict::RightElsewhere},
               {9, "Hund", Verdict::Wrong}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    auto session = Session();
    ASSERT_TRUE(session->LoadQuestions());
    while (session->CurrentQuestion().Entry->ID1 != c.asked) session->NextQuestion();
    EXPECT_EQ(session->CheckAnswer(c.answer).Verdict, c.verdict);
  }
}

// Two right answers of three are 66.666... percent, rounded to 66.67, and the wrong one gives
// 33.33. The second argument is the decimal separator, hence the commas in the expected lines.
TEST_F(TestSessionTest, TheSummaryGivesPercentagesWithTwoDecimals) {
  WriteTableHere("a.dat", test::Numbered(1, 3, "w"));
  profile.AskFor = 0;  // answers in English: "w1", "w2", "w3"
  auto session = Session();
  EXPECT_TRUE(session->LoadQuestions());
  const InterfaceTextLookup text = Text;
  EXPECT_TRUE(session->SummaryLines(text, ".").empty());  // quit before any answer: no summary
  // The first expression is a right answer here because the profile asks for the first language
  // and the numbered entries have plain lines.
  session->CheckAnswer(session->CurrentQuestion().Entry->Expression1(0));
  session->NextQuestion();
  session->CheckAnswer("wrong");
  session->NextQuestion();
  session->CheckAnswer(session->CurrentQuestion().Entry->Expression1(0));
  EXPECT_EQ(session->SummaryLines(text, ","),
            (std::vector<std::string>{"T121 3", "T122 2 (66,67%)", "T123 1 (33,33%)"}));
}

// ChoiceAnswer needs only a question and the ticks, so the questions are built by hand. With b and
// c right, ticking a as well is wrong, and so is leaving out c. The answer text runs from the last
// tick to the first, so ticks on b and c read "c; b".
TEST_F(TestSessionTest, ChoiceAnswersListTheTicksFromTheLastAndNeedExactlyTheRightOnes) {
  Question confirm;
  confirm.Mode = AnswerMode::Confirm;
  confirm.Alternatives = {{"a", false}, {"b", true}, {"c", true}};
  Question none = confirm;
  none.Alternatives = {{"x", false}, {"y", false}};
  const struct {
    const Question* q;
    std::vector<bool> ticked;
    Verdict verdict;
    const char* yourAnswer;
  } cases[] = {{&confirm, {false, true, true}, Verdict::Right, "c; b"},
               {&confirm, {true, true, true}, Verdict::Wrong, "c; b; a"},
               {&confirm, {false, true, false}, Verdict::Wrong, "b"},
               {&none, {false, false}, Verdict::Right, ""},  // no right answer offered: ticking nothing is right
               {&none, {}, Verdict::Right, ""},
               {&none, {false, true}, Verdict::Wrong, "y"}};
  for (const auto& c : cases) {
    // One case passes no ticks at all for two alternatives: a list that is too short must count as
    // nothing ticked.
    const AnswerResult result = TestSession::ChoiceAnswer(*c.q, c.ticked);
    EXPECT_EQ(result.Verdict, c.verdict) << c.yourAnswer;
    EXPECT_EQ(result.YourAnswer, c.yourAnswer);
  }
}

// Each pair of neighbours stands on both sides of a step: 5 and 6, 15 and 16, 40 and 41. A limit
// moved by one question would fail.
TEST_F(TestSessionTest, AttemptLimitGrowsWithTheTest) {
  const std::pair<int, int> cases[] = {{0, 10}, {5, 10}, {6, 25}, {15, 25}, {16, 55}, {40, 55}, {41, 100}};
  for (const auto& [n, limit] : cases) EXPECT_EQ(TestSession::AttemptLimit(n), limit) << n;
}

TEST_F(TestSessionTest, ASingleEntrySourceOffersOnlyItsRightAnswer) {
  WriteTableHere("one.dat", {Pair(1, {"house"}, {"Haus"})});
  WriteTableHere("other.dat", {Pair(2, {"tree"}, {"Baum"})});
  // Typing is on unless it is switched off, and then a question could come without any
  // alternatives to check.
  profile.TypeAnswers = false;
  profile.MultipleChoice = true;
  // Alternatives come from the test's own source only. That source has a single entry, so there is
  // nothing to take a wrong answer from.
  profile.AlternativesFromAllFiles = false;
  profile.AskFor = 1;
  auto session = Session("one.dat");
  ASSERT_TRUE(session->LoadQuestions());
  const Question& q = session->CurrentQuestion();
  EXPECT_EQ(q.Alternatives, (std::vector<OfferedAnswer>{{"Haus", true}}));
  EXPECT_EQ(q.RightSlot, 0);

  // From all tables the other entry's answer joins it.
  profile.AlternativesFromAllFiles = true;
  // The assignment destroys the first session, and q refers into it, so the question is fetched
  // anew from the new session.
  session = Session("one.dat");
  EXPECT_TRUE(session->LoadQuestions());
  EXPECT_EQ(session->CurrentQuestion().Alternatives.size(), 2u);
}

// Three entries answer with the same word in different case. Offered side by side they would look
// like separate answers, so at most one of them may appear in a question.
TEST_F(TestSessionTest, OfferedAnswersDifferingOnlyInCaseAreOfferedOnce) {
  WriteTableHere("a.dat", {Pair(1, {"bench"}, {"Sitz"}), Pair(2, {"x"}, {"Bank"}), Pair(3, {"y"}, {"BANK"}),
                           Pair(4, {"z"}, {"bank"})});
  profile.TypeAnswers = false;
  profile.ConfirmAnswers = true;
  profile.AskFor = 1;
  // Which alternatives are drawn depends on the generator, so twenty seeds give a clash many
  // chances to show.
  for (unsigned seed = 1; seed <= 20; ++seed) {
    random = ClockSeededRandom(seed);
    auto session = Session();
    EXPECT_TRUE(session->LoadQuestions());
    for (const Question& q : Asked(*session)) {
      std::set<std::string> lower;
      // The insertion fails when the lowered text is in the set already, that is, when two offered
      // answers differ only in case.
      for (const OfferedAnswer& offered : q.Alternatives) EXPECT_TRUE(lower.insert(LowerAnsi(offered.Text)).second);
      EXPECT_LE(q.Alternatives.size(), 5u);
      const auto rights = std::count_if(q.Alternatives.begin(), q.Alternatives.end(),
                                        [](const OfferedAnswer& offered) { return offered.Right; });
      EXPECT_LE(rights, q.RightSlot);
    }
  }
}

// Many entries share question texts and answers; whatever the draws, a wrong offered answer is never one that
// an entry showing the question's text accepts.
TEST_F(TestSessionTest, NoWrongOfferedAnswerIsEverAccepted) {
  Entries entries;
  const char* answers[] = {"[to] go", "(go|walk)", "{to} run", "go [away]", "walk", "run (fast|quick)", "to go"};
  // "gehen" falls on every third entry and the answers repeat every seven, so the entries for
  // "gehen" go through all seven patterns. None of these patterns is then wrong for "gehen",
  // although an entry asked may itself accept only one of them.
  for (int i = 0; i < 40; ++i)
    entries.push_back(Pair(i + 1, {i % 3 == 0 ? "gehen" : "laufen" + std::to_string(i % 4)}, {answers[i % 7]}));
  WriteTableHere("a.dat", entries);
  profile.ConfirmAnswers = profile.MultipleChoice = true;
  profile.AskFor = 1;
  for (unsigned seed = 1; seed <= 15; ++seed) {
    random = ClockSeededRandom(seed);
    auto session = Session();
    EXPECT_TRUE(session->LoadQuestions());
    for (const Question& q : Asked(*session))
      for (const OfferedAnswer& offered : q.Alternatives) {
        if (offered.Right) {
          // A right answer is held against the question's own entry, a wrong one below against all
          // entries that accept the question's text.
          EXPECT_TRUE(EntryMatches(*q.Entry, offered.Text, q.AnswerSide(), true));
          continue;
        }
        // Trying all entries one by one is slow but independent of how the session picks its
        // alternatives, so it can't repeat a mistake made there.
        for (const Entry& entry : entries) {
          if (EntryMatches(entry, q.QuestionText, q.QuestionSide(), true)) {
            EXPECT_FALSE(EntryMatches(entry, offered.Text, q.AnswerSide(), true))
                << q.QuestionText << " offered " << offered.Text;
          }
        }
      }
  }
}

// Writing out all spellings would take 2 to the power of 24 texts, about 16.8 million, so the
// solution must stop early instead of building them all first.
TEST_F(TestSessionTest, TheSolutionOfAHugeExpressionIsCutShort) {
  std::string huge;
  for (int i = 0; i < 24; ++i) huge += "[w" + std::to_string(i) + "] ";  // 16 million spellings
  WriteTableHere("a.dat", {Pair(1, {huge + "x"}, {"b|ignored", "(c|a)"})});
  auto session = Session();
  EXPECT_TRUE(session->LoadQuestions());
  const Question& q = session->CurrentQuestion();
  // A "|" outside a group ends the line, so "ignored" is no spelling. The spellings of both lines
  // are put in order together: "a" comes first although it stands last.
  EXPECT_EQ(session->SolutionText(q, 2), "a; b; c");
  // A hundred spellings, then a mark that more follow.
  const std::string solution = session->SolutionText(q, 1);
  // Ninety-nine semicolons stand between the hundred spellings, and one more comes before the mark
  // at the end.
  EXPECT_EQ(std::count(solution.begin(), solution.end(), ';'), 100);
  EXPECT_EQ(solution.substr(solution.size() - 5), "; ...");
}

// Two orders are in play: wrong answers are saved in the order the questions came, the question
// list in the order the entries were drawn from the table.
TEST_F(TestSessionTest, TheQuestionListAndTheWrongAnswersAreSavedInTheirOrder) {
  WriteTableHere("a.dat", test::Numbered(1, 4, "w"));
  profile.AskFor = 0;
  auto session = Session();
  EXPECT_TRUE(session->LoadQuestions());
  std::vector<std::int32_t> wrong;
  // Only three of the four questions are answered. CheckAnswer stays on its question, so the
  // identifier can be read after it, and the loop header then moves on.
  for (int i = 0; i < 3; ++i, session->NextQuestion()) {
    session->CheckAnswer("nothing");
    wrong.push_back(session->CurrentQuestion().Entry->ID1);
  }
  const auto ids = [](const fs::path& path) {
    RefList refs;
    EXPECT_TRUE(ReadRefList(refs, path));
    std::vector<std::int32_t> read;
    for (const EntryRef& ref : refs) read.push_back(ref.ID1);
    return read;
  };
  ASSERT_TRUE(session->SaveWrongAnswers(home / "wrong.lst"));
  EXPECT_EQ(ids(home / "wrong.lst"), wrong);
  ASSERT_TRUE(session->SaveQuestionList(home / "all.lst"));
  EXPECT_EQ(ids(home / "all.lst"), (std::vector<std::int32_t>{1, 2, 3, 4}));  // as drawn, not as asked
  // Saving into a folder that doesn't exist reports failure.
  EXPECT_FALSE(session->SaveWrongAnswers(home / "missing" / "wrong.lst"));
}

// The index answers exactly what trying every text with every line answers, and a line that accepts a text
// holds the text's characters in their order.
TEST(QuestionTextIndex, FindsWhatMatchingEveryTextFinds) {
  const TextList texts = test::SpellingCaseTexts();
  QuestionTextIndex index;
  // The position of a text serves as the question's number, and 1 is the side it is shown on. The
  // same numbers come back from ForEachAccepted.
  for (std::size_t i = 0; i < texts.size(); ++i) index.Add(static_cast<int>(i), 1, texts[i]);
  for (const std::string& line : test::SpellingCaseLines()) {
    std::set<int> found;
    Entry entry;
    entry.SetLines(EntryField::Expressions1, {line});
    // The insertion fails on a number that was reported before, so this also checks that a
    // question is reported at most once per line.
    index.ForEachAccepted(entry.Expressions1(), 1,
                          [&found](int question) { EXPECT_TRUE(found.insert(question).second); });
    std::set<int> expected;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (!MatchExpression(texts[i], line)) continue;
      expected.insert(static_cast<int>(i));
      // Checked for each match because a filter by characters may only skip lines that can't
      // match: a matching pair that failed here would be lost.
      EXPECT_TRUE(CharsInOrder(NonBlankChars(texts[i]), line)) << texts[i] << " in " << line;
    }
    EXPECT_EQ(found, expected) << line;
  }
  // Questions of the other side are not looked at.
  Entry go;
  go.SetLines(EntryField::Expressions2, {"go"});
  // All texts were added for side 1, so a lookup for side 2 must not call back at all.
  index.ForEachAccepted(go.Expressions2(), 2, [](int) { ADD_FAILURE(); });
}

}  // namespace
}  // namespace nalo

namespace nalo {
namespace {

// Builds on the helpers of TestSessionTest for tests that go on after the last question: wrong or
// hinted answers wait in a queue and are asked again until they are answered right.
class TestSessionAgainTest : public TestSessionTest {
 protected:
  // house, tree and dog, asked for the German in the order drawn.
  std::unique_ptr<TestSession> ThreeQuestions() {
    WriteTableHere("a.dat", {Pair(1, {"house"}, {"Haus"}), Pair(2, {"tree"}, {"Baum"}), Pair(3, {"dog"}, {"Hund"})});
    profile.AllEntries = false;
    profile.QuestionCount = 3;
    profile.AskFor = 1;
    auto session = Session("a.dat");
    session->SetRepeatWrong(true);
    EXPECT_TRUE(session->LoadQuestions());
    return session;
  }
  // The right answer to the current question.
  static std::string RightAnswer(const TestSession& session) {
    // The first line of the answer side is itself a right answer only while the entries have plain
    // lines, without groups or optional words.
    return std::string(session.CurrentQuestion().Entry->Expressions(session.CurrentQuestion().AnswerSide())[0]);
  }
  static std::vector<std::int32_t> Saved(TestSession& session, const fs::path& path) {
    EXPECT_TRUE(session.SaveWrongAnswers(path));
    RefList refs;
    EXPECT_TRUE(ReadRefList(refs, path));
    std::vector<std::int32_t> ids;
    for (const EntryRef& ref : refs) ids.push_back(ref.ID1);
    return ids;
  }
};

// The first and third questions are answered wrong, so 1, 1 and then 2 entries wait after the
// three answers. In the repeats the first is missed again and goes behind the other, which gives
// the order first, third, first.
TEST_F(TestSessionAgainTest, WrongAnswersAreAskedAgainUntilRightAndCountOnlyOnce) {
  auto session = ThreeQuestions();
  std::vector<std::int32_t> order, wrongIds;
  for (int n = 0; n < 3; ++n) {
    order.push_back(session->CurrentQuestion().Entry->ID1);
    const AnswerResult result = session->CheckAnswer(n == 1 ? RightAnswer(*session) : "nein");
    EXPECT_TRUE(result.FirstTry);
    if (n != 1) wrongIds.push_back(order.back());
    EXPECT_EQ(session->RepeatsWaiting(), static_cast<int>(wrongIds.size()));
    session->NextQuestion();
  }
  // The two wrong ones come back in turn; the one answered wrong again goes behind the other.
  ASSERT_FALSE(session->AtEnd());
  EXPECT_TRUE(session->Repeating());
  // The position stays at the number of questions while entries are asked again.
  EXPECT_EQ(session->Current(), 3);
  std::vector<std::int32_t> again;
  for (const bool right : {false, true, true}) {
    ASSERT_FALSE(session->AtEnd());
    again.push_back(session->CurrentQuestion().Entry->ID1);
    EXPECT_EQ(session->CurrentQuestion().ShowsLang1, true);  // the profile asks for German only
    const AnswerResult result = session->CheckAnswer(right ? RightAnswer(*session) : "falsch");
    EXPECT_FALSE(result.FirstTry);
    EXPECT_EQ(result.Kind, right ? VerdictKind::Right : VerdictKind::Wrong);
    session->NextQuestion();
  }
  EXPECT_TRUE(session->AtEnd());
  EXPECT_EQ(again, (std::vector<std::int32_t>{wrongIds[0], wrongIds[1], wrongIds[0]}));
  // Answers to repeated questions leave these counts alone: six answers were given, but only the
  // three first tries count.
  EXPECT_EQ(session->AnsweredCount(), 3);
  EXPECT_EQ(session->RightCount(), 1);
  EXPECT_EQ(session->WrongCount(), 2);
  // Three answers fell into the repeats, but the entry missed again adds nothing, so this is the
  // number of entries that came back.
  EXPECT_EQ(session->RepeatedCount(), 2);
  EXPECT_EQ(Saved(*session, home / "wrong.lst"), wrongIds);  // the first answers decide
  const std::vector<MissedAnswer> missed = session->MissedAnswers();
  ASSERT_EQ(missed.size(), 2u);
  EXPECT_EQ(missed[0].Question.Entry->ID1, wrongIds[0]);
  // The first wrong answer is kept, not the "falsch" given later when the entry was asked again.
  EXPECT_EQ(missed[0].YourAnswer, "nein");
  EXPECT_TRUE(EntryMatches(*missed[0].Question.Entry, missed[0].Question.QuestionText, 1, true));
}

// With a single entry the repeat follows at once, so the direction of the first question can be
// compared directly with that of the second.
TEST_F(TestSessionAgainTest, AQuestionAskedAgainTakesTheOtherDirectionWhenBothAreAsked) {
  WriteTableHere("a.dat", {Pair(1, {"house"}, {"Haus"})});
  profile.AskFor = 2;
  auto session = Session("a.dat");
  session->SetRepeatWrong(true);
  ASSERT_TRUE(session->LoadQuestions());
  const bool first = session->CurrentQuestion().ShowsLang1;
  static_cast<void>(session->CheckAnswer("x"));
  session->NextQuestion();
  ASSERT_TRUE(session->Repeating());
  EXPECT_EQ(session->CurrentQuestion().ShowsLang1, !first);
  EXPECT_EQ(session->CurrentQuestion().QuestionText, first ? "Haus" : "house");
}

TEST_F(TestSessionAgainTest, WithoutAskingAgainTheTestEndsAfterTheLastQuestion) {
  auto session = ThreeQuestions();
  // Asking again can still be switched off after the questions are loaded, as long as nothing has
  // been answered.
  session->SetRepeatWrong(false);
  for (int n = 0; n < 3; ++n) {
    static_cast<void>(session->CheckAnswer("x"));
    session->NextQuestion();
  }
  EXPECT_TRUE(session->AtEnd());
  EXPECT_EQ(session->RepeatedCount(), 0);
}

TEST_F(TestSessionAgainTest, AHintedAnswerCountsRightButComesBackAndAClaimTakesAWrongOneOut) {
  auto session = ThreeQuestions();
  const std::int32_t hinted = session->CurrentQuestion().Entry->ID1;
  const std::string right = RightAnswer(*session);
  // A hint is the part of the typed text that is right so far plus one more character. For "Haus"
  // an empty text gives "H", and "Hax" gives "Hau": the wrong ending is dropped.
  EXPECT_EQ(session->Hint(""), right.substr(0, 1));
  EXPECT_EQ(session->Hint(right.substr(0, 2) + "x"), right.substr(0, 3));
  const AnswerResult afterHint = session->CheckAnswer(right);
  EXPECT_EQ(afterHint.Verdict, Verdict::Right);
  // The verdict and the counts treat a hinted answer as right; only the kind sets it apart and
  // makes the entry come back.
  EXPECT_EQ(afterHint.Kind, VerdictKind::RightAfterHint);
  EXPECT_FALSE(session->ClaimRight());  // nothing wrong to claim
  session->NextQuestion();

  // The next question gets no hint from the one before.
  EXPECT_EQ(session->CheckAnswer(RightAnswer(*session)).Kind, VerdictKind::Right);
  session->NextQuestion();

  const std::int32_t claimed = session->CurrentQuestion().Entry->ID1;
  // "Hunde" is wrong for all three entries, so the drawn order doesn't matter here.
  EXPECT_EQ(session->CheckAnswer("Hunde").Verdict, Verdict::Wrong);
  EXPECT_EQ(session->WrongCount(), 1);
  const std::optional<AnswerResult> claim = session->ClaimRight();
  ASSERT_TRUE(claim);
  EXPECT_EQ(claim->Kind, VerdictKind::ClaimedRight);
  EXPECT_EQ(claim->YourAnswer, "Hunde");
  EXPECT_FALSE(session->ClaimRight());  // once
  // The hinted answer, the plain right one and the claimed one make three: the claim moves an
  // answer from the wrong count to the right one.
  EXPECT_EQ(session->RightCount(), 3);
  EXPECT_EQ(session->WrongCount(), 0);
  EXPECT_TRUE(session->MissedAnswers().size() == 1 && session->MissedAnswers()[0].Question.Entry->ID1 == hinted);
  session->NextQuestion();
  EXPECT_FALSE(session->ClaimRight());  // only for the answer just judged

  // Only the hinted entry comes back, and it stays among the wrong answers.
  ASSERT_TRUE(session->Repeating());
  EXPECT_EQ(session->CurrentQuestion().Entry->ID1, hinted);
  // The entry now being asked has left the queue already, so none is waiting behind it.
  EXPECT_EQ(session->RepeatsWaiting(), 0);
  EXPECT_NE(hinted, claimed);
  EXPECT_EQ(Saved(*session, home / "wrong.lst"), std::vector<std::int32_t>{hinted});
}

// An exact answer needs no explanation. One accepted through equal words, or refused for its case,
// carries a reason and the closest spelling of the entry.
TEST_F(TestSessionAgainTest, EveryTypedAnswerSaysWhatKindOfRightOrWrongItIs) {
  german.EqualWords = {{"das", {"dat"}}};
  WriteTableHere("a.dat", {Pair(1, {"house"}, {"das Haus"})});
  profile.AskFor = 1;
  for (const auto& [typed, kind, reason] : {std::tuple{"das Haus", VerdictKind::Right, AnswerReason::Exact},
                                            std::tuple{"dat Haus", VerdictKind::RightByRule, AnswerReason::EqualWords},
                                            std::tuple{"das haus", VerdictKind::Wrong, AnswerReason::Case}}) {
    SCOPED_TRACE(typed);
    auto session = Session("a.dat");
    ASSERT_TRUE(session->LoadQuestions());
    const AnswerResult result = session->CheckAnswer(typed);
    EXPECT_EQ(result.Kind, kind);
    // The first row gets no explanation, so its Exact reason is never compared and only fills the
    // tuple.
    EXPECT_EQ(result.Explanation.has_value(), kind != VerdictKind::Right);
    if (result.Explanation) {
      EXPECT_EQ(result.Explanation->Reason, reason);
      EXPECT_EQ(result.Explanation->Closest, "das Haus");
    }
  }
}

// A test of the last wrong answers ended early keeps the entries it never asked among them.
TEST_F(TestSessionAgainTest, ATestOfTheLastWrongAnswersEndedEarlyLosesNone) {
  const Entries entries = {Pair(1, {"a"}, {"A"}), Pair(2, {"b"}, {"B"}), Pair(3, {"c"}, {"C"}), Pair(4, {"d"}, {"D"})};
  WriteTableHere("a.dat", entries);
  // The pair's folder has to exist before the list can be written into it.
  ASSERT_TRUE(EnsurePairFolders(state.Languages, english, german));
  const fs::path lastWrong = LastWrongPath(state.Languages, english, german);
  RefList refs;
  for (const Entry& entry : entries) RefFromEntry(entry, refs);
  ASSERT_TRUE(WriteRefList(refs, lastWrong));
  profile.AskFor = 1;
  // The source is set up by hand because Session() would select tables in place of the list of
  // last wrong answers.
  profile.EntrySource.SetKind(source_kind::kLastWrong);
  profile.EntrySource.CountEntries();
  profile.EntrySource.OpenSource();
  TestSession session(state.Sources(), profile);
  ASSERT_TRUE(session.LoadQuestions());
  ASSERT_EQ(session.QuestionCount(), 4);
  const std::int32_t rightId = session.CurrentQuestion().Entry->ID1;
  static_cast<void>(session.CheckAnswer(RightAnswer(session)));
  session.NextQuestion();
  static_cast<void>(session.CheckAnswer("x"));
  // One entry was answered wrong and two were never reached, so three of the four still count as
  // wrong.
  EXPECT_EQ(session.WrongEntryCount(), 3);
  // Saves over the very list the questions came from, so an entry left out here would be gone for
  // good.
  std::vector<std::int32_t> kept = Saved(session, lastWrong);
  // The questions came in random order, so the identifiers are sorted before they are compared.
  std::sort(kept.begin(), kept.end());
  std::vector<std::int32_t> expected{1, 2, 3, 4};
  expected.erase(std::find(expected.begin(), expected.end(), rightId));
  EXPECT_EQ(kept, expected);
}

}  // namespace
}  // namespace nalo
