// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/training/ShowWindow.h"

#include <QCloseEvent>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/ProgramState.h"
#include "core/data/PairFolders.h"
#include "core/speech/ShowSpeech.h"
#include "core/training/ShowSession.h"
#include "core/training/TrainingSettings.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WaitCursor.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/training/ShowTextView.h"
#include "gui/widgets/LanguageTextFields.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// Plays a show in a window and steps it on by timer, by the Next button or by the end of a spoken
// line. The session knows where the show is; the window draws its current screen and starts the
// timer for it. The constructor builds session and speech, showEvent queues LoadShow, and LoadShow
// puts up the first screen. After that TimeUp, Next and the speaker's silence lead to ShowStep.
// Closing goes through done, which writes the leaflet first and can refuse to close, so callers
// must not assume that the window is gone afterwards.
QString PathMessage(const ProgramState& state, TextId text, const fs::path& path) {
  return TextWithPath(UiText(state.Interface, text), path);
}

}  // namespace

ShowWindow::ShowWindow(ProgramState& state, MessageService& messages, FileChooser& files, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages), files_(files) {
  const ShowProfile& profile = state.Workspace.ShowProfile;
  session_ =
      std::make_unique<ShowSession>(ShowSettings::Of(profile), profile.EntrySource, state.Sources(), state.Random);
  const LanguageRegistry& reg = state.Languages;
  const bool speak = LoadTrainingSettings(TrainingSettingsPath(reg, *reg.Language1, *reg.Language2)).SpeakShow;
  // The speech works on *session_, so the session is made first; being declared after it, speech_
  // is also destroyed before it.
  speech_ = std::make_unique<ShowSpeech>(*session_, state.Voices, *reg.Language1, *reg.Language2, speak);
  if (Speaker* speaker = state.Voices.Engine(); speaker && speak) {
    // The speaker may fall silent inside its own notification: the show steps on once that has returned.
    speaker->OnSilence([this] {
      // With this as the context, a call still queued when the window is destroyed is dropped.
      QMetaObject::invokeMethod(
          this,
          [this] {
            if (speech_->SpeechEnded()) ShowStep();
          },
          Qt::QueuedConnection);
    });
  }

  WhereLabel = MakeLabel(this, "LWhere");
  QFont where = WhereLabel->font();
  where.setBold(true);
  where.setPointSize(where.pointSize() + 2);
  WhereLabel->setFont(where);
  LeafletLabel = MakeLabel(this, "LLeaflet");
  ShowText = MakeNamed<ShowTextView>("LShow", this);
  NextButton = MakeButton(this, "BtnNext", ButtonRole::Default);
  NextButton->setMinimumHeight(40);
  // Without NextOnKey the button stays hidden, and LoadShow then leaves it disabled and without
  // the focus.
  NextButton->setVisible(profile.NextOnKey);
  NextButton->setEnabled(false);
  Progress = MakeNamed<QProgressBar>("pb", this);
  Progress->setTextVisible(false);
  Progress->hide();
  BottomPanel = MakeNamed<QWidget>("PTB", this);
  QuitButton = MakeButton(this, "BtnQuit", ButtonRole::Cancel);
  SaveButton = MakeButton(this, "BtnSave", ButtonRole::Plain);
  SaveButton->setEnabled(false);
  LeafletButton = MakeButton(this, "BtnLeaflet", ButtonRole::Plain);
  LeafletButton->setEnabled(false);
  Timer = MakeNamed<QTimer>("t", this);
  // One shot for one screen: ScheduleTick starts it again with the interval of the screen that
  // follows.
  Timer->setSingleShot(true);

  auto* panel = new QHBoxLayout(BottomPanel);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addWidget(LeafletButton);
  panel->addWidget(LeafletLabel);
  panel->addWidget(SaveButton);
  panel->addStretch();
  panel->addWidget(QuitButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WhereLabel);
  layout->addWidget(ShowText, 1);
  layout->addWidget(Progress);
  layout->addWidget(NextButton);
  layout->addWidget(BottomPanel);

  connect(Timer, &QTimer::timeout, this, &ShowWindow::TimeUp);
  connect(NextButton, &QPushButton::clicked, this, &ShowWindow::Next);
  connect(LeafletButton, &QPushButton::clicked, this, &ShowWindow::MarkForLeaflet);
  connect(SaveButton, &QPushButton::clicked, this, &ShowWindow::SaveShownEntries);
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  FillWidgets();
}

