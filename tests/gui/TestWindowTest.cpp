// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include "../core/FakeSpeaker.h"
#include "../core/PairFixture.h"
#include "GuiTestUtil.h"
#include "core/data/EntryListFile.h"
#include "core/data/PairFolders.h"
#include "core/review/ReviewLog.h"
#include "core/training/TrainingSettings.h"
#include "gui/dialogs/UiText.h"
#include "gui/training/AnswerTextEdit.h"
#include "gui/training/ShowTextView.h"
#include "gui/training/TestWindow.h"
#include "gui/widgets/LanguageTextFields.h"
#include "gui/widgets/ScoreBar.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;
using test::WhenModal;

// Runs whole tests in a real window, from the first question through the solution pages to the
// summary, and checks pages, counts, speech and the files left behind. The fixture writes three
// numbered entries and opens the source; Shown() then builds a window from the shared state and
// waits for its first question. Answer() types into the field of side 1 and presses Enter, which
// leads either to the next page or to the solution. Since the window takes its settings from the
// profile and the pair's files, a test changes these before calling Shown(). Results are read back
// from the list of wrong answers and from the review log.
class TestWindowTest : public PairFixture {
 protected:
  TestWindowTest() {
    // German questions, English answers: "w<n>" answers "Wort<n>".
    Entries entries;
    // Both sides carry the entry's number, so a test can work out the question or the identifier
    // from the answer, whatever order the questions come in.
    for (int n = 1; n <= 3; ++n)
      entries.push_back(MakeEntry(n, {"w" + std::to_string(n)}, {"Wort" + std::to_string(n)}));
    WriteTableHere("words.dat", entries);
    TestProfile& profile = state.Workspace.TestProfile;
    profile.AskFor = 0;
    Open();
  }
  // Has to be called again after a test rewrites the table or changes the kind of source, because
  // the constructor has already counted and opened the first version.
  void Open() {
    TestProfile& profile = state.Workspace.TestProfile;
    profile.EntrySource.CountEntries();
    profile.EntrySource.OpenSource();
  }
  // The window shown, its questions loaded.
  std::unique_ptr<TestWindow> Shown(CharacterPicker characterMap = {}) {
    auto window = std::make_unique<TestWindow>(state, messages, files, std::move(characterMap));
    window->show();
    // Questions load after the window is shown, so the test waits for the question page before it
    // touches an answer field.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->CurrentPage() == TestWindow::kQuestionPage; }));
    return window;
  }
  static std::string Expected(const TestWindow& window) {
    // Session() can't be called on a const window, hence the cast; the question is only read. The
    // text is that of side 1, so this helper fits tests that ask for language 1.
    const Question& q = const_cast<TestWindow&>(window).Session().CurrentQuestion();
    return q.Entry->Expression1(0);
  }
  // Works on the answer field of side 1 only and appends to what the field already holds. A right
  // answer goes on to the next question, a wrong one to the solution page, which must be left
  // before the next call.
  static void Answer(TestWindow& window, const QString& text) {
    AnswerTextEdit* field = window.Sides[0].Answer;
    field->setFocus();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  QString Text(TextId id) const { return UiText(state.Interface, id); }
  // The review log's answers of the pair: the entry's first identifier and the kind of verdict.
  std::vector<std::pair<std::int32_t, VerdictKind>> Recorded() {
    // Opens the log anew for reading, so it sees what the window has really stored. The verdicts
    // come in the order in which the log hands them out.
    ReviewLog log(home / ReviewLog::kFileName, ReviewLog::Access::Read);
    const ReviewPair pair = ReviewPair::Of(english, german);
    std::vector<std::pair<std::int32_t, VerdictKind>> recorded;
    EXPECT_TRUE(log.ForEachReview(
        &pair, [&](const LoggedReview& r) { recorded.emplace_back(r.Answer.Entry.ID1, r.Answer.Verdict); }));
    return recorded;
  }
  // Only direct children count, so buttons nested deeper in the panel don't upset the numbering of
  // the offered answers.
  static QList<QAbstractButton*> Offered(const TestWindow& window, int side) {
    return window.Sides[static_cast<std::size_t>(side)].Choices->findChildren<QAbstractButton*>(
        Qt::FindDirectChildrenOnly);
  }

  ScriptedMessages messages;
  ScriptedFiles files;
};

TEST_F(TestWindowTest, QuestionsAndSolutionsAreSpokenAndF4SaysTheQuestionWhileTyping) {
  FakeSpeaker speaker;
  state.Voices.SetSpeaker(&speaker);
  german.Locale = "de-DE";
  auto silent = Shown();
  // No setting asks for speech, and English (the answer side) has no voice: only Speak says anything.
  EXPECT_TRUE(speaker.Said.empty());
  // German has a voice, so the button can say the question although no setting asks for automatic
  // speech.
  EXPECT_TRUE(silent->SpeakButton->isEnabled());
  // Ends this window first; the settings saved next are meant for the second one.
  silent->done(QDialog::Rejected);

  // Creates the pair's folder, without which the settings file could not be written. Giving
  // English a locale below provides a voice for the solution as well.
  ASSERT_TRUE(EnsurePairFolders(state.Languages, english, german));
  ASSERT_TRUE(SaveTrainingSettings({.SpeakQuestion = true, .SpeakSolution = true},
                                   TrainingSettingsPath(state.Languages, english, german)));
  english.Locale = "en";
  auto window = Shown();
  const std::string question = window->Session().CurrentQuestion().QuestionText;
  EXPECT_EQ(speaker.Said, (std::vector<SaidText>{{question, "Anna"}}));
  // Typing goes on while the question is said, and F4 in the answer field says it again.
  AnswerTextEdit* field = window->Sides[0].Answer;
  // F4 falls between "wr" and "ong". The field must end up with "wrong", so the key neither
  // inserts a character nor takes the focus away.
  QTest::keyClicks(field, "wr");
  QTest::keyClick(field, Qt::Key_F4);
  QTest::keyClicks(field, "ong");
  EXPECT_EQ(field->toPlainText(), "wrong");
  // One text comes from the question's appearance and one from F4. Taking them empties the record,
  // so the solution stands alone in the next check.
  EXPECT_EQ(speaker.TakeTexts(), (std::vector<std::string>{question, question}));
  // The expected answer is noted while the question still stands, because Enter goes on to the
  // solution.
  const std::string solution = Expected(*window);
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_EQ(window->CurrentPage(), TestWindow::kSolutionPage);
  EXPECT_EQ(speaker.Said, (std::vector<SaidText>{{solution, "Alan"}}));
  window->done(QDialog::Rejected);
  // Closing the window while the solution is being said has to stop the voice as well.
  EXPECT_FALSE(speaker.Speaking());
}

TEST_F(TestWindowTest, ATypedTestShowsTheSolutionOfAWrongAnswerAndEndsWithTheSummary) {
  auto window = Shown();
  EXPECT_TRUE(window->SaveButton->isEnabled());
  // The answer stands on the language-1 side, the question on the other.
  EXPECT_TRUE(window->Sides[0].Ok->isVisible());
  EXPECT_FALSE(window->Sides[1].Ok->isVisible());
  // Dropping the first letter of "w2" leaves "2", which makes the question "Wort2".
  EXPECT_EQ(window->Sides[1].Question->Text(), "Wort" + QString::fromStdString(Expected(*window)).mid(1));

  // Two blanks at the end don't make an answer wrong.
  Answer(*window, QString::fromStdString(Expected(*window)) + "  ");
  EXPECT_EQ(window->CurrentPage(), TestWindow::kQuestionPage);
  // Kept for later: the same entry must be asked again, listed on the summary and saved.
  const std::string wrongOne = Expected(*window);
  Answer(*window, "wrong");
  ASSERT_EQ(window->CurrentPage(), TestWindow::kSolutionPage);
  EXPECT_EQ(window->YourAnswer->text(), "wrong");
  EXPECT_EQ(window->Sides[0].Solution->text(), QString::fromStdString(wrongOne));
  EXPECT_EQ(window->Sides[0].SolutionFrame->frameShape(), QFrame::Box);  // the answer side is marked
  EXPECT_EQ(window->Sides[1].SolutionFrame->frameShape(), QFrame::Panel);
  QTest::keyClick(window->SolutionOkButton, Qt::Key_Return);
  Answer(*window, QString::fromStdString(Expected(*window)));
  // The wrong one is asked again after the last question, right this time.
  ASSERT_EQ(window->CurrentPage(), TestWindow::kQuestionPage);
  EXPECT_TRUE(window->Session().Repeating());
  EXPECT_EQ(Expected(*window), wrongOne);
  Answer(*window, QString::fromStdString(wrongOne));

  ASSERT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);
  // The percentages follow the system's decimal sign, so the expected text is built with it and
  // not with a fixed point.
  const QString decimal = QLocale::system().decimalPoint();
  // Three first answers, two of them right: 2 / 3 is 66.67% and 1 / 3 is 33.33%. The repeated
  // question is counted on its own line and changes neither share.
  EXPECT_EQ(window->Result->text(), Text(TextId::TestSummaryAnswers) + " 3\n" + Text(TextId::TestSummaryRight) +
                                        " 2 (66" + decimal + "67%)\n" + Text(TextId::TestSummaryWrong) + " 1 (33" +
                                        decimal + "33%)\n" + Text(TextId::TestSummaryRepeated) + " 1");
  // The missed question is listed with the answer given and its solution.
  ASSERT_EQ(window->MissedTable->rowCount(), 1);
  EXPECT_EQ(window->MissedTable->item(0, 0)->text(), "Wort" + QString::fromStdString(wrongOne).mid(1));
  EXPECT_EQ(window->MissedTable->item(0, 1)->text(), "wrong");
  EXPECT_EQ(window->MissedTable->item(0, 2)->text(), QString::fromStdString(wrongOne));
  EXPECT_TRUE(window->TestAgainButton->isVisibleTo(window.get()));
  EXPECT_EQ(window->ResultBar->Maximum(), 3);
  EXPECT_EQ(window->ResultBar->Progress(), 2);
  EXPECT_EQ(window->Notes->text(), Text(TextId::TestSummaryWrongSaved));
  EXPECT_TRUE(window->SaveWrongButton->isEnabled());
  // There is nothing left to quit on the summary, and the window is closed with its own button.
  EXPECT_FALSE(window->QuitButton->isEnabled());
  RefList saved;
  ASSERT_TRUE(ReadRefList(saved, LastWrongPath(state.Languages, english, german)));
  ASSERT_EQ(saved.size(), 1u);
  // The wrong answer "w2" would belong to entry 2, so the number after the first letter is the
  // identifier to expect.
  EXPECT_EQ(saved[0].ID1, std::stoi(wrongOne.substr(1)));

