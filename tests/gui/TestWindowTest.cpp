#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "../core/PairFixture.h"
#include "GuiTestUtil.h"
#include "core/data/EntryListFile.h"
#include "core/data/PairFolders.h"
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

class TestWindowTest : public PairFixture {
 protected:
  TestWindowTest() {
    // German questions, English answers: "w<n>" answers "Wort<n>".
    Entries entries;
    for (int n = 1; n <= 3; ++n)
      entries.push_back(MakeEntry(n, {"w" + std::to_string(n)}, {"Wort" + std::to_string(n)}));
    WriteTableHere("words.dat", entries);
    TestProfile& profile = state.Workspace.TestProfile;
    profile.AskFor = 0;
    Open();
  }
  void Open() {
    TestProfile& profile = state.Workspace.TestProfile;
    profile.EntrySource.CountEntries();
    profile.EntrySource.OpenSource();
  }
  // The window shown, its questions loaded.
  std::unique_ptr<TestWindow> Shown(CharacterPicker characterMap = {}) {
    auto window = std::make_unique<TestWindow>(state, messages, files, std::move(characterMap));
    window->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->CurrentPage() == TestWindow::kQuestionPage; }));
    return window;
  }
  static std::string Expected(const TestWindow& window) {
    const Question& q = const_cast<TestWindow&>(window).Session().CurrentQuestion();
    return q.Entry->Expression1(0);
  }
  static void Answer(TestWindow& window, const QString& text) {
    AnswerTextEdit* field = window.Sides[0].Answer;
    field->setFocus();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
  }
  QString Text(TextId id) const { return UiText(state.Interface, id); }
  static QList<QAbstractButton*> Offered(const TestWindow& window, int side) {
    return window.Sides[static_cast<std::size_t>(side)].Choices->findChildren<QAbstractButton*>(
        Qt::FindDirectChildrenOnly);
  }

  ScriptedMessages messages;
  ScriptedFiles files;
};

TEST_F(TestWindowTest, ATypedTestShowsTheSolutionOfAWrongAnswerAndEndsWithTheSummary) {
  auto window = Shown();
  EXPECT_TRUE(window->SaveButton->isEnabled());
  // The answer stands on the language-1 side, the question on the other.
  EXPECT_TRUE(window->Sides[0].Ok->isVisible());
  EXPECT_FALSE(window->Sides[1].Ok->isVisible());
  EXPECT_EQ(window->Sides[1].Question->Text(), "Wort" + QString::fromStdString(Expected(*window)).mid(1));

  Answer(*window, QString::fromStdString(Expected(*window)) + "  ");
  EXPECT_EQ(window->CurrentPage(), TestWindow::kQuestionPage);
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
  const QString decimal = QLocale::system().decimalPoint();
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
  EXPECT_FALSE(window->QuitButton->isEnabled());
  RefList saved;
  ASSERT_TRUE(ReadRefList(saved, LastWrongPath(state.Languages, english, german)));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].ID1, std::stoi(wrongOne.substr(1)));

  // Save wrong answers writes the same list where the user says; Escape now closes from the summary.
  files.Answers = {home / "mine.lst"};
  window->SaveWrongButton->click();
  EXPECT_EQ(ReadBytes(home / "mine.lst"), ReadBytes(LastWrongPath(state.Languages, english, german)));
  QTest::keyClick(window->CloseButton, Qt::Key_Escape);
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_TRUE(messages.Errors.empty());
}

