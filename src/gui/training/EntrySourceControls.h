// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the test and show settings dialogs share: the entry source with its description and Change button, how
// many of its entries are taken (or all of them), storing into the pair's profile, the question of Abort, and
// how a command of the Table menu puts the view's entries in place of the profile's source.

#include <QObject>
#include <functional>

#include "core/interface/TextId.h"

class QCheckBox;
class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace nalo {

class EntrySource;
class FileChooser;
class MessageService;
class ProgramState;
struct ViewSource;

class EntrySourceControls : public QObject {
  Q_OBJECT

 public:
  // Controls on dialog for the working source, which the caller owns; countText labels the count.
  EntrySourceControls(ProgramState& state, EntrySource& working, QDialog* dialog, MessageService& messages,
                      FileChooser& files, TextId countText);

  // The working source becomes a counted copy of the profile's; the check box and the count show the profile's.
  void Load(const EntrySource& profileSource, bool allEntries, int count);
  // The profile's source becomes a copy of the working source, counted and open for reading, and the pair's
  // configuration is written (a failure is reported). The dialog stores its own fields first.
  void Store(EntrySource& profileSource, bool& allEntries, int& count) const;
  // Counts the working source again; the count can't exceed its entries (a lowered count checks All entries).
  // A stored count that only a small source lowered is kept, stored as it was and shown again for a source
  // large enough, until the user changes All entries.
  void RecountSource();
  // The description of the working source in the label.
  void ShowSource();
  // Abort: the dialog's changes go, the pair's configuration is read again. File lists named meanwhile in the
  // entry-source dialog stay, and are saved.
  void DiscardChanges();
  // Shows the dialog, whose profile is loaded; for a command of the Table menu the view's entries take the
  // place of the profile's source first. True when the dialog closed with Proceed.
  bool Exec(const ViewSource& view);

  QGroupBox* SourceGroup;           // GEntrySource
  QLabel* SourceLabel;              // LEntrySource
  QPushButton* ChangeSourceButton;  // BtnChangeSource
  QLabel* CountLabel;               // LQNum
  QSpinBox* CountEdit;              // EQNum
  QCheckBox* AllEntriesCheck;       // CAllEntries

 private:
  void FollowAllEntries();
  void ChangeSource();
  // Writes the pair's configuration; a failure is reported.
  void SaveWorkspace() const;

  ProgramState& state_;
  EntrySource& working_;
  int storedCount_ = 0;
  bool countLowered_ = false;  // All entries is checked only because the source is smaller than storedCount_
  QDialog* dialog_;
  MessageService& messages_;
  FileChooser& files_;
};

}  // namespace nalo