  // Save wrong answers writes the same list where the user says; Escape now closes from the summary.
  files.Answers = {home / "mine.lst"};
  window->SaveWrongButton->click();
  EXPECT_EQ(ReadBytes(home / "mine.lst"), ReadBytes(LastWrongPath(state.Languages, english, german)));
  QTest::keyClick(window->CloseButton, Qt::Key_Escape);
  // Leaving from the summary counts as a completed test, unlike Escape before the first answer,
  // which gives Rejected.
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_TRUE(messages.Errors.empty());
}

TEST_F(TestWindowTest, AWrongAnswerExplainsItselfAndIWasRightCountsItRight) {
  Entry described = MakeEntry(1, {"house"}, {"Haus"});
  described.SetLines(EntryField::Description1, {"a building"});
  // E4 is ä in the Western code page in which German text is stored here, while the window must
  // show the Unicode letter.
  described.SetLines(EntryField::Description2, {"ein Geb\xE4ude"});
  WriteTableHere("words.dat", {described});
  // The table has shrunk from three entries to one, so it is counted and opened again.
  Open();
  auto window = Shown();
  EXPECT_EQ(window->Sides[1].Description->text(), QString::fromUtf8("ein Gebäude"));
  // Only the capital H differs from "house", so the answer is wrong and the reason given must be
  // the case.
  Answer(*window, "House");
  ASSERT_EQ(window->CurrentPage(), TestWindow::kSolutionPage);
  // The closest spelling with the changed letter marked, and the reason in words; both descriptions.
  EXPECT_TRUE(window->Explanation->text().contains("underline\">h</span>ouse"))
      << window->Explanation->text().toStdString();
  EXPECT_TRUE(window->Explanation->text().contains(Text(TextId::TestReasonCase).toHtmlEscaped()));
  EXPECT_EQ(window->Sides[0].SolutionDescription->text(), "a building");
  EXPECT_EQ(window->Sides[1].SolutionDescription->text(), QString::fromUtf8("ein Gebäude"));

  EXPECT_TRUE(Recorded().empty()) << "a wrong answer waits for a claim while its solution shows";
  // Ctrl+R claims the answer as right. The button is then locked, so one answer can't be claimed
  // twice.
  QTest::keyClick(window->SolutionOkButton, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(window->ClaimLabel->text(), Text(TextId::TestClaimedRight));
  EXPECT_FALSE(window->IWasRightButton->isEnabled());
  // The claim moves the answer from the wrong count to the right one and does not add another.
  EXPECT_EQ(window->Session().RightCount(), 1);
  EXPECT_EQ(window->Session().WrongCount(), 0);
  QTest::keyClick(window->SolutionOkButton, Qt::Key_Return);
  // Counted right, nothing is asked again and no wrong answer is saved.
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);
  EXPECT_EQ(window->MissedTable->rowCount(), 0);
  EXPECT_FALSE(fs::exists(LastWrongPath(state.Languages, english, german)));
  // A single entry with the claim as its verdict: the log never received the wrong verdict that
  // the claim replaced.
  EXPECT_EQ(Recorded(), (std::vector<std::pair<std::int32_t, VerdictKind>>{{1, VerdictKind::ClaimedRight}}));
}