ShowWindow::~ShowWindow() {
  // The handler set in the constructor captures this, and the engine belongs to the program state,
  // so the handler must be gone before the window is.
  if (Speaker* speaker = state_.Voices.Engine()) speaker->OnSilence({});
}

void ShowWindow::FillWidgets() {
  setWindowTitle(UiText(state_.Interface, TextId::ShowTitle));
  NextButton->setText(UiText(state_.Interface, TextId::ShowNext));
  QuitButton->setText(UiText(state_.Interface, TextId::ButtonQuit));
  SaveButton->setText(UiText(state_.Interface, TextId::SaveAskedEntries));
  LeafletButton->setText(UiText(state_.Interface, TextId::ShowMarkForLeaflet));
  AssignFormAndMenuAccelerators(this, state_.Accelerators);
}

void ShowWindow::showEvent(QShowEvent* event) {
  DialogBase::showEvent(event);
  // Loading starts once the window is on the screen; the flag comes first, so that showing it again
  // doesn't load twice.
  if (loadStarted_) return;
  loadStarted_ = true;
  QTimer::singleShot(0, this, &ShowWindow::LoadShow);
}

void ShowWindow::LoadShow() {
  {
    const WaitCursor wait;
    Progress->setValue(0);
    Progress->show();
    session_->LoadShow([this](int done, int maximum) {
      // The maximum goes first because a progress bar ignores a value above it: 250 of 400 would
      // be lost while the maximum is still 100.
      Progress->setMaximum(maximum);
      Progress->setValue(done);
      // Painted at once, since the event loop doesn't run while the session loads.
      Progress->repaint();
    });
    Progress->hide();
  }
  if (!session_->HasItems()) {
    // An empty show closes from the event loop, after LoadShow has returned.
    QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
    return;
  }
  SaveButton->setEnabled(true);
  if (NextButton->isVisible()) {
    NextButton->setEnabled(true);
    NextButton->setFocus();
  }
  ShowScreen();
  // Said here for the first screen; for later ones the step has already gone through speech_ when
  // ShowStep runs.
  speech_->SayScreen();
  ScheduleTick();
  LeafletButton->setEnabled(true);
}

void ShowWindow::TimeUp() {
  // On false the screen stays and no timer is started; the step then comes from the end of the
  // speech or from Next.
  if (speech_->TimeUp()) ShowStep();
}

void ShowWindow::Next() {
  speech_->Next();
  ShowStep();
}

void ShowWindow::ShowStep() {
  if (session_->Finished()) {
    done(QDialog::Rejected);
    return;
  }
  ShowScreen();
  ScheduleTick();
}

void ShowWindow::ScheduleTick() {
  // An interval of 0 starts nothing, so the show waits for Next. Starting a timer that still runs
  // begins its time anew, so the rest of an earlier screen's time doesn't shorten this one.
  if (const int interval = session_->Interval(); interval > 0) Timer->start(interval);
}

