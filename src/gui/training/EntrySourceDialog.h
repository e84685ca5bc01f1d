// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Choosing an entry source: all tables, selected tables, the tables of a named file list, the current entries,
// an entry-list file, the last wrong answers or the show leaflet.

#include <QWidget>
#include <array>
#include <string>

#include "gui/dialogs/DialogBase.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace nalo {

class EntrySource;
class FileChooser;
class MessageService;
class ProgramState;

class EntrySourceDialog : public DialogBase {
  Q_OBJECT

 public:
  EntrySourceDialog(ProgramState& state, MessageService& messages, FileChooser& files, QWidget* parent = nullptr);

  // Checks the choice of the source's kind and takes over its tables, file list or entry-list file.
  void Preset(const EntrySource& source);
  // What OK stores: the checked choice, validated (a choice that stands for nothing becomes all tables).
  void StoreInto(EntrySource& source) const;

  // The choices, indexed by the number that the dialog remembers for each (its tag): all tables, selected
  // tables, a named file list, the current entries, an entry list, the last wrong answers, the leaflet.
  std::array<QRadioButton*, 8> Choices{};
  QRadioButton* AllFilesChoice;
  QRadioButton* CertainFilesChoice;
  QRadioButton* ListFilesChoice;
  QRadioButton* CurrentEntriesChoice;
  QRadioButton* EntryListChoice;
  QRadioButton* LastWrongChoice;
  QRadioButton* LeafletChoice;
  QRadioButton* DueForReviewChoice;
  QPushButton* SelectFilesButton;
  QLabel* SelectedFilesLabel;  // the selected tables, so that the choice can be seen
  QComboBox* FileListCombo;
  QPushButton* BrowseEntryListButton;
  QLabel* EntryListLabel;  // the chosen entry-list file
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;

 private:
  void FillWidgets();
  void SelectChoice(int tag);
  void SelectTables();
  void ChooseEntryListFile();
  void ShowHelp();
  // Fills the combo box with the pair's named file lists, keeping the selected name when it still exists.
  void FillFileLists();
  void ShowSelection();

  ProgramState& state_;
  MessageService& messages_;
  FileChooser& files_;
  int tag_ = 0;
  std::string selectedFiles_;  // table names joined by ";"
  std::string entryListPath_;  // Windows-1252
};

// Validates the source and runs the dialog preset to it. On OK the source holds the new choice and the answer
// is true; on Cancel it stays as validated. Messages and file dialogs go to the given services, or to the
// program's own.
bool EditSource(ProgramState& state, EntrySource& source, QWidget* parent = nullptr, MessageService* messages = nullptr,
                FileChooser* files = nullptr);

}  // namespace nalo