TEST_F(TestWindowTest, AHintGivesTheNextLetterAndItsEntryComesBack) {
  WriteTableHere("words.dat", {MakeEntry(1, {"house"}, {"Haus"})});
  Open();
  FakeSpeaker speaker;
  state.Voices.SetSpeaker(&speaker);
  german.Locale = "de-DE";
  ASSERT_TRUE(EnsurePairFolders(state.Languages, english, german));
  ASSERT_TRUE(SaveTrainingSettings({.SpeakQuestion = true}, TrainingSettingsPath(state.Languages, english, german)));
  auto window = Shown();
  EXPECT_EQ(speaker.TakeTexts(), std::vector<std::string>{"Haus"});
  AnswerTextEdit* field = window->Sides[0].Answer;
  // The x is wrong after the right beginning "h". The hint keeps that beginning, drops the rest
  // and adds the next letter, which gives "ho"; the button then adds the "u".
  QTest::keyClicks(field, "hx");
  QTest::keyClick(field, Qt::Key_F2);
  EXPECT_EQ(field->Bytes(), "ho");
  window->HintButton->click();
  EXPECT_EQ(field->Bytes(), "hou");
  QTest::keyClicks(field, "se");
  QTest::keyClick(field, Qt::Key_Return);
  // Right, and marked so, but asked again.
  EXPECT_EQ(window->Session().RightCount(), 1);
  // A hinted answer counts as right, yet its entry is put up for repetition. It is the only entry,
  // so it comes back at once.
  EXPECT_TRUE(window->Session().Repeating());
  EXPECT_TRUE(window->FeedbackLabel->text().contains("house"));
  // The mark stays until the next key.
  QTest::keyClicks(field, "h");
  EXPECT_TRUE(window->FeedbackLabel->text().isEmpty());
  // The question asked again is said as the first was.
  EXPECT_EQ(speaker.TakeTexts(), std::vector<std::string>{"Haus"});
  // Removes the "h" typed above. Answer() adds to the field's text, which would otherwise become
  // "hhouse".
  field->clear();
  Answer(*window, "house");
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);
  RefList saved;
  ASSERT_TRUE(ReadRefList(saved, LastWrongPath(state.Languages, english, german)));
  // The entry goes on the list of wrong answers although the session counted it right, because a
  // hint was needed.
  EXPECT_EQ(saved.size(), 1u);
  // Both rounds are recorded, the first with its own verdict for an answer given after a hint.
  EXPECT_EQ(Recorded(), (std::vector<std::pair<std::int32_t, VerdictKind>>{{1, VerdictKind::RightAfterHint},
                                                                           {1, VerdictKind::Right}}));
}

