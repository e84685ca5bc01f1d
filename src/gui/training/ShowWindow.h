// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The show's full-screen window: it loads the show once it is on the screen, runs a single-shot timer with
// the interval that the session answers (or waits for Next), and draws what the session says is on the
// screen. Leaflet marks the entry just shown; the leaflet is written when the window closes. With speech on, a
// line is said as it appears and stays until it has been said.

#include <memory>

#include "gui/dialogs/DialogBase.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace nalo {

class FileChooser;
class MessageService;
class ProgramState;
class ShowSession;
class ShowSpeech;
class ShowTextView;

class ShowWindow : public DialogBase {
  Q_OBJECT

 public:
  // A show of the pair's show profile, whose source must be counted and open.
  ShowWindow(ProgramState& state, MessageService& messages, FileChooser& files, QWidget* parent = nullptr);
  ~ShowWindow() override;

  ShowSession& Session() { return *session_; }

  QLabel* WhereLabel;          // the language shown and entry n of m
  QLabel* LeafletLabel;        // what Leaflet did
  ShowTextView* ShowText;      // LShow
  QPushButton* NextButton;     // BtnNext
  QProgressBar* Progress;      // pb
  QWidget* BottomPanel;        // PTB
  QPushButton* QuitButton;     // BtnQuit
  QPushButton* SaveButton;     // BtnSave
  QPushButton* LeafletButton;  // BtnLeaflet
  QTimer* Timer;               // t

  // Closing writes the leaflet first; when it can't be written the window stays open and the show goes on.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillWidgets();
  void LoadShow();
  // The screen's time is over; Next was pressed. Each may step the show on, and ShowStep shows where it went.
  void TimeUp();
  void Next();
  void ShowStep();
  void ShowScreen();
  void ScheduleTick();
  void MarkForLeaflet();
  void SaveShownEntries();

  ProgramState& state_;
  MessageService& messages_;
  FileChooser& files_;
  std::unique_ptr<ShowSession> session_;
  std::unique_ptr<ShowSpeech> speech_;  // says the lines and holds the pause after one until it is said
  bool loadStarted_ = false;
  int shownPosition_ = 0;  // of the entry whose mark LeafletLabel shows
};

// Runs a show of the pair's show profile (its source counted and open) on the screen of parent. Afterwards the
// pair's configuration is read again, since the window closes only by being cancelled.
void RunShow(ProgramState& state, QWidget* parent, MessageService* messages = nullptr, FileChooser* files = nullptr);

}  // namespace nalo
