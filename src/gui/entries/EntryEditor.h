// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry editor: the expressions and descriptions of one entry in both languages, each expression line
// normalised when its text edit is left.

#include <functional>

#include "core/io/ByteStream.h"
#include "gui/dialogs/DialogBase.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nalo {

class ElidedLabel;
class MessageService;
class ProgramState;
class LanguageTextEdit;
class Entry;
class Language;

// Opens the character map of a language over parent, shown around the character under the field's caret (0 for
// none); answers the chosen character, or 0 when none was chosen.
using CharacterPicker = std::function<char32_t(const Language& language, char32_t atCaret, QWidget* parent)>;

class EntryEditor : public DialogBase {
  Q_OBJECT

 public:
  // The pair of state must be chosen.
  EntryEditor(ProgramState& state, MessageService& messages, CharacterPicker characterMap, QWidget* parent = nullptr);

  void ShowEntry(const Entry& entry);
  // The text edits into entry: expressions canonicalized, descriptions as they stand; the entry counts as modified.
  void StoreEntry(Entry& entry) const;

  QLabel* Language1Label;
  QLabel* Language2Label;
  ElidedLabel* Language1NameLabel;
  ElidedLabel* Language2NameLabel;
  LanguageTextEdit* Expressions1Edit;
  LanguageTextEdit* Expressions2Edit;
  QPushButton* Variants1Button;
  QPushButton* Variants2Button;
  QLabel* Description1Label;
  QLabel* Description2Label;
  LanguageTextEdit* Description1Edit;
  LanguageTextEdit* Description2Edit;
  QPushButton* OkButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;
  QLineEdit* EntryIdEdit;
  // Set by Ctrl+Enter, which closes the editor with OK.
  bool ConfirmNext = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillWidgets();
  const Language& LanguageOf(const LanguageTextEdit* edit) const;
  // Normalises every line of an expression text edit and offers to enclose the omit expressions in braces.
  void NormalizeExpressions(LanguageTextEdit* edit);
  // Moves the focus to target; an expression text edit that had it is left as if the user had moved there.
  void LeaveFocusFor(QWidget* target);
  void OpenCharacterMap(LanguageTextEdit* edit);
  void ConfirmEntry();
  void ShowVariants(QPushButton* button, LanguageTextEdit* edit);
  void ShowHelp();

  ProgramState& state_;
  MessageService& messages_;
  CharacterPicker characterMap_;
  QGridLayout* grid_;
  // While the dialog itself moves the focus, it runs the exit handling itself, once.
  bool movingFocus_ = false;
};

// Opens the editor on entry. True when it was closed with OK; only then is the entry changed.
bool RunEntryEditor(ProgramState& state, Entry& entry, QWidget* parent, MessageService& messages,
                    CharacterPicker characterMap);

}  // namespace nalo
