// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test on the whole screen: it loads the questions of the pair's test profile, asks them one by one in the
// two languages' panels, shows the solution after a wrong answer, and ends with the summary. A thin face over
// TestSession, which holds every rule.

#include <QElapsedTimer>
#include <QPalette>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/training/TestSession.h"
#include "gui/dialogs/DialogBase.h"
#include "gui/entries/EntryEditor.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;
class QTimer;

namespace nalo {

class FileChooser;
class ScoreBar;
class AnswerTextEdit;
class MessageService;
class ProgramState;
class ShowTextView;
class TestSpeech;
class ReviewRecorder;

// The result of a test that the Abort button ended: nothing is saved.
inline constexpr int kTestAborted = 3;
// The result of a summary closed with "Test these again": the missed entries are to be tested once more.
inline constexpr int kTestAgain = 4;

class TestWindow : public DialogBase {
  Q_OBJECT

 public:
  enum Page { kPreparationPage, kQuestionPage, kSolutionPage, kSummaryPage, kSearchPage };

  // A test with the settings of profile (the pair's test profile unless given), whose entry source is counted
  // and open. The pair's training settings say whether wrong answers are asked again.
  TestWindow(ProgramState& state, MessageService& messages, FileChooser& files, CharacterPicker characterMap,
             QWidget* parent = nullptr, const TestProfile* profile = nullptr);
  ~TestWindow() override;

  TestSession& Session() { return *session_; }
  // The loading found no question, so the window closed without asking anything.
  bool FoundNoQuestion() const { return noQuestion_; }
  Page CurrentPage() const;

  // The controls of one language on the question page, and its part of the solution page.
  struct LanguagePanel {
    QWidget* Panel;
    QLabel* Title;
    ShowTextView* Question;  // scaled to the space it has
    QLabel* Description;
    AnswerTextEdit* Answer;  // wraps and grows with a long answer
    QWidget* Choices;        // the offered answers, a tick box or radio button and a label for each
    QScrollArea* ChoicesArea;
    QPushButton* Ok;
    QLabel* SolutionTitle;
    QLabel* Solution;
    QLabel* SolutionDescription;
    QScrollArea* SolutionFrame;
  };
  std::array<LanguagePanel, 2> Sides{};  // language 1, language 2

  QStackedWidget* Pages;
  QLabel* WhereLabel;     // question n of m
  QLabel* ScoreLabel;     // right and wrong so far
  QLabel* FeedbackLabel;  // the mark of the last answer, until the next key
  QPushButton* HintButton;
  QLabel* ProgressLabel;
  QProgressBar* ProgressBar;
  QLabel* SolutionTitle;
  QLabel* YourAnswerTitle;
  QLabel* YourAnswer;
  QLabel* Explanation;  // the closest right answer with its differences marked, and the reason in words
  QLabel* ClaimLabel;
  QPushButton* IWasRightButton;
  QPushButton* SolutionOkButton;
  QLabel* ResultTitle;
  QLabel* Result;
  ScoreBar* ResultBar;
  QLabel* Notes;
  QLabel* MissedTitle;
  QTableWidget* MissedTable;
  QPushButton* TestAgainButton;
  QPushButton* SaveWrongButton;
  QPushButton* CloseButton;
  QLabel* SearchStatus;
  QProgressBar* FileBar;
  QProgressBar* EntryBar;
  QPushButton* QuitButton;
  QPushButton* AbortButton;
  QPushButton* SaveButton;
  QPushButton* SpeakButton;  // and F4: says the question again

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CreatePages();
  QWidget* CreateQuestionPage();
  QWidget* CreateSolutionPage();
  QWidget* CreateSummaryPage();
  void FillWidgets();
  void LoadQuestions();
  bool ShowLoadProgress(const LoadProgress& progress);
  // Runs work on an answer or a question; after half a second its progress shows on the search page.
  void Work(const std::function<void(const SearchProgressCallback& progress)>& work);
  bool ShowWorkProgress(const SearchProgress& progress);
  void ShowQuestion();
  void FillChoicePanel(QWidget* panel, const Question& q);
  std::vector<bool> Ticks(const QWidget* panel) const;
  void CheckAnswer();
  // Records an answer to the current question in the review log, with the kind and the answer time that the
  // session judged; a log that can't be written is reported the first time.
  void RecordAnswer(const AnswerResult& result);
  // Records the wrong answer whose solution is shown, once the learner leaves it: as wrong, or as claimed right.
  void RecordWrongAnswer();
  void NextQuestion();
  void ShowSolution(const AnswerResult& result);
  void ShowExplanation(const AnswerResult& result);
  // The mark of a right answer on the next question, in words and colour.
  void MarkRight(const AnswerResult& result);
  void ShowFeedback(const QString& text, QPalette::ColorRole role);
  void ShowWhere();
  void ShowHint();
  void ClaimRight();
  void AskToAbort();
  void ShowSummary();
  void FillMissedTable();
  void AddNote(const QString& text);
  void SaveWrongAnswers(const std::filesystem::path& path);
  void ShowListNotSaved(const std::filesystem::path& path);
  void SaveWrongAnswersAs();
  void SaveAskedEntries();
  void SayQuestion();
  void ShowPage(Page page, QPushButton* defaultButton);
  void OpenCharacterMap(int side);
  // Lets the window answer the user now and then while the engine works.
  void KeepAlive();
  // The engine's work ahead (TestSession::PrepareAhead) goes on a slice at a time while the window waits for
  // the user, until nothing is left to do.
  void ContinuePreparing();
  void PrepareSlice();
  bool EventsDue() const;
  LanguagePanel& AnswerPanel();
  const TextRules& RulesOfSide(int side) const;

  ProgramState& state_;
  MessageService& messages_;
  FileChooser& files_;
  CharacterPicker characterMap_;
  std::unique_ptr<TestSession> session_;
  std::unique_ptr<TestSpeech> speech_;
  std::unique_ptr<ReviewRecorder> recorder_;
  bool loadingStarted_ = false;
  bool finished_ = false;
  bool working_ = false;
  bool workShown_ = false;
  bool noQuestion_ = false;
  bool prepared_ = false;
  QTimer* prepareTimer_;
  LoadPhase shownPhase_ = LoadPhase::Done;
  QElapsedTimer sinceEvents_;
  QElapsedTimer workTime_;
  std::optional<AnswerResult> unrecorded_;  // a wrong answer whose solution is shown
};

// Runs the test full screen on the screen of parent, and again on the missed entries as long as the summary
// asks for that (with the same settings, without changing the stored ones). Closed from its summary the pair's
// workspace is saved, otherwise read again; answers whether the summary closed it.
bool RunTest(ProgramState& state, QWidget* parent, MessageService* messages = nullptr, FileChooser* files = nullptr,
             CharacterPicker characterMap = {});

}  // namespace nalo
