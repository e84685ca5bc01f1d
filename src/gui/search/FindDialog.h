// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Find: searches the entries of the pair's search source for a text and leaves every hit in the main window's
// list. The search runs in the click handler of Find; the dialog stays responsive because events are processed
// at each progress step, where Abort is also read.

#include <array>

#include "core/search/SearchHistory.h"
#include "core/search/TextSearch.h"
#include "gui/dialogs/DialogBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace nalo {

class FileChooser;
class MessageService;
class ProgramState;
class SearchTarget;

class FindDialog : public DialogBase, private SearchObserver {
  Q_OBJECT

 public:
  FindDialog(ProgramState& state, SearchTarget& target, MessageService& messages, FileChooser& files,
             QWidget* parent = nullptr);

  bool Searching() const { return searching_; }
  // The options as the controls show them.
  SearchOptions ShownOptions() const;

  QLabel* FindLabel;
  QComboBox* FindCombo;  // the term, and the history below it
  QGroupBox* SourceGroup;
  QLabel* SourceLabel;
  QPushButton* ChangeSourceButton;
  QLabel* EntryCountLabel;
  QCheckBox* CaseSensitiveCheck;
  QCheckBox* CompleteCheck;
  QGroupBox* LanguageGroup;
  // Language 1, language 2, both.
  std::array<QRadioButton*, 3> LanguageChoices{};
  QCheckBox* DescriptionsCheck;
  QLabel* StatusLabel;
  QProgressBar* Progress;
  QProgressBar* BusyIndicator;  // runs while searching
  QPushButton* FindButton;
  QPushButton* AbortButton;
  QPushButton* HelpButton;
  QPushButton* CloseButton;

  // Closing stores the options with the pair and the history in the program folder; while searching the
  // dialog doesn't close.
  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FillWidgets();
  // The description of the search source and its number of entries, counted anew.
  void ShowSource();
  void ChangeSource();
  void StartSearch();
  void ShowHelp();
  // Idle or searching: which button is enabled, which one Escape clicks, what shows the progress.
  void SetSearching(bool searching);
  void Search(const std::string& term);
  // Back to idle, whether the walk ended, was stopped or failed: the result line and the hits are shown.
  void EndSearch();
  void ShowHistory();

  bool StepReached(int visited) override;
  void Blink() override;

  ProgramState& state_;
  SearchTarget& target_;
  MessageService& messages_;
  FileChooser& files_;
  SearchHistory history_;
  bool searching_ = false;
  bool abort_ = false;
};

// Runs the dialog on the pair's search source until the user closes it. Messages and file dialogs go to the
// given services, or to the program's own.
void FindEntries(ProgramState& state, SearchTarget& target, QWidget* parent = nullptr,
                 MessageService* messages = nullptr, FileChooser* files = nullptr);

}  // namespace nalo