TEST_F(TestWindowTest, TestTheseAgainAsksExactlyTheMissedEntriesAndKeepsTheStoredSettings) {
  // Testing again uses a source of its own for the missed entries. The kind is noted here to show
  // that the stored profile gets its source back.
  const std::uint8_t storedKind = state.Workspace.TestProfile.EntrySource.Kind;
  int askedAgain = 0;
  std::string missed, askedThen;
  // RunTest() blocks until its window closes, so the handler that plays the whole first test is
  // set up beforehand.
  WhenModal([&](QWidget* dialog) {
    auto* first = static_cast<TestWindow*>(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->CurrentPage() == TestWindow::kQuestionPage; }));
    missed = Expected(*first);
    Answer(*first, "wrong");
    QTest::keyClick(first->SolutionOkButton, Qt::Key_Return);
    // Two of the three questions are left after the wrong one. Once both are answered, the
    // repetition begins, which the Escape below interrupts.
    for (int n = 0; n < 2; ++n) Answer(*first, QString::fromStdString(Expected(*first)));
    // Quit while the missed one is asked again; the summary offers to test it again.
    QTest::keyClick(first->Sides[0].Answer, Qt::Key_Escape);
    ASSERT_EQ(first->CurrentPage(), TestWindow::kSummaryPage);
    // The second test runs inside the click on the button that starts it, so its handler must be
    // ready before that click.
    WhenModal([&](QWidget* again) {
      auto* second = static_cast<TestWindow*>(again);
      ASSERT_TRUE(QTest::qWaitFor([&] { return second->CurrentPage() == TestWindow::kQuestionPage; }));
      askedAgain = second->Session().QuestionCount();
      askedThen = Expected(*second);
      Answer(*second, QString::fromStdString(askedThen));
      // Closes the second test from its summary, which lets the click in the first window return.
      second->CloseButton->click();
    });
    first->TestAgainButton->click();
  });
  EXPECT_TRUE(RunTest(state, nullptr, &messages, &files));
  EXPECT_EQ(askedAgain, 1);
  EXPECT_EQ(askedThen, missed);
  EXPECT_EQ(state.Workspace.TestProfile.EntrySource.Kind, storedKind);
}

