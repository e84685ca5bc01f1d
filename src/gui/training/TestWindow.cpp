// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/training/TestWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ProgramState.h"
#include "core/data/PairFolders.h"
#include "core/review/ReviewRecorder.h"
#include "core/speech/TestSpeech.h"
#include "core/training/TrainingSettings.h"
#include "core/view/EntryView.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WaitCursor.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/review/ReviewLogMessage.h"
#include "gui/training/AnswerMarkup.h"
#include "gui/training/AnswerTextEdit.h"
#include "gui/training/PairTrainingSettings.h"
#include "gui/training/ShowTextView.h"
#include "gui/widgets/LanguageTextFields.h"
#include "gui/widgets/MakeNamed.h"
#include "gui/widgets/ScoreBar.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// Runs a test on stacked pages. LoadQuestions fills the session; ShowQuestion, CheckAnswer and
// NextQuestion then take turns, by way of ShowSolution after a wrong answer, until ShowSummary
// ends the round. Long work runs on the window's own thread and lets events in through KeepAlive,
// so handlers can run in the middle of it: working_ keeps them from starting more work, and
// finished_ makes the work stop. A wrong result waits in unrecorded_ while the user may still
// claim it and is recorded when the window moves on. RunTest opens a new window for a repeated
// test.
constexpr int kButtonHeight = 40;
constexpr int kSolutionMargin = 8;
// Loading and searching let the window answer at most this often, in milliseconds.
constexpr int kEventInterval = 30;
// Work on an answer or a question that takes longer than this shows the search page, where Abort works.
constexpr int kWorkShownAfter = 500;
// The marked right or wrong of an offered answer, kept on its button.
constexpr const char* kRightProperty = "right";

// A description's lines, one under the other.
QString DescriptionText(const Entry& entry, int side, const TextRules& rules) {
  QStringList lines;
  for (const std::string_view line : entry.Description(side)) lines << DecodeText(line, rules);
  return lines.join(QChar('\n'));
}

// growth is in points on top of the label's own size: with 2, a label of 9 points becomes a bold
// one of 11.
QLabel* MakeTitle(QWidget* parent, const char* name, int growth) {
  QLabel* label = MakeLabel(parent, name);
  QFont font = label->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + growth);
  label->setFont(font);
  return label;
}

QLabel* MakeWrapped(QWidget* parent, const char* name, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop) {
  QLabel* label = MakeLabel(parent, name);
  label->setWordWrap(true);
  label->setAlignment(alignment);
  return label;
}

QProgressBar* MakeBar(QWidget* parent, const char* name) {
  auto* bar = MakeNamed<QProgressBar>(name, parent);
  bar->setRange(0, 100);
  bar->setValue(0);
  bar->setTextVisible(false);
  bar->setMaximumWidth(640);
  return bar;
}

// A frameless area that scrolls content when it is taller than the area, showing the window's background.
QScrollArea* ScrollingArea(QWidget* parent, QWidget* content) {
  auto* area = new QScrollArea(parent);
  area->setFrameShape(QFrame::NoFrame);
  // The content takes the width of the area, so its labels wrap to it and no horizontal bar is
  // needed.
  area->setWidgetResizable(true);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setWidget(content);
  area->viewport()->setAutoFillBackground(false);
  // setWidget turns this on for the widget it is given, so it is turned off after that call.
  content->setAutoFillBackground(false);
  return area;
}

// The accelerator prefix of offered answer j: "&1: " to "&9: ", then "1&0: ", none after the tenth.
QString ChoicePrefix(std::size_t j) {
  // j counts from 0, so index 9 is the tenth answer and gets the digit 0; keyPressEvent maps the
  // digits in the same way.
  if (j < 9) return QStringLiteral("&%1: ").arg(j + 1);
  if (j == 9) return QStringLiteral("1&0: ");
  return QString();
}

// A click on the text of an offered answer clicks its button.
class ClickForwarder : public QObject {
 public:
  // The label owns the forwarder, so deleting the label at the next question deletes it too.
  ClickForwarder(QLabel* label, QAbstractButton* button) : QObject(label), button_(button) {
    label->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    // The release clicks, as it does on a button. The release of another mouse button is swallowed
    // without a click.
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) button_->click();
    return true;
  }

 private:
  QAbstractButton* button_;
};

}  // namespace