void ShowWindow::ShowScreen() {
  // The type needs its namespace here, because the method of the same name hides it.
  const nalo::ShowScreen& screen = session_->Screen();
  // Side 0 is a blank screen: the text goes, while the position and the leaflet mark of the last
  // entry stay.
  if (screen.Side == 0) {
    ShowText->SetText(QString());
    return;
  }
  const LanguageRegistry& reg = state_.Languages;
  const Language* language = screen.Side == 1 ? reg.Language1 : reg.Language2;
  // The mark belongs to an entry, so it survives the change from one side of it to the other and
  // goes with the next position.
  if (session_->ShownPosition() != shownPosition_) LeafletLabel->clear();
  shownPosition_ = session_->ShownPosition();
  WhereLabel->setText(
      (language ? FromAnsi(language->Name) + QStringLiteral("    ") : QString()) +
      UiText(state_.Interface, TextId::ShowProgress).arg(session_->ShownPosition()).arg(session_->ItemCount()));
  const LanguageFont shown = ApplyFont(language, font());
  shown.ApplyTo(ShowText);
  QFont filling = shown.Font;
  filling.setPointSize(kScreenFillingPointSize);
  ShowText->setFont(filling);
  // With a language font of 14 points the text starts at 96 and shrinks for a long word down to
  // 14; from there on the word may be broken.
  ShowText->SetWholeWordsDownTo(QFontInfo(shown.Font).pointSizeF());
  ShowText->SetText(shown.Decode(screen.Text));
}

void ShowWindow::MarkForLeaflet() {
  switch (session_->MarkForLeaflet()) {
    case LeafletMark::Added:
      LeafletLabel->setText(QStringLiteral("\u2714 ") + UiText(state_.Interface, TextId::ShowLeafletAdded));
      break;
    case LeafletMark::AlreadyThere:
      LeafletLabel->setText(QStringLiteral("\u2714 ") + UiText(state_.Interface, TextId::ShowLeafletAlready));
      break;
    case LeafletMark::Nothing: break;
  }
}

void ShowWindow::SaveShownEntries() {
  if (session_->ShowEntries().empty()) return;
  const bool running = Timer->isActive();
  // Read before the timer is stopped, as a stopped timer answers -1.
  const int remaining = Timer->remainingTime();
  Timer->stop();
  if (const std::optional<fs::path> path = ChooseEntryListToSave(state_, files_, this)) {
    // The lock is let go before a message can wait for the user.
    const bool saved = [&] {
      const WriterLockHold hold(state_.Writers);
      return hold && session_->SaveShownEntries(*path);
    }();
    if (!saved) messages_.ShowError(PathMessage(state_, TextId::ErrorEntriesNotSaved, *path));
  }
  // The screen gets the time it had left: with 1800 of 5000 ms to go when the file dialog opened,
  // it stays 1800 ms more. A show that was waiting for Next goes on waiting.
  if (running) Timer->start(std::max(0, remaining));
}

void ShowWindow::done(int result) {
  // A tick that is due must not run after the window has begun to close.
  const bool running = Timer->isActive();
  Timer->stop();
  // Names the program folder when the lock isn't got, since SaveLeaflet then doesn't run and can't
  // name a file.
  fs::path failed = state_.ProgramFolder;
  const bool saved = [&] {
    const WriterLockHold hold(state_.Writers);
    return hold && session_->SaveLeaflet(failed);
  }();
  if (!saved) {
    messages_.ShowError(PathMessage(state_, TextId::ErrorFileNotWritten, failed));
    // The screen starts its full interval again, not the rest of it.
    if (running) ScheduleTick();
    return;
  }
  // Speech stops after the leaflet is written, so a show that has to stay open keeps talking.
  speech_->Stop();
  DialogBase::done(result);
}

void ShowWindow::closeEvent(QCloseEvent* event) {
  done(QDialog::Rejected);
  // done may have refused to close; whether the window is still visible tells which way it went.
  if (isVisible())
    event->ignore();
  else
    event->accept();
}

void RunShow(ProgramState& state, QWidget* parent, MessageService* messages, FileChooser* files) {
  DialogServices services(state, messages, files);
  ShowWindow window(state, services.Messages(), services.Files(), parent);
  ShowFullScreenOn(&window, parent);
  if (window.exec() == QDialog::Accepted)
    // The settings of this run stay in memory when the configuration can't be written; a damaged one keeps
    // what was read before the damage.
    static_cast<void>(state.Workspace.SaveWorkspace());
  else
    static_cast<void>(state.Workspace.LoadWorkspace());
}

}  // namespace nalo