TEST_F(TestWindowTest, ALongAnswerWrapsInAFieldThatGrows) {
  auto window = Shown();
  window->resize(600, 700);
  AnswerTextEdit* field = window->Sides[0].Answer;
  // Measured while the field is still empty, as the height of a single line.
  const int oneLine = field->height();
  const std::string answer = std::string(60, 'a') + " " + std::string(59, 'b');  // 120 characters
  field->setFocus();
  QTest::keyClicks(field, QString::fromStdString(answer));
  EXPECT_GT(field->height(), oneLine);
  // Wrapping happens in the display only: no line break gets into the answer, although it fills
  // more than one line.
  EXPECT_EQ(field->Bytes(), answer);
  QTest::keyClick(field, Qt::Key_Return);
  // 120 letters that match no solution are judged wrong, which brings up the solution page with
  // the answer in full.
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSolutionPage);
  EXPECT_EQ(window->YourAnswer->text(), QString::fromStdString(answer));
}

TEST_F(TestWindowTest, AbortAsksOnceAnswersWereGivenAndWithoutRepeatsTheSummaryFollows) {
  fs::create_directories(home / "data/German/English");
  // Turns off the repetition of wrong answers for this pair. The file has to be there before
  // Shown(), or the window would start with the default.
  WriteBytes(home / "data/German/English/training.ini", "[Training]\nrepeat_wrong=0\n");
  auto window = Shown();
  Answer(*window, "wrong");
  // No keeps the test running where it was, on the solution page, so the next Enter still leaves
  // that page.
  messages.Answers = {kResultNo};
  window->AbortButton->click();
  ASSERT_EQ(messages.Questions.size(), 1u);
  EXPECT_EQ(messages.Questions[0], Text(TextId::TestAbortQuestion));
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(window->SolutionOkButton, Qt::Key_Return);
  Answer(*window, "wrong");
  QTest::keyClick(window->SolutionOkButton, Qt::Key_Return);
  Answer(*window, "wrong");
  QTest::keyClick(window->SolutionOkButton, Qt::Key_Return);
  // All three answers were wrong, and still the summary follows the third directly.
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);  // nothing asked again

  window = Shown();
  Answer(*window, "wrong");
  messages.Answers = {kResultYes};
  window->AbortButton->click();
  EXPECT_EQ(window->result(), kTestAborted);
}

TEST_F(TestWindowTest, EscapeQuitsToTheSummaryAndQuittingBeforeAnyAnswerSavesNothing) {
  auto window = Shown();
  QTest::keyClick(window->Sides[0].Answer, Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  // With no answer there is no result to show, so Escape closes the window at once and writes no
  // list.
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_FALSE(fs::exists(LastWrongPath(state.Languages, english, german)));

  window = Shown();
  // One answer is enough for Escape to lead to the summary instead of closing the window.
  Answer(*window, QString::fromStdString(Expected(*window)));
  QTest::keyClick(window->Sides[0].Answer, Qt::Key_Escape);
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);

  window = Shown();
  window->AbortButton->click();
  // Abort has a result of its own, so a caller can tell it from Escape, which gives Rejected at
  // the same point.
  EXPECT_EQ(window->result(), kTestAborted);
}