TestWindow::TestWindow(ProgramState& state, MessageService& messages, FileChooser& files, CharacterPicker characterMap,
                       QWidget* parent, const TestProfile* profile)
    : DialogBase(parent),
      state_(state),
      messages_(messages),
      files_(files),
      characterMap_(std::move(characterMap)),
      session_(std::make_unique<TestSession>(state.Sources(), profile ? *profile : state.Workspace.TestProfile)),
      prepareTimer_(new QTimer(this)) {
  // A null profile stands for the workspace's own; RunTest passes another one when the missed
  // questions are tested again.
  const LanguageRegistry& reg = state.Languages;
  const TrainingSettings training = PairTrainingSettings(state);
  session_->SetRepeatWrong(training.RepeatWrong);
  speech_ = std::make_unique<TestSpeech>(state.Voices, *reg.Language1, *reg.Language2, training.SpeakQuestion,
                                         training.SpeakSolution);
  if (state.Languages.HasPair())
    recorder_ = std::make_unique<ReviewRecorder>(state.Reviews.Log(ReviewLog::Access::Write), state.Languages,
                                                 state.Reviews.Time());
  setObjectName(QStringLiteral("FTest"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  // One shot runs one slice of preparing; ContinuePreparing starts the next while there is more to
  // do.
  prepareTimer_->setSingleShot(true);
  connect(prepareTimer_, &QTimer::timeout, this, &TestWindow::PrepareSlice);
  // The pages come first, since FillWidgets writes to the widgets that they create.
  CreatePages();
  FillWidgets();
}

TestWindow::~TestWindow() = default;

void TestWindow::CreatePages() {
  Pages = MakeNamed<QStackedWidget>("Pages", this);

  auto* preparation = new QWidget;
  ProgressLabel = MakeWrapped(preparation, "LProgress", Qt::AlignCenter);
  ProgressBar = MakeBar(preparation, "pb");
  ProgressBar->setVisible(false);
  auto* preparationLayout = new QVBoxLayout(preparation);
  preparationLayout->addStretch();
  preparationLayout->addWidget(ProgressLabel);
  preparationLayout->addWidget(ProgressBar, 0, Qt::AlignHCenter);
  preparationLayout->addStretch();
  // With the maximum set in MakeBar the bar stays between 480 and 640 pixels wide.
  ProgressBar->setMinimumWidth(480);

  auto* search = new QWidget;
  SearchStatus = MakeWrapped(search, "LStatus", Qt::AlignCenter);
  FileBar = MakeBar(search, "PBFile");
  EntryBar = MakeBar(search, "PBEntry");
  auto* searchLayout = new QVBoxLayout(search);
  searchLayout->addStretch();
  searchLayout->addWidget(SearchStatus);
  for (QProgressBar* bar : {FileBar, EntryBar}) {
    bar->setMinimumWidth(480);
    searchLayout->addWidget(bar, 0, Qt::AlignHCenter);
  }
  searchLayout->addStretch();

  // The order of these calls gives the pages their indexes, 0 to 4. ShowPage and CurrentPage
  // convert between index and Page without a table, so the order must match the values of Page.
  Pages->addWidget(preparation);
  Pages->addWidget(CreateQuestionPage());
  Pages->addWidget(CreateSolutionPage());
  Pages->addWidget(CreateSummaryPage());
  Pages->addWidget(search);

  auto* bottom = MakeNamed<QFrame>("PTB", this);
  bottom->setFrameShape(QFrame::StyledPanel);
  QuitButton = MakeButton(this, "BtnQuit", ButtonRole::Plain);
  SetCancelButton(QuitButton);
  AbortButton = MakeButton(this, "BtnAbort", ButtonRole::Plain);
  SaveButton = MakeButton(this, "BtnSave", ButtonRole::Plain);
  SaveButton->setEnabled(false);
  SpeakButton = MakeButton(this, "BtnSpeak", ButtonRole::Plain);
  SpeakButton->setEnabled(false);
  // F4 works from the answer field too; the button's own accelerator stays as the letters give it.
  auto* speakKey = new QShortcut(QKeySequence(Qt::Key_F4), this);
  auto* bottomRow = new QHBoxLayout(bottom);
  for (QPushButton* button : {QuitButton, AbortButton, SaveButton, SpeakButton}) {
    button->setParent(bottom);
    bottomRow->addWidget(button);
  }
  bottomRow->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages, 1);
  layout->addWidget(bottom);

  // Quit ends the questions and goes to the summary; Abort leaves the test without one.
  connect(QuitButton, &QPushButton::clicked, this, &TestWindow::ShowSummary);
  connect(AbortButton, &QPushButton::clicked, this, &TestWindow::AskToAbort);
  connect(SaveButton, &QPushButton::clicked, this, &TestWindow::SaveAskedEntries);
  connect(SpeakButton, &QPushButton::clicked, this, &TestWindow::SayQuestion);
  // The key clicks the button instead of calling SayQuestion, so F4 does nothing while the button
  // is disabled.
  connect(speakKey, &QShortcut::activated, SpeakButton, &QPushButton::click);
  connect(SolutionOkButton, &QPushButton::clicked, this, &TestWindow::NextQuestion);
  connect(CloseButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(TestAgainButton, &QPushButton::clicked, this, [this] { done(kTestAgain); });
  connect(IWasRightButton, &QPushButton::clicked, this, &TestWindow::ClaimRight);
  connect(HintButton, &QPushButton::clicked, this, &TestWindow::ShowHint);
  // The shortcut belongs to the whole window, so its handler looks at the page first. ShowHint,
  // which F2 calls, makes that check itself.
  auto* claim = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
  connect(claim, &QShortcut::activated, this, [this] {
    if (CurrentPage() == kSolutionPage) ClaimRight();
  });
  auto* hint = new QShortcut(QKeySequence(Qt::Key_F2), this);
  connect(hint, &QShortcut::activated, this, &TestWindow::ShowHint);
  connect(SaveWrongButton, &QPushButton::clicked, this, &TestWindow::SaveWrongAnswersAs);
  for (LanguagePanel& side : Sides) {
    connect(side.Ok, &QPushButton::clicked, this, &TestWindow::CheckAnswer);
    connect(side.Answer, &AnswerTextEdit::Submitted, this, &TestWindow::CheckAnswer);
    // The feedback tells about the answer before this one and goes as soon as the user types.
    connect(side.Answer, &AnswerTextEdit::KeyTyped, FeedbackLabel, &QLabel::clear);
  }
}

QWidget* TestWindow::CreateQuestionPage() {
  auto* page = new QWidget;
  WhereLabel = MakeTitle(page, "LWhere", 2);
  ScoreLabel = MakeTitle(page, "LScore", 2);
  FeedbackLabel = MakeWrapped(page, "LFeedback", Qt::AlignCenter);
  QFont feedback = FeedbackLabel->font();
  feedback.setBold(true);
  feedback.setPointSize(feedback.pointSize() + 4);
  FeedbackLabel->setFont(feedback);
  auto* status = new QHBoxLayout;
  status->addWidget(WhereLabel);
  status->addStretch();
  status->addWidget(ScoreLabel);
  auto* outer = new QVBoxLayout(page);
  outer->addLayout(status);
  outer->addWidget(FeedbackLabel);
  auto* row = new QHBoxLayout;
  outer->addLayout(row, 1);
  HintButton = MakeButton(this, "BtnHint", ButtonRole::Plain);
  HintButton->setParent(page);
  // Object names of the two sides, in the order panel, title, question, answer field, choices, OK
  // button, description. The loop doesn't use them in that order, so mind the index when adding
  // one.
  const char* names[2][7] = {{"PL1", "LTitleL1", "LQL1", "EL1", "PAL1", "BtnOKL1", "LDL1"},
                             {"PL2", "LTitleL2", "LQL2", "EL2", "PAL2", "BtnOKL2", "LDL2"}};
  for (int s = 0; s < 2; ++s) {
    LanguagePanel& side = Sides[static_cast<std::size_t>(s)];
    side.Panel = MakeNamed<QFrame>(names[s][0], page);
    static_cast<QFrame*>(side.Panel)->setFrameShape(QFrame::StyledPanel);
    // Both panels take half the page, whatever their contents ask for.
    side.Panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    side.Title = MakeWrapped(side.Panel, names[s][1]);
    side.Question = MakeNamed<ShowTextView>(names[s][2], side.Panel);
    side.Description = MakeWrapped(side.Panel, names[s][6], Qt::AlignHCenter | Qt::AlignTop);
    side.Answer = MakeNamed<AnswerTextEdit>(names[s][3], side.Panel);
    // Made without a parent: the scroll area below takes it over.
    side.Choices = MakeNamed<QWidget>(names[s][4]);
    // An empty grid that stays for the whole test; FillChoicePanel gets it back through layout()
    // and fills it for a question.
    new QGridLayout(side.Choices);
    // Ten long answers in a large font may need more than the screen's height.
    side.ChoicesArea = ScrollingArea(side.Panel, side.Choices);
    side.Ok = MakeButton(this, names[s][5], ButtonRole::Default);
    side.Ok->setParent(side.Panel);
    side.Ok->setMinimumHeight(kButtonHeight);
    auto* column = new QVBoxLayout(side.Panel);
    column->addWidget(side.Title);
    // Hidden widgets take no room. ShowQuestion shows either the question or the offered answers
    // of a side, so whichever is there gets the free height.
    column->addWidget(side.Question, 1);
    column->addWidget(side.Description);
    column->addWidget(side.Answer);
    column->addWidget(side.ChoicesArea, 2);
    column->addWidget(side.Ok);
    row->addWidget(side.Panel, 1);
  }
  outer->addWidget(HintButton, 0, Qt::AlignLeft);
  return page;
}

QWidget* TestWindow::CreateSolutionPage() {
  auto* page = new QWidget;
  SolutionTitle = MakeTitle(page, "LSolTitle", 6);
  YourAnswerTitle = MakeLabel(page, "LYATitle");
  // The answer runs in its language's direction but stays beside its caption, on the caption's side.
  YourAnswer = MakeWrapped(page, "LYA", Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
  auto* answerRow = new QHBoxLayout;
  answerRow->addWidget(YourAnswerTitle, 0, Qt::AlignTop);
  answerRow->addWidget(YourAnswer, 1);
  Explanation = MakeWrapped(page, "LExplanation");
  // ShowExplanation sets HTML, which is not left to the label to recognise.
  Explanation->setTextFormat(Qt::RichText);
  ClaimLabel = MakeTitle(page, "LClaim", 2);
  IWasRightButton = MakeButton(this, "BtnIWasRight", ButtonRole::Plain);
  IWasRightButton->setParent(page);
  auto* claimRow = new QHBoxLayout;
  claimRow->addWidget(IWasRightButton);
  claimRow->addWidget(ClaimLabel, 1);
  auto* columns = new QHBoxLayout;
  // Object names by side: title, solution, frame, description.
  const char* names[2][4] = {{"LSolTL1", "LSolL1", "BL1", "LSolDL1"}, {"LSolTL2", "LSolL2", "BL2", "LSolDL2"}};
  for (int s = 0; s < 2; ++s) {
    LanguagePanel& side = Sides[static_cast<std::size_t>(s)];
    side.SolutionTitle = MakeWrapped(page, names[s][0]);
    // Made without a parent, as ScrollingArea hands it to the scroll area.
    auto* framed = new QWidget;
    side.Solution = MakeWrapped(framed, names[s][1]);
    auto* margins = new QVBoxLayout(framed);
    margins->setContentsMargins(kSolutionMargin, kSolutionMargin, kSolutionMargin, kSolutionMargin);
    margins->addWidget(side.Solution);
    side.SolutionDescription = MakeWrapped(framed, names[s][3]);
    margins->addWidget(side.SolutionDescription);
    // Keeps a short solution at the top of its frame.
    margins->addStretch();
    // The frame scrolls: a solution can list a hundred spellings.
    side.SolutionFrame = ScrollingArea(page, framed);
    side.SolutionFrame->setObjectName(QString::fromLatin1(names[s][2]));
    auto* column = new QVBoxLayout;
    column->addWidget(side.SolutionTitle);
    column->addWidget(side.SolutionFrame, 1);
    columns->addLayout(column, 1);
  }
  SolutionOkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  SolutionOkButton->setParent(page);
  SolutionOkButton->setMinimumHeight(kButtonHeight);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(SolutionTitle);
  layout->addLayout(answerRow);
  layout->addWidget(Explanation);
  layout->addLayout(claimRow);
  layout->addLayout(columns, 1);
  layout->addWidget(SolutionOkButton);
  return page;
}

QWidget* TestWindow::CreateSummaryPage() {
  auto* page = new QWidget;
  ResultTitle = MakeTitle(page, "LResultTitle", 6);
  ResultTitle->setAlignment(Qt::AlignCenter);
  Result = MakeWrapped(page, "LResult", Qt::AlignCenter);
  ResultBar = MakeNamed<ScoreBar>("GResult", page);
  ResultBar->setFixedSize(480, 28);
  Notes = MakeWrapped(page, "LNotes", Qt::AlignCenter);
  MissedTitle = MakeTitle(page, "LMissed", 2);
  MissedTable = MakeNamed<QTableWidget>("TMissed", page);
  MissedTable->setColumnCount(3);
  MissedTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MissedTable->setSelectionMode(QAbstractItemView::NoSelection);
  MissedTable->setWordWrap(true);
  MissedTable->verticalHeader()->hide();
  // The columns share the width of the table and the rows grow with their wrapped text, so long
  // answers are read downwards and not cut off.
  MissedTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  MissedTable->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  TestAgainButton = MakeButton(this, "BtnTestAgain", ButtonRole::Plain);
  TestAgainButton->setParent(page);
  SaveWrongButton = MakeButton(this, "BtnSaveWrong", ButtonRole::Plain);
  SaveWrongButton->setParent(page);
  CloseButton = MakeButton(this, "BtnClose", ButtonRole::Default);
  CloseButton->setParent(page);
  CloseButton->setMinimumHeight(kButtonHeight);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(TestAgainButton);
  buttons->addWidget(SaveWrongButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(ResultTitle);
  layout->addWidget(Result);
  layout->addWidget(ResultBar, 0, Qt::AlignHCenter);
  layout->addWidget(Notes);
  layout->addLayout(buttons);
  layout->addWidget(MissedTitle);
  layout->addWidget(MissedTable, 1);
  layout->addWidget(CloseButton);
  return page;
}

void TestWindow::FillWidgets() {
  setWindowTitle(UiText(state_.Interface, TextId::TestTitle));
  QuitButton->setText(UiText(state_.Interface, TextId::ButtonQuit));
  AbortButton->setText(UiText(state_.Interface, TextId::ButtonAbort));
  SaveButton->setText(UiText(state_.Interface, TextId::SaveAskedEntries));
  SpeakButton->setText(UiText(state_.Interface, TextId::TestSpeak));
  CloseButton->setText(UiText(state_.Interface, TextId::ButtonClose));
  SolutionOkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  ProgressLabel->setText(UiText(state_.Interface, TextId::TestBeforeLoading));
  ResultTitle->setText(UiText(state_.Interface, TextId::TestSummaryTitle));
  SolutionTitle->setText(UiText(state_.Interface, TextId::TestSolutionTitle));
  YourAnswerTitle->setText(UiText(state_.Interface, TextId::TestSolutionYourAnswer));
  SaveWrongButton->setText(UiText(state_.Interface, TextId::TestSummarySaveWrong));
  TestAgainButton->setText(UiText(state_.Interface, TextId::ButtonTestAgain));
  MissedTitle->setText(UiText(state_.Interface, TextId::TestSummaryMissed));
  MissedTable->setHorizontalHeaderLabels({UiText(state_.Interface, TextId::TestMissedQuestion),
                                          UiText(state_.Interface, TextId::TestMissedYourAnswer),
                                          UiText(state_.Interface, TextId::TestMissedSolution)});
  IWasRightButton->setText(UiText(state_.Interface, TextId::ButtonIWasRight));
  HintButton->setText(UiText(state_.Interface, TextId::ButtonHint));

  const LanguageRegistry& reg = state_.Languages;
  for (int s = 0; s < 2; ++s) {
    LanguagePanel& side = Sides[static_cast<std::size_t>(s)];
    // Sides[0] belongs to the first language and Sides[1] to the second throughout the window.
    const Language* language = s == 0 ? reg.Language1 : reg.Language2;
    const LanguageFont font = ApplyFont(language, QApplication::font(this));
    // The panel of a right-to-left language runs so throughout: its title, question, field and offered answers.
    font.ApplyTo(side.Panel);
    QFont title = font.Font;
    title.setBold(true);
    title.setPointSize(title.pointSize() + 2);
    side.Title->setFont(title);
    side.Title->setText(font.Name);
    QFont question = font.Font;
    question.setPointSize(kScreenFillingPointSize);
    side.Question->setFont(question);
    // The question starts at the size set above and shrinks to fit; down to the language's own
    // size it shrinks rather than break a word.
    side.Question->SetWholeWordsDownTo(QFontInfo(font.Font).pointSizeF());
    side.Description->setFont(font.Font);
    side.SolutionDescription->setFont(font.Font);
    side.Answer->SetLanguage(language);
    side.Answer->Input().SetTexts(state_.Interface);
    side.Answer->CharacterMapCaption = UiText(state_.Interface, TextId::CharacterMapTitle);
    // s is copied into the handler, since the loop variable is gone when the map is opened.
    side.Answer->OnCharacterMap = [this, s] { OpenCharacterMap(s); };
    side.Ok->setText(UiText(state_.Interface, TextId::ButtonOk));
    side.Ok->setFont(QApplication::font(this));  // the interface's caption, not the language's
    font.ApplyTo(side.SolutionTitle);
    side.SolutionFrame->setLayoutDirection(font.Direction);
    side.SolutionTitle->setText(font.Name);
    // The language font in bold, for the solution text alone; the description under it stays in
    // the plain font.
    QFont solution = font.Font;
    solution.setBold(true);
    side.Solution->setFont(solution);
  }
  AssignFormAndMenuAccelerators(this, state_.Accelerators);
}

TestWindow::Page TestWindow::CurrentPage() const {
  return static_cast<Page>(Pages->currentIndex());
}

// The test of the page stands before CurrentQuestion, which is therefore not asked while the
// questions are still loading or when they are over.
void TestWindow::ShowPage(Page page, QPushButton* defaultButton) {
  Pages->setCurrentIndex(page);
  // There is a question to say again while it or its solution is shown, in a language with a voice.
  SpeakButton->setEnabled((page == kQuestionPage || page == kSolutionPage) &&
                          state_.Voices.VoiceOf(session_->CurrentQuestion().QuestionSide() == 1
                                                    ? *state_.Languages.Language1
                                                    : *state_.Languages.Language2));
  // Null is passed for the pages where Enter has nothing to confirm, and leaves the default button
  // as it was.
  if (defaultButton) defaultButton->setDefault(true);
}

void TestWindow::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  // Loading processes events, which can deliver the showing again: the flag is set before anything runs.
  if (loadingStarted_) return;
  loadingStarted_ = true;
  // Queued, so that the show event has returned before the long work begins.
  QTimer::singleShot(0, this, &TestWindow::LoadQuestions);
}

void TestWindow::RecordWrongAnswer() {
  if (!unrecorded_) return;
  // The result is taken out before it is recorded. RecordAnswer can show a message and let events
  // in, and a second call from there then finds nothing, so an answer is recorded once.
  const AnswerResult result = std::move(*unrecorded_);
  unrecorded_.reset();
  RecordAnswer(result);
}

void TestWindow::done(int result) {
  // Recorded first, while the session still stands at the question that the answer belongs to.
  RecordWrongAnswer();
  // Work that is on the stack below this call reads the flag in its progress callback and stops;
  // the methods that started it return without touching the pages.
  finished_ = true;
  speech_->Stop();
  DialogBase::done(result);
}

void TestWindow::closeEvent(QCloseEvent* event) {
  // The search for an accepting entry can't be left halfway, as Quit can't; Abort leaves the whole test.
  if (working_) {
    event->ignore();
    return;
  }
  DialogBase::closeEvent(event);
}

bool TestWindow::EventsDue() const {
  // A timer that was not started yet counts as due, so the first call lets events in at once.
  // After that 12 ms since the last time is too soon and 30 ms is enough.
  return !sinceEvents_.isValid() || sinceEvents_.elapsed() >= kEventInterval;
}

void TestWindow::KeepAlive() {
  if (!EventsDue()) return;
  // This can run the handlers of Abort or of a key before it returns, so callers look at finished_
  // afterwards.
  QCoreApplication::processEvents();
  // Restarted after the events, so that the time they took doesn't count towards the next
  // interval.
  sinceEvents_.restart();
}

void TestWindow::ContinuePreparing() {
  // A delay of 0 runs the slice when the waiting events have been handled, which keeps the window
  // answering. Calling this twice restarts the one timer and doesn't double the slices.
  if (!prepared_ && !finished_) prepareTimer_->start(0);
}

void TestWindow::PrepareSlice() {
  // Work on an answer restarts the slices when it is done.
  if (working_ || finished_) return;
  // PrepareAhead answers whether there is more to prepare; once it says no, the slices end for
  // good.
  prepared_ = !session_->PrepareAhead();
  ContinuePreparing();
}

// ---- Loading ----

void TestWindow::LoadQuestions() {
  {
    const WaitCursor wait;
    // The page and its text are set and the events handled before the loading starts, so the user
    // sees them during the first long step.
    ShowPage(kPreparationPage, nullptr);
    ProgressLabel->setText(UiText(state_.Interface, TextId::TestLoadingFirstPhase));
    QCoreApplication::processEvents();
    ProgressBar->setVisible(true);
    // The callback's answer tells the session whether to go on; it turns false once the window is
    // closing.
    session_->LoadQuestions([this](const LoadProgress& progress) { return ShowLoadProgress(progress); });
  }
  // The user left while loading: done has already run, and nothing more may be shown.
  if (finished_) return;
  if (session_->QuestionCount() == 0) {
    // RunTest asks for this once the window is closed and tells the user then.
    noQuestion_ = true;
    done(QDialog::Rejected);
    return;
  }
  SaveButton->setEnabled(true);
  ShowQuestion();
  // The preparing goes on in slices while the user reads and answers.
  ContinuePreparing();
}

// A change of phase is shown at once; within a phase, steps that come sooner than the interval are
// passed over. The answer is false when loading should stop.
bool TestWindow::ShowLoadProgress(const LoadProgress& progress) {
  // A table of a million entries reports a hundred thousand steps: the page shows the latest when it is due.
  if (progress.Phase == shownPhase_ && !EventsDue()) return !finished_;
  // The number of the phase is the index, so the texts must stand in the order of the phases.
  static constexpr TextId kPhaseTexts[] = {TextId::TestLoadingDrawing, TextId::TestLoadingAccepted,
                                           TextId::TestLoadingOffered, TextId::TestLoadingDone};
  if (progress.Phase != shownPhase_)
    ProgressLabel->setText(UiText(state_.Interface, kPhaseTexts[static_cast<int>(progress.Phase)]));
  shownPhase_ = progress.Phase;
  // A range of 0 to 0 would turn the bar into a busy indicator, so the maximum is at least 1.
  ProgressBar->setRange(0, std::max(progress.Maximum, 1));
  // A value above the maximum would be ignored by the bar; 12 of 10 is shown as 10.
  ProgressBar->setValue(std::min(progress.Position, ProgressBar->maximum()));
  KeepAlive();
  return !finished_;
}

// ---- Asking ----

TestWindow::LanguagePanel& TestWindow::AnswerPanel() {
  // The session counts sides from 1 and the array from 0: answer side 2 is Sides[1].
  return Sides[static_cast<std::size_t>(session_->CurrentQuestion().AnswerSide() - 1)];
}

const TextRules& TestWindow::RulesOfSide(int side) const {
  // The decoding rules of a language are kept by its answer field and serve the texts of the other
  // pages too. side is 1 or 2, as the session counts.
  return *Sides[static_cast<std::size_t>(side - 1)].Answer->Input().Rules;
}

void TestWindow::ShowWhere() {
  const TestSession& session = *session_;
  const InterfaceTexts& texts = state_.Interface;
  // While wrong questions are being repeated the text gives the number still waiting. Before that
  // it gives the place in the list, with the waiting ones added if there are some. Current()
  // counts from 0, so 4 of 20 questions is shown as 5 of 20.
  QString where;
  if (session.Repeating())
    where = UiText(texts, TextId::TestProgressRepeating).arg(session.RepeatsWaiting());
  else if (session.RepeatsWaiting() > 0)
    where = UiText(texts, TextId::TestProgressWithRepeats)
                .arg(session.Current() + 1)
                .arg(session.QuestionCount())
                .arg(session.RepeatsWaiting());
  else
    where = UiText(texts, TextId::TestProgress).arg(session.Current() + 1).arg(session.QuestionCount());
  const LanguageRegistry& reg = state_.Languages;
  const Question& q = session.CurrentQuestion();
  const Language* from = q.ShowsLang1 ? reg.Language1 : reg.Language2;
  const Language* to = q.ShowsLang1 ? reg.Language2 : reg.Language1;
  if (from && to)
    where += QStringLiteral("    ") + FromAnsi(from->Name) + QStringLiteral(" \u2192 ") + FromAnsi(to->Name);
  WhereLabel->setText(where);
  ScoreLabel->setText(UiText(texts, TextId::TestScore).arg(session.RightCount()).arg(session.WrongCount()));
}

void TestWindow::ShowFeedback(const QString& text, QPalette::ColorRole role) {
  QPalette palette = FeedbackLabel->palette();
  // Link stands for a right answer and is shown in a fixed green; other roles take the window's
  // colour for that role.
  palette.setColor(QPalette::WindowText, role == QPalette::Link ? QColor(0, 128, 0) : this->palette().color(role));
  FeedbackLabel->setPalette(palette);
  FeedbackLabel->setText(text);
}

void TestWindow::MarkRight(const AnswerResult& result) {
  // Reads the current question, so it has to be called before the session moves on. The text then
  // stays above the next question.
  const Question& q = session_->CurrentQuestion();
  const TextRules& rules = RulesOfSide(q.AnswerSide());
  const InterfaceTexts& texts = state_.Interface;
  QString text = QStringLiteral("\u2714 ") + UiText(texts, TextId::TestMarkRight) + QChar(' ') +
                 DecodeText(result.YourAnswer, rules);
  // The brackets say why an answer was taken that isn't the plain solution: it was found in
  // another place, or a rule allows it. For other kinds the mark and the answer are enough.
  if (result.Kind == VerdictKind::RightElsewhere)
    text += QStringLiteral("  (") +
            UiText(texts, TextId::TestAcceptedElsewhere).arg(DecodeText(result.YourAnswer, rules)) + QChar(')');
  else if (result.Kind == VerdictKind::RightByRule && result.Explanation)
    text += QStringLiteral("  (") + RuleText(*result.Explanation, rules, texts) + QChar(')');
  ShowFeedback(text, QPalette::Link);
}

void TestWindow::ShowQuestion() {
  const Question& q = session_->CurrentQuestion();
  // Both sides are emptied, because the language that asks can change from one question to the
  // next.
  for (LanguagePanel& side : Sides) {
    side.Answer->hide();
    side.ChoicesArea->hide();
    side.Question->SetText(QString());
    side.Question->show();
    side.Description->clear();
    // Deleted at once and not later, so that Ticks and keyPressEvent, which look for the buttons
    // of the panel, don't find those of the last question.
    qDeleteAll(side.Choices->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  }
  ShowWhere();
  HintButton->setVisible(q.Mode == AnswerMode::Typed);
  // OK stands on the side that answers: a question in the first language shows the button of the
  // second.
  Sides[0].Ok->setVisible(!q.ShowsLang1);
  Sides[1].Ok->setVisible(q.ShowsLang1);
  LanguagePanel& asked = Sides[static_cast<std::size_t>(q.QuestionSide() - 1)];
  LanguagePanel& answer = AnswerPanel();
  asked.Question->SetText(DecodeText(q.QuestionText, RulesOfSide(q.QuestionSide())));
  asked.Description->setText(DescriptionText(*q.Entry, q.QuestionSide(), RulesOfSide(q.QuestionSide())));
  ShowPage(kQuestionPage, answer.Ok);
  // Speaking only starts: the answer field takes keys at once.
  speech_->QuestionShown(q);
  if (q.Mode == AnswerMode::Typed) {
    // The field still holds the answer to the last question that was typed on this side.
    answer.Answer->clear();
    answer.Answer->show();
    answer.Answer->setFocus();
    // Comes last, so that building the page doesn't count as time the user took to answer.
    session_->RestartAnswerTime();
    return;
  }
  FillChoicePanel(answer.Choices, q);
  // The offered answers take the space of the empty question on their side.
  answer.Question->hide();
  answer.ChoicesArea->show();
  // With the focus on a button the keyboard works at once; a question without offered answers is
  // passed over.
  if (QWidget* first = answer.Choices->findChild<QAbstractButton*>()) first->setFocus();
  // Each question starts at its first offered answer, however far the last one was scrolled.
  answer.ChoicesArea->verticalScrollBar()->setValue(0);
  session_->RestartAnswerTime();
}

void TestWindow::FillChoicePanel(QWidget* panel, const Question& q) {
  auto* grid = static_cast<QGridLayout*>(panel->layout());
  const TextRules& rules = *AnswerPanel().Answer->Input().Rules;
  // The buttons are made in the order of the alternatives. Ticks reads them back in that order and
  // CheckChoice gets the result by position, so no other button may become a direct child of the
  // panel.
  for (std::size_t j = 0; j < q.Alternatives.size(); ++j) {
    const OfferedAnswer& offered = q.Alternatives[j];
    QAbstractButton* button = nullptr;
    // Check boxes allow several ticks, or none, for Confirm. Radio buttons with one parent exclude
    // each other, which suits a single choice.
    if (q.Mode == AnswerMode::Confirm)
      button = new QCheckBox(panel);
    else
      button = new QRadioButton(panel);
    const QString text = DecodeText(offered.Text, rules);
    // The button shows the key alone, because its caption can't wrap; the answer stands in the
    // label beside it, which can.
    button->setText(ChoicePrefix(j));
    button->setToolTip(text);
    button->setProperty(kRightProperty, offered.Right);
    QLabel* label = MakeWrapped(panel, "LOffered", Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(text);
    new ClickForwarder(label, button);
    connect(button, &QAbstractButton::clicked, FeedbackLabel, &QLabel::clear);
    grid->addWidget(button, static_cast<int>(j), 0, Qt::AlignVCenter);
    grid->addWidget(label, static_cast<int>(j), 1);
  }
  grid->setColumnStretch(1, 1);
  // The answers stand close together from the top; the space left stays below them.
  for (int row = 0; row < grid->rowCount(); ++row) grid->setRowStretch(row, 0);
  // The row below the last answer takes the spare height. The grid remembers its rows: after a
  // question with ten answers row 10 would still stretch when five are shown, hence the reset
  // before row 5 gets it.
  grid->setRowStretch(static_cast<int>(q.Alternatives.size()), 1);
}

std::vector<bool> TestWindow::Ticks(const QWidget* panel) const {
  // Labels are passed over by the type, so entry j belongs to offered answer j.
  std::vector<bool> ticked;
  for (const QAbstractButton* button : panel->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    ticked.push_back(button->isChecked());
  return ticked;
}

void TestWindow::keyPressEvent(QKeyEvent* event) {
  // A digit ticks an offered answer as its accelerator does, without Alt, since no field takes the digit.
  const int key = event->key();
  // The page is tested before the question is asked for. On a typed question digits belong to the
  // answer and go on to the base class.
  if (CurrentPage() == kQuestionPage && event->modifiers() == Qt::NoModifier && key >= Qt::Key_0 && key <= Qt::Key_9 &&
      session_->CurrentQuestion().Mode != AnswerMode::Typed) {
    const auto buttons = AnswerPanel().Choices->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly);
    // Key 1 gives index 0, key 9 gives 8 and key 0 gives 9, the tenth answer.
    const int index = key == Qt::Key_0 ? 9 : key - Qt::Key_1;
    if (index < buttons.size()) {
      buttons[index]->setFocus();
      AnswerPanel().ChoicesArea->ensureWidgetVisible(buttons[index]);
      buttons[index]->click();
    }
    // The digit is used up even when there is no such answer: with five offered, 7 does nothing.
    return;
  }
  DialogBase::keyPressEvent(event);
}

void TestWindow::CheckAnswer() {
  // Work lets events in, so a second Enter or a click on OK can arrive while the first answer is
  // still being checked; it is dropped here.
  if (working_ || session_->AtEnd()) return;
  const Question& q = session_->CurrentQuestion();
  LanguagePanel& answer = AnswerPanel();
  AnswerResult result;
  if (q.Mode == AnswerMode::Typed) {
    // Copied before the check, since keys that arrive during it can still change the field.
    const std::string typed = answer.Answer->Bytes();
    Work([&](const SearchProgressCallback& progress) { result = session_->CheckAnswer(typed, progress); });
    // The user aborted during the check, so the result is dropped and the window left alone.
    if (finished_) return;
    // The field then shows the answer in the form in which the session took it.
    answer.Answer->SetBytes(result.YourAnswer);
  } else {
    const std::vector<bool> ticked = Ticks(answer.Choices);
    // Enter before a choice is made counts nothing; confirm takes no tick as its answer.
    if (q.Mode == AnswerMode::Choice && std::find(ticked.begin(), ticked.end(), true) == ticked.end()) {
      ShowFeedback(UiText(state_.Interface, TextId::TestChooseFirst), QPalette::WindowText);
      return;
    }
    result = session_->CheckChoice(ticked);
  }
  // Anything but wrong moves on without the solution page. Recording and marking both read the
  // current question, so they must stand before NextQuestion.
  if (result.Verdict != Verdict::Wrong) {
    RecordAnswer(result);
    MarkRight(result);
    NextQuestion();
    return;
  }
  // "I was right" may still change its kind.
  unrecorded_ = result;
  // Removes the praise for the last answer, which would otherwise be there again with the next
  // question.
  FeedbackLabel->clear();
  QApplication::beep();
  ShowSolution(result);
}

void TestWindow::ShowHint() {
  if (CurrentPage() != kQuestionPage || session_->CurrentQuestion().Mode != AnswerMode::Typed) return;
  AnswerTextEdit* field = AnswerPanel().Answer;
  const std::string hint = session_->Hint(field->Bytes());
  // An empty hint leaves what the user typed as it is.
  if (hint.empty()) return;
  field->SetBytes(hint);
  // A click on the button took the focus; typing should go on where the hint ends.
  field->setFocus();
}

void TestWindow::ClaimRight() {
  std::optional<AnswerResult> claimed = session_->ClaimRight();
  // The session decides whether the last answer can be claimed; if it can't, nothing changes.
  if (!claimed) return;
  // Takes the place of the wrong result that waits, so the claimed one is recorded when the window
  // moves on.
  unrecorded_ = std::move(claimed);
  IWasRightButton->setEnabled(false);
  ClaimLabel->setText(UiText(state_.Interface, TextId::TestClaimedRight));
  // The disabled button can't keep the focus, and with it on OK the keyboard leads on to the next
  // question.
  SolutionOkButton->setFocus();
}

void TestWindow::AskToAbort() {
  // Before the first answer there is nothing to lose, so no question is asked.
  if (session_->AnsweredCount() > 0 && !messages_.Confirm(UiText(state_.Interface, TextId::TestAbortQuestion))) return;
  done(kTestAborted);
}

void TestWindow::RecordAnswer(const AnswerResult& result) {
  if (!recorder_) return;
  recorder_->Record(session_->CurrentQuestion(), result, result.Time, result.FirstTry);
  // Looked at after each record, so trouble with the log is shown at the answer where it turned
  // up. The test goes on all the same.
  if (const std::optional<LogProblem> problem = state_.Reviews.Log(ReviewLog::Access::Write).TakeProblem())
    messages_.ShowError(ReviewLogMessage(state_.Interface, TextId::ErrorReviewLog, problem));
}

void TestWindow::Work(const std::function<void(const SearchProgressCallback& progress)>& work) {
  // Set for the whole of the work: it turns away further answers, the close button of the window
  // and the preparing slices.
  working_ = true;
  workTime_.start();
  work([this](const SearchProgress& progress) { return ShowWorkProgress(progress); });
  working_ = false;
  // A slice that came due during the work returned without starting the next one, so the chain is
  // started again here.
  ContinuePreparing();
  // Short work never showed the search page, so there is nothing to put back. After longer work
  // the caller shows the page that follows.
  if (!workShown_) return;
  workShown_ = false;
  // Pairs with the override in ShowWorkProgress; workShown_ makes sure that it is undone once.
  QApplication::restoreOverrideCursor();
  QuitButton->setEnabled(true);
  FileBar->setValue(0);
  EntryBar->setValue(0);
}

bool TestWindow::ShowWorkProgress(const SearchProgress& progress) {
  // Tells the search to stop as soon as the window is closing.
  if (finished_) return false;
  if (!workShown_) {
    // Work of 200 ms leaves the page as it is, without a flicker. Events aren't let in during this
    // time either; that starts with the search page.
    if (workTime_.elapsed() < kWorkShownAfter) return true;
    workShown_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ShowPage(kSearchPage, nullptr);
    // Quit would end the test halfway through the answer; Abort leaves it without a result.
    QuitButton->setEnabled(false);
  }
  SearchStatus->setText(QString::fromStdString(progress.Table.string()));
  // At least 1, since a range of 0 to 0 would show a busy bar.
  FileBar->setRange(0, std::max(progress.Tables, 1));
  FileBar->setValue(progress.TablesDone);
  EntryBar->setRange(0, std::max(progress.Entries, 1));
  EntryBar->setValue(progress.EntriesDone);
  KeepAlive();
  // Read again because KeepAlive may just have run Abort.
  return !finished_;
}

void TestWindow::NextQuestion() {
  if (working_) return;
  // Must come before the session moves on: recording reads the current question, which would then
  // be the next one.
  RecordWrongAnswer();
  Work([this](const SearchProgressCallback& progress) { session_->NextQuestion(progress); });
  // Aborted while the next question was being looked for; the window has been closed by done.
  if (finished_) return;
  if (session_->AtEnd())
    ShowSummary();
  else
    ShowQuestion();
}

void TestWindow::ShowExplanation(const AnswerResult& result) {
  // Cleared first, so that an answer without an explanation doesn't show the last one's.
  Explanation->clear();
  if (!result.Explanation) return;
  const Question& q = session_->CurrentQuestion();
  Explanation->setText(ExplanationHtml(*result.Explanation, RulesOfSide(q.AnswerSide()),
                                       Sides[static_cast<std::size_t>(q.AnswerSide() - 1)].Panel->font(),
                                       state_.Interface));
}

void TestWindow::ShowSolution(const AnswerResult& result) {
  const Question& q = session_->CurrentQuestion();
  const std::size_t answerSide = static_cast<std::size_t>(q.AnswerSide() - 1);
  // One label serves both languages, so it takes font and direction from the panel of the side
  // that answered.
  YourAnswer->setFont(Sides[answerSide].Panel->font());
  YourAnswer->setLayoutDirection(Sides[answerSide].Panel->layoutDirection());
  YourAnswer->setText(DecodeText(result.YourAnswer, RulesOfSide(q.AnswerSide())));
  ShowExplanation(result);
  ClaimLabel->clear();
  // A claim on an earlier question may have left the button disabled.
  IWasRightButton->setEnabled(true);
  for (std::size_t s = 0; s < Sides.size(); ++s) {
    LanguagePanel& side = Sides[s];
    // The side that was asked for is set apart by the highlight colour and a thicker plain box;
    // the other one, which repeats the question, gets a sunken frame.
    const bool marked = s == answerSide;
    QPalette palette = side.Solution->palette();
    palette.setColor(QPalette::WindowText, this->palette().color(marked ? QPalette::Highlight : QPalette::ButtonText));
    side.SolutionTitle->setPalette(palette);
    side.Solution->setPalette(palette);
    side.SolutionFrame->setFrameShape(marked ? QFrame::Box : QFrame::Panel);
    side.SolutionFrame->setFrameShadow(marked ? QFrame::Plain : QFrame::Sunken);
    side.SolutionFrame->setLineWidth(marked ? 2 : 1);
    // SolutionText counts sides from 1, so s + 1.
    side.Solution->setText(DecodeText(session_->SolutionText(q, static_cast<int>(s) + 1), *side.Answer->Input().Rules));
    side.SolutionDescription->setText(DescriptionText(*q.Entry, static_cast<int>(s) + 1, *side.Answer->Input().Rules));
  }
  ShowPage(kSolutionPage, SolutionOkButton);
  SolutionOkButton->setFocus();
  speech_->SolutionShown(q);
}

void TestWindow::SayQuestion() {
  const Page page = CurrentPage();
  // After an event the window may already be on another page, where no question is there to be
  // said.
  if (page == kQuestionPage || page == kSolutionPage) speech_->SayQuestion(session_->CurrentQuestion());
}

// ---- The summary ----

void TestWindow::ShowSummary() {
  // Quit can be pressed on the solution page, where the wrong answer still waits to be recorded.
  RecordWrongAnswer();
  const TestSession& session = *session_;
  // Quitting before the first answer closes the window; there is no result to show.
  if (session.AnsweredCount() == 0) {
    done(QDialog::Rejected);
    return;
  }
  prepared_ = true;  // nothing is asked any more
  AbortButton->setEnabled(false);
  QuitButton->setEnabled(false);
  // The part of cancel button passes from Quit, which is disabled now, to Close.
  SetCancelButton(QuitButton, false);
  SetCancelButton(CloseButton);
  // The user's own decimal sign, or a point when it can't be written in the character set of the
  // texts.
  const std::string separator = ToAnsi(QLocale::system().decimalPoint()).value_or(".");
  QStringList lines;
  for (const std::string& line :
       session.SummaryLines([this](TextId id) { return state_.Interface.Text(id); }, separator))
    lines << FromAnsi(line);
  Result->setText(lines.join(QChar('\n')));
  // The bar measures against the answers given, not the questions drawn: of 20 questions with 12
  // answered and 9 right it shows 9 of 12.
  ResultBar->SetMaximum(session.AnsweredCount());
  ResultBar->SetProgress(session.RightCount());
  FillMissedTable();
  const bool wrong = session.WrongEntryCount() > 0;
  if (wrong) AddNote(UiText(state_.Interface, TextId::TestSummaryWrongSaved));
  SaveWrongButton->setEnabled(wrong);
  // Relies on the rows that FillMissedTable has just set.
  TestAgainButton->setVisible(MissedTable->rowCount() > 0);
  ShowPage(kSummaryPage, CloseButton);
  CloseButton->setFocus();
  // The page is already up, so an error message from the save below stands in front of the
  // summary.
  if (!wrong) return;
  const LanguageRegistry& reg = state_.Languages;
  static_cast<void>(EnsurePairFolders(reg, *reg.Language1, *reg.Language2));  // the save reports a missing folder
  SaveWrongAnswers(LastWrongPath(reg, *reg.Language1, *reg.Language2));
}

void TestWindow::FillMissedTable() {
  const std::vector<MissedAnswer> missed = session_->MissedAnswers();
  MissedTable->setRowCount(static_cast<int>(missed.size()));
  for (int row = 0; row < MissedTable->rowCount(); ++row) {
    const Question& q = missed[static_cast<std::size_t>(row)].Question;
    // The question is decoded by the rules of its own side, the given answer and the solution by
    // those of the answer side. The fonts below follow the same order, because a row can hold two
    // scripts.
    const QString cells[] = {DecodeText(q.QuestionText, RulesOfSide(q.QuestionSide())),
                             DecodeText(missed[static_cast<std::size_t>(row)].YourAnswer, RulesOfSide(q.AnswerSide())),
                             DecodeText(session_->SolutionText(q, q.AnswerSide()), RulesOfSide(q.AnswerSide()))};
    const QFont fonts[] = {Sides[static_cast<std::size_t>(q.QuestionSide() - 1)].Panel->font(),
                           Sides[static_cast<std::size_t>(q.AnswerSide() - 1)].Panel->font(),
                           Sides[static_cast<std::size_t>(q.AnswerSide() - 1)].Panel->font()};
    for (int column = 0; column < 3; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      item->setFont(fonts[column]);
      // The table takes ownership of the item.
      MissedTable->setItem(row, column, item);
    }
  }
  MissedTitle->setVisible(!missed.empty());
  MissedTable->setVisible(!missed.empty());
}

void TestWindow::AddNote(const QString& text) {
  // Notes add up, one on a line; the first stands alone without an empty line before it.
  Notes->setText(Notes->text().isEmpty() ? text : Notes->text() + QChar('\n') + text);
}

void TestWindow::SaveWrongAnswers(const fs::path& path) {
  // The lock is let go before a message can wait for the user.
  const bool saved = [&] {
    const WriterLockHold hold(state_.Writers);
    // Without the lock nothing is written and the answer is false, so the user gets the same
    // message as for a failed write.
    return hold && session_->SaveWrongAnswers(path);
  }();
  if (!saved) ShowListNotSaved(path);
}

void TestWindow::ShowListNotSaved(const fs::path& path) {
  messages_.ShowError(TextWithPath(UiText(state_.Interface, TextId::ErrorEntriesNotSaved), path));
}

void TestWindow::SaveWrongAnswersAs() {
  if (session_->QuestionCount() == 0) return;
  if (const std::optional<fs::path> path = ChooseEntryListToSave(state_, files_, this)) SaveWrongAnswers(*path);
}

void TestWindow::SaveAskedEntries() {
  if (session_->QuestionCount() == 0) return;
  const std::optional<fs::path> path = ChooseEntryListToSave(state_, files_, this);
  if (!path) return;
  // The lock is taken after the file dialog has closed, so others aren't kept waiting while the
  // user chooses.
  const bool saved = [&] {
    const WriterLockHold hold(state_.Writers);
    return hold && session_->SaveQuestionList(*path);
  }();
  if (!saved) ShowListNotSaved(*path);
}

void TestWindow::OpenCharacterMap(int side) {
  const LanguageRegistry& reg = state_.Languages;
  // side is the index into Sides, 0 or 1, and not the side number that the session uses.
  const Language* language = side == 0 ? reg.Language1 : reg.Language2;
  if (!characterMap_ || !language) return;
  AnswerTextEdit* answer = Sides[static_cast<std::size_t>(side)].Answer;
  const char32_t chosen = characterMap_(*language, answer->CharacterAtCaret(), this);
  // 0 means that no character was chosen, and the field stays as it is.
  if (chosen != 0) answer->InsertCharacter(chosen);
}

bool RunTest(ProgramState& state, QWidget* parent, MessageService* messages, FileChooser* files,
             CharacterPicker characterMap) {
  DialogServices services(state, messages, files);
  MessageService& shown = services.Messages();
  // "Test these again" tests the wrong answers just saved with the same settings; the stored ones stay.
  TestProfile again(state.Sources());
  again.Assign(state.Workspace.TestProfile);
  // Null for the first round, which makes the window use the workspace's profile.
  const TestProfile* profile = nullptr;
  int result = 0;
  do {
    // A new window for each round, so the flags and the session start fresh.
    TestWindow window(state, shown, services.Files(), characterMap, parent, profile);
    ShowFullScreenOn(&window, parent);
    result = window.exec();
    if (window.FoundNoQuestion()) shown.ShowInformation(UiText(state.Interface, TextId::InfoNoQuestion));
    // Done after the window has closed, because its summary has then written the list of wrong
    // answers that this source reads. It is counted and opened anew, as the list changes from
    // round to round. When no further round follows, this profile is just dropped.
    again.EntrySource.SetKind(source_kind::kLastWrong);
    // A repeated test asks the whole list, whatever number the stored settings name.
    again.AllEntries = true;
    again.EntrySource.CountEntries();
    again.EntrySource.OpenSource();
    profile = &again;
  } while (result == kTestAgain);
  // The last round decides: a repeated test that is aborted gives false and reads the
  // configuration again, even if the round before it ended at its summary.
  const bool closedFromSummary = result == QDialog::Accepted || result == kTestAgain;
  PairWorkspace& workspace = state.Workspace;
  if (closedFromSummary)
    // The settings of this run stay in memory when the configuration can't be written; a damaged one keeps
    // what was read before the damage.
    static_cast<void>(workspace.SaveWorkspace());
  else
    static_cast<void>(workspace.LoadWorkspace());
  return closedFromSummary;
}

}  // namespace nalo
