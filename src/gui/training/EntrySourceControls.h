#pragma once
// The part that the test and show settings dialogs share: the entry source with its description and Change
// button, and how many of its entries are taken, or all of them.

#include <QObject>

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

class EntrySourceControls : public QObject {
  Q_OBJECT

 public:
  // Controls on dialog for the working source, which the caller owns; countText labels the count.
  EntrySourceControls(ProgramState& state, EntrySource& working, QDialog* dialog, MessageService& messages,
                      FileChooser& files, int countText);

  // The working source becomes a counted copy of the profile's; the check box and the count show the profile's.
  void Load(const EntrySource& profileSource, bool allEntries, int count);
  // The profile's source becomes a copy of the working source, counted and open for reading.
  void Store(EntrySource& profileSource, bool& allEntries, int& count) const;
  // Counts the working source again; the count can't exceed its entries (a lowered count checks All entries).
  void RecountSource();
  // The description of the working source in the label.
  void ShowSource();

  QGroupBox* SourceGroup;           // GEntrySource
  QLabel* SourceLabel;              // LEntrySource
  QPushButton* ChangeSourceButton;  // BtnChangeSource
  QLabel* CountLabel;               // LQNum
  QSpinBox* CountEdit;              // EQNum
  QCheckBox* AllEntriesBox;         // CAllEntries

 private:
  void CAllEntriesClick();
  void BtnChangeSourceClick();

  ProgramState& state_;
  EntrySource& working_;
  QDialog* dialog_;
  MessageService& messages_;
  FileChooser& files_;
};

}  // namespace nalo