TEST_F(TestWindowTest, OfferedAnswersAreNumberedAndShownLiterally) {
  Entries entries;
  // Nine alternatives and the right answer make ten offers, for which the table needs at least ten
  // entries. The ampersand and the tag would vanish from the text if a label took them for a
  // shortcut or for markup.
  for (int n = 1; n <= 12; ++n)
    entries.push_back(MakeEntry(n, {"x" + std::to_string(n)}, {"a&b <i>" + std::to_string(n)}));
  WriteTableHere("words.dat", entries);
  TestProfile& profile = state.Workspace.TestProfile;
  profile.TypeAnswers = false;
  profile.MultipleChoice = true;
  profile.AlternativeCount = 9;
  profile.AskFor = 1;  // answers in German, on the right
  Open();
  auto window = Shown();
  const QList<QAbstractButton*> offered = Offered(*window, 1);
  ASSERT_EQ(offered.size(), 10);
  EXPECT_EQ(offered[0]->text(), "&1: ");
  EXPECT_EQ(offered[8]->text(), "&9: ");
  // The tenth offer is numbered 10, but its shortcut is the digit 0, so the ampersand stands
  // before the second digit.
  EXPECT_EQ(offered[9]->text(), "1&0: ");
  const auto labels = window->Sides[1].Choices->findChildren<QLabel*>();
  // The text stands in a label of its own beside the button, which holds only the number. This is
  // why the entry's ampersand can't become a shortcut.
  ASSERT_EQ(labels.size(), 10);
  EXPECT_TRUE(labels[0]->text().startsWith("a&b <i>"));
  EXPECT_EQ(labels[0]->textFormat(), Qt::PlainText);

  // Enter before a choice only says to choose.
  QTest::keyClick(offered[0], Qt::Key_Return);
  // Enter without a choice is not judged, so the question stays open and nothing is counted.
  EXPECT_EQ(window->Session().AnsweredCount(), 0);
  EXPECT_EQ(window->FeedbackLabel->text(), Text(TextId::TestChooseFirst));

  // In a small window the tenth is reached by its key, which scrolls to it.
  window->resize(500, 260);
  QScrollBar* scroll = window->Sides[1].ChoicesArea->verticalScrollBar();
  // The layout follows the resize only after events have run, so the test waits until there is a
  // range to scroll.
  ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->maximum() > 0; }));
  QTest::keyClick(offered[0], Qt::Key_0);
  EXPECT_TRUE(offered[9]->isChecked());
  EXPECT_GT(scroll->value(), 0);

  // The key 0 picks the tenth; the right one is wherever the session put it.
  const int right = window->Session().CurrentQuestion().RightSlot;
  // Slots count from 0 and keys from 1: slot 4 is chosen with the key 5, and slot 9 with the key
  // 0.
  QTest::keyClick(offered[0], right == 9 ? Qt::Key_0 : static_cast<Qt::Key>(Qt::Key_1 + right));
  EXPECT_TRUE(offered[right]->isChecked());
  // Enter judges the offer chosen last, so the tenth, picked for the scrolling check, does not
  // count as an answer.
  QTest::keyClick(offered[right], Qt::Key_Return);
  EXPECT_EQ(window->Session().RightCount(), 1);
  // The next question starts at its first offered answer.
  EXPECT_EQ(scroll->value(), 0);
}

TEST_F(TestWindowTest, CtrlAndShiftInTheAnswerFieldOpenTheCharacterMap) {
  int opened = 0;
  // Takes the place of the character map dialog: it checks that the language of the answer side is
  // passed on, counts the calls and returns é as the chosen character.
  auto window = Shown([&opened](const Language& language, char32_t, QWidget*) {
    EXPECT_EQ(language.Name, "English");
    ++opened;
    return U'\u00E9';
  });
  AnswerTextEdit* field = window->Sides[0].Answer;
  // Ctrl and Shift are pressed and released with no other key between them. The map must open once
  // for the whole sequence, not once for each release.
  QTest::keyPress(field, Qt::Key_Control);
  QTest::keyPress(field, Qt::Key_Shift, Qt::ControlModifier);
  QTest::keyRelease(field, Qt::Key_Shift, Qt::ControlModifier);
  QTest::keyRelease(field, Qt::Key_Control);
  EXPECT_EQ(opened, 1);
  // The character returned is U+00E9, and the field gives it back as the single byte that the
  // language's code page has for it.
  EXPECT_EQ(field->Bytes(), "\xE9");
}

TEST_F(TestWindowTest, AFailedSaveOfTheWrongAnswersIsReportedAndTheResultStays) {
  const fs::path lastWrong = LastWrongPath(state.Languages, english, german);
  fs::create_directories(lastWrong);  // a folder where the list should be
  auto window = Shown();
  Answer(*window, "wrong");
  // Escape on a solution page also quits to the summary, which is where the wrong answers are
  // saved and the failure shows.
  QTest::keyClick(window->SolutionOkButton, Qt::Key_Escape);
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);
  ASSERT_EQ(messages.Errors.size(), 1u);
  EXPECT_EQ(messages.Errors[0],
            Text(TextId::ErrorEntriesNotSaved) + "\r\n(" + QString::fromStdString(lastWrong.string()) + ")");
  EXPECT_TRUE(window->isVisible());
}