TEST_F(TestWindowTest, AWrongAnswerExplainsItselfAndIWasRightCountsItRight) {
  Entry described = MakeEntry(1, {"house"}, {"Haus"});
  described.SetLines(EntryField::Description1, {"a building"});
  described.SetLines(EntryField::Description2, {"ein Geb\xE4ude"});
  WriteTableHere("words.dat", {described});
  Open();
  auto window = Shown();
  EXPECT_EQ(window->Sides[1].Description->text(), QString::fromUtf8("ein Gebäude"));
  Answer(*window, "House");
  ASSERT_EQ(window->CurrentPage(), TestWindow::kSolutionPage);
  // The closest spelling with the changed letter marked, and the reason in words; both descriptions.
  EXPECT_TRUE(window->Explanation->text().contains("underline\">h</span>ouse"))
      << window->Explanation->text().toStdString();
  EXPECT_TRUE(window->Explanation->text().contains(Text(TextId::TestReasonCase).toHtmlEscaped()));
  EXPECT_EQ(window->Sides[0].SolutionDescription->text(), "a building");
  EXPECT_EQ(window->Sides[1].SolutionDescription->text(), QString::fromUtf8("ein Gebäude"));

  QTest::keyClick(window->SolutionOkButton, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(window->ClaimLabel->text(), Text(TextId::TestClaimedRight));
  EXPECT_FALSE(window->IWasRightButton->isEnabled());
  EXPECT_EQ(window->Session().RightCount(), 1);
  EXPECT_EQ(window->Session().WrongCount(), 0);
  QTest::keyClick(window->SolutionOkButton, Qt::Key_Return);
  // Counted right, nothing is asked again and no wrong answer is saved.
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);
  EXPECT_EQ(window->MissedTable->rowCount(), 0);
  EXPECT_FALSE(fs::exists(LastWrongPath(state.Languages, english, german)));
}

TEST_F(TestWindowTest, AHintGivesTheNextLetterAndItsEntryComesBack) {
  WriteTableHere("words.dat", {MakeEntry(1, {"house"}, {"Haus"})});
  Open();
  auto window = Shown();
  AnswerTextEdit* field = window->Sides[0].Answer;
  QTest::keyClicks(field, "hx");
  QTest::keyClick(field, Qt::Key_F2);
  EXPECT_EQ(field->Bytes(), "ho");
  window->HintButton->click();
  EXPECT_EQ(field->Bytes(), "hou");
  QTest::keyClicks(field, "se");
  QTest::keyClick(field, Qt::Key_Return);
  // Right, and marked so, but asked again.
  EXPECT_EQ(window->Session().RightCount(), 1);
  EXPECT_TRUE(window->Session().Repeating());
  EXPECT_TRUE(window->FeedbackLabel->text().contains("house"));
  // The mark stays until the next key.
  QTest::keyClicks(field, "h");
  EXPECT_TRUE(window->FeedbackLabel->text().isEmpty());
  field->clear();
  Answer(*window, "house");
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);
  RefList saved;
  ASSERT_TRUE(ReadRefList(saved, LastWrongPath(state.Languages, english, german)));
  EXPECT_EQ(saved.size(), 1u);
}

TEST_F(TestWindowTest, TestTheseAgainAsksExactlyTheMissedEntriesAndKeepsTheStoredSettings) {
  const std::uint8_t storedKind = state.Workspace.TestProfile.EntrySource.Kind;
  int askedAgain = 0;
  std::string missed, askedThen;
  WhenModal([&](QWidget* dialog) {
    auto* first = static_cast<TestWindow*>(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->CurrentPage() == TestWindow::kQuestionPage; }));
    missed = Expected(*first);
    Answer(*first, "wrong");
    QTest::keyClick(first->SolutionOkButton, Qt::Key_Return);
    for (int n = 0; n < 2; ++n) Answer(*first, QString::fromStdString(Expected(*first)));
    // Quit while the missed one is asked again; the summary offers to test it again.
    QTest::keyClick(first->Sides[0].Answer, Qt::Key_Escape);
    ASSERT_EQ(first->CurrentPage(), TestWindow::kSummaryPage);
    WhenModal([&](QWidget* again) {
      auto* second = static_cast<TestWindow*>(again);
      ASSERT_TRUE(QTest::qWaitFor([&] { return second->CurrentPage() == TestWindow::kQuestionPage; }));
      askedAgain = second->Session().QuestionCount();
      askedThen = Expected(*second);
      Answer(*second, QString::fromStdString(askedThen));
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
  const int oneLine = field->height();
  const std::string answer = std::string(60, 'a') + " " + std::string(59, 'b');  // 120 characters
  field->setFocus();
  QTest::keyClicks(field, QString::fromStdString(answer));
  EXPECT_GT(field->height(), oneLine);
  EXPECT_EQ(field->Bytes(), answer);
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSolutionPage);
  EXPECT_EQ(window->YourAnswer->text(), QString::fromStdString(answer));
}

TEST_F(TestWindowTest, AbortAsksOnceAnswersWereGivenAndWithoutRepeatsTheSummaryFollows) {
  fs::create_directories(home / "data/German/English");
  WriteBytes(home / "data/German/English/training.ini", "[Training]\nrepeat_wrong=0\n");
  auto window = Shown();
  Answer(*window, "wrong");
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
  EXPECT_EQ(window->result(), QDialog::Rejected);
  EXPECT_FALSE(fs::exists(LastWrongPath(state.Languages, english, german)));

  window = Shown();
  Answer(*window, QString::fromStdString(Expected(*window)));
  QTest::keyClick(window->Sides[0].Answer, Qt::Key_Escape);
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);

  window = Shown();
  window->AbortButton->click();
  EXPECT_EQ(window->result(), kTestAborted);
}