TEST_F(TestWindowTest, ASourceWithoutQuestionsClosesTheWindowAndSaysWhy) {
  // Without a text on side 2 there is no question to ask for this entry.
  WriteTableHere("words.dat", {MakeEntry(1, {"one-sided"}, {})});
  Open();
  // No handler is needed: the window closes by itself, and RunTest() returns false after giving
  // the reason.
  EXPECT_FALSE(RunTest(state, nullptr, &messages, &files));
  ASSERT_EQ(messages.Informations.size(), 1u);
  EXPECT_EQ(messages.Informations[0], Text(TextId::InfoNoQuestion));
}

TEST_F(TestWindowTest, AReviewAsksWhatIsDueFirstAndRecordsEveryJudgedAnswer) {
  fs::create_directories(home / "data/German/English");
  // Without repetition the wrong w1 is not asked again, so each entry is asked exactly once and
  // the order below is complete.
  WriteBytes(home / "data/German/English/training.ini", "[Training]\nrepeat_wrong=0\n");
  const ReviewPair pair = ReviewPair::Of(english, german);
  ReviewLog log(home / ReviewLog::kFileName, ReviewLog::Access::Write);
  ReviewAnswer before;
  // These identifiers have to match those of entry 2 in the table. Otherwise its review would not
  // be found, and w2 would count as new instead of due.
  before.Entry = {2, 7, -2};
  // Side 1 stands for German questions with English answers, the same direction that the window
  // records further down.
  before.Side = 1;
  // The time and the day number both stand for day 100 of the calendar, so the review has been due
  // for a very long time.
  before.Time = UtcTime(std::chrono::days(100));
  before.Day = 100;
  ASSERT_TRUE(log.Record(pair, before));
  TestProfile& profile = state.Workspace.TestProfile;
  // The kind of source changes after the constructor opened it, so Open() has to count and open it
  // again.
  profile.EntrySource.SetKind(source_kind::kDueForReview);
  Open();

  auto window = Shown();
  EXPECT_EQ(Expected(*window), "w2");  // due long ago; then the new ones in table order
  Answer(*window, "w2");
  EXPECT_EQ(Expected(*window), "w1");
  Answer(*window, "wrong");
  QTest::keyClick(window->SolutionOkButton, Qt::Key_Return);
  EXPECT_EQ(Expected(*window), "w3");
  window->Sides[0].Answer->setFocus();
  QTest::keyClicks(window->Sides[0].Answer, "w3");
  QTest::keyClick(window->Sides[0].Answer, Qt::Key_Return);
  ASSERT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);

  std::vector<std::pair<std::int32_t, VerdictKind>> recorded;
  ASSERT_TRUE(log.ForEachReview(&pair, [&](const LoggedReview& r) {
    EXPECT_EQ(r.Answer.Side, 1);
    EXPECT_EQ(r.Answer.Mode, AnswerMode::Typed);
    recorded.emplace_back(r.Answer.Entry.ID1, r.Answer.Verdict);
  }));
  // The first row is the answer recorded by hand above, whose verdict was left at its default of
  // Right. The other three come from the window, in the order asked.
  EXPECT_EQ(recorded,
            (std::vector<std::pair<std::int32_t, VerdictKind>>{
                {2, VerdictKind::Right}, {2, VerdictKind::Right}, {1, VerdictKind::Wrong}, {3, VerdictKind::Right}}));
  EXPECT_TRUE(messages.Errors.empty());
}

TEST_F(TestWindowTest, AReviewLogThatCantBeWrittenIsReportedOnceAndTheTestGoesOn) {
  // The log can't be opened where a folder stands, so recording fails for each answer given.
  fs::create_directories(home / ReviewLog::kFileName);  // a folder where the database should be
  auto window = Shown();
  Answer(*window, QString::fromStdString(Expected(*window)));
  Answer(*window, QString::fromStdString(Expected(*window)));
  // Two answers have been judged by now, but only the first failure is reported.
  ASSERT_EQ(messages.Errors.size(), 1u);
  EXPECT_TRUE(messages.Errors[0].startsWith(Text(TextId::ErrorReviewLog) + "\n"));
  Answer(*window, QString::fromStdString(Expected(*window)));
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);
  // The results are counted in the session and do not depend on the log.
  EXPECT_EQ(window->Session().RightCount(), 3);
  EXPECT_EQ(messages.Errors.size(), 1u);
}

// Arabic answers to Japanese questions, both languages Unicode with their locales.
class ScriptsTestWindowTest : public TestWindowTest {
 protected:
  ScriptsTestWindowTest() {
    // Both languages switch to Unicode before the table is written, because the entries below are
    // given as UTF-8 bytes.
    for (Language* lang : {&english, &german}) lang->ConvertToUnicode();
    english.Locale = "ar";
    german.Locale = "ja";
    // Takes away the table of the base fixture, so that the source holds only the two entries in
    // these scripts.
    fs::remove(Folder(english, german) / "words.dat");
    WriteTableHere("scripts.dat", {MakeEntry(1, {"\xD8\xA3\xD8\xA8"}, {"\xE7\x88\xB6"}),                    // أب, 父
                                   MakeEntry(2, {"\xD9\x83\xD8\xAA\xD8\xA7\xD8\xA8"}, {"\xE6\x9C\xAC"})});  // كتاب, 本
    // The base constructor has already opened the source with words.dat, so it is counted and
    // opened again for the new table.
    Open();
  }
  // Types text as an input method of its script does, in one go.
  static void TypeAnswer(TestWindow& window, const QString& text) {
    AnswerTextEdit* field = window.Sides[0].Answer;
    field->setFocus();
    // The event has no key code and carries the whole text at once. This way letters that no
    // simulated key stands for reach the field.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(field, &typed);
    QTest::keyClick(field, Qt::Key_Return);
  }
};

TEST_F(ScriptsTestWindowTest, EachPanelShowsItsScriptInItsDirectionAndAnAnswerIsJudgedInItsComposedForm) {
  auto window = Shown();
  EXPECT_EQ(window->Sides[0].Panel->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(window->Sides[0].Answer->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(window->Sides[1].Panel->layoutDirection(), Qt::LeftToRight);
  EXPECT_EQ(window->Sides[0].Answer->font().families().size(), 1) << "Arabic takes no Han face";
  EXPECT_TRUE(window->Sides[1].Panel->font().families().contains("Noto Sans CJK JP"));
  const Question& first = window->Session().CurrentQuestion();
  // The question is taken from side 2 of whichever entry comes first, since the test doesn't rely
  // on their order.
  EXPECT_EQ(window->Sides[1].Question->Text().toStdString(), first.Entry->Expression2(0));

  // Alif with hamza above typed as alif and a combining hamza is the same letter.
  const QString expected = QString::fromStdString(Expected(*window));
  // The decomposed form of أب has three characters: alif, the combining hamza U+0654 and beh. كتاب
  // has nothing to decompose and is typed unchanged, so either entry may come first.
  TypeAnswer(*window, expected.normalized(QString::NormalizationForm_D));
  EXPECT_EQ(window->Session().RightCount(), 1);
  ASSERT_EQ(window->CurrentPage(), TestWindow::kQuestionPage);

  // A word that is the answer of neither entry, so it is wrong whichever question is up.
  const QString wrong = QString::fromUtf8("\xD9\x82\xD9\x84\xD9\x85");  // قلم
  const QString solution = QString::fromStdString(Expected(*window));
  TypeAnswer(*window, wrong);
  ASSERT_EQ(window->CurrentPage(), TestWindow::kSolutionPage);
  EXPECT_EQ(window->YourAnswer->text(), wrong);
  EXPECT_EQ(window->YourAnswer->layoutDirection(), Qt::RightToLeft);
  // It runs from right to left, but is drawn at the left, beside its caption.
  EXPECT_TRUE(QStyle::visualAlignment(Qt::RightToLeft, window->YourAnswer->alignment()) & Qt::AlignLeft);
  EXPECT_EQ(window->Sides[0].Solution->text(), solution);
  EXPECT_EQ(window->Sides[0].SolutionFrame->layoutDirection(), Qt::RightToLeft);
  EXPECT_EQ(window->Sides[1].Solution->text().toStdString(), window->Session().CurrentQuestion().Entry->Expression2(0));
}

// Both Arabic answers end in beh: typed without it, the solution page underlines that whole letter.
TEST_F(ScriptsTestWindowTest, TheSolutionMarksWholeCharactersOfAUnicodeAnswer) {
  auto window = Shown();
  const QString expected = QString::fromStdString(Expected(*window));
  // Drops the final beh, so أب is typed as أ and كتاب as كتا. One letter is missing in either
  // case, and it is the same one.
  TypeAnswer(*window, expected.chopped(1));
  ASSERT_EQ(window->CurrentPage(), TestWindow::kSolutionPage);
  const QString html = window->Explanation->text();
  EXPECT_TRUE(html.contains(QString::fromUtf8("underline\">\u0628</span>"))) << html.toStdString();
  // Beh takes two bytes in UTF-8, D8 A8. A mark placed between them would leave two broken halves,
  // which decode to the replacement character U+FFFD.
  EXPECT_FALSE(html.contains(QChar(0xFFFD))) << html.toStdString();
}

}  // namespace
}  // namespace nalo::test