TEST_F(TestWindowTest, OfferedAnswersAreNumberedAndShownLiterally) {
  Entries entries;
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
  EXPECT_EQ(offered[9]->text(), "1&0: ");
  const auto labels = window->Sides[1].Choices->findChildren<QLabel*>();
  ASSERT_EQ(labels.size(), 10);
  EXPECT_TRUE(labels[0]->text().startsWith("a&b <i>"));
  EXPECT_EQ(labels[0]->textFormat(), Qt::PlainText);

  // Enter before a choice only says to choose.
  QTest::keyClick(offered[0], Qt::Key_Return);
  EXPECT_EQ(window->Session().AnsweredCount(), 0);
  EXPECT_EQ(window->FeedbackLabel->text(), Text(TextId::TestChooseFirst));

  // In a small window the tenth is reached by its key, which scrolls to it.
  window->resize(500, 260);
  QScrollBar* scroll = window->Sides[1].ChoicesArea->verticalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return scroll->maximum() > 0; }));
  QTest::keyClick(offered[0], Qt::Key_0);
  EXPECT_TRUE(offered[9]->isChecked());
  EXPECT_GT(scroll->value(), 0);

  // The key 0 picks the tenth; the right one is wherever the session put it.
  const int right = window->Session().CurrentQuestion().RightSlot;
  QTest::keyClick(offered[0], right == 9 ? Qt::Key_0 : static_cast<Qt::Key>(Qt::Key_1 + right));
  EXPECT_TRUE(offered[right]->isChecked());
  QTest::keyClick(offered[right], Qt::Key_Return);
  EXPECT_EQ(window->Session().RightCount(), 1);
  // The next question starts at its first offered answer.
  EXPECT_EQ(scroll->value(), 0);
}

TEST_F(TestWindowTest, CtrlAndShiftInTheAnswerFieldOpenTheCharacterMap) {
  int opened = 0;
  auto window = Shown([&opened](const Language& language, QWidget*) {
    EXPECT_EQ(language.Name, "English");
    ++opened;
    return static_cast<unsigned char>(0xE9);  // é
  });
  AnswerTextEdit* field = window->Sides[0].Answer;
  QTest::keyPress(field, Qt::Key_Control);
  QTest::keyPress(field, Qt::Key_Shift, Qt::ControlModifier);
  QTest::keyRelease(field, Qt::Key_Shift, Qt::ControlModifier);
  QTest::keyRelease(field, Qt::Key_Control);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(field->Bytes(), "\xE9");
}

TEST_F(TestWindowTest, AFailedSaveOfTheWrongAnswersIsReportedAndTheResultStays) {
  const fs::path lastWrong = LastWrongPath(state.Languages, english, german);
  fs::create_directories(lastWrong);  // a folder where the list should be
  auto window = Shown();
  Answer(*window, "wrong");
  QTest::keyClick(window->SolutionOkButton, Qt::Key_Escape);
  EXPECT_EQ(window->CurrentPage(), TestWindow::kSummaryPage);
  ASSERT_EQ(messages.Errors.size(), 1u);
  EXPECT_EQ(messages.Errors[0],
            Text(TextId::ErrorEntriesNotSaved) + "\r\n(" + QString::fromStdString(lastWrong.string()) + ")");
  EXPECT_TRUE(window->isVisible());
}

TEST_F(TestWindowTest, ASourceWithoutQuestionsClosesTheWindowAndSaysWhy) {
  WriteTableHere("words.dat", {MakeEntry(1, {"one-sided"}, {})});
  Open();
  EXPECT_FALSE(RunTest(state, nullptr, &messages, &files));
  ASSERT_EQ(messages.Informations.size(), 1u);
  EXPECT_EQ(messages.Informations[0], Text(TextId::InfoNoQuestion));
}

}  // namespace
}  // namespace nalo::test
