// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The character map: a language's alphabet as a grid in the language's font, so that a character the keyboard
// doesn't offer can be picked, with the code point by which the desktop types it. A Unicode language's map shows below
// its alphabet the Unicode block of the character under the cursor, with the character's code point.

#include <memory>
#include <vector>

#include "core/interface/CharMapLayout.h"
#include "gui/dialogs/DialogBase.h"

class QKeyEvent;
class QLabel;
class QTableWidget;

namespace nalo {

class MessageService;
class ProgramState;
class Language;

class CharacterMap : public DialogBase {
  Q_OBJECT

 public:
  // The language must have an alphabet. atCaret, the character under the caret of the field that opens the map
  // (0 for none), chooses the block of a Unicode language's map and is its current cell.
  CharacterMap(ProgramState& state, const Language& language, MessageService& messages, char32_t atCaret = 0,
               QWidget* parent = nullptr);

  // The character of the current cell, 0 without a current cell.
  char32_t CurrentCharacter() const;
  const CharMapLayout& Layout() const { return layout_; }
  // The Unicode block shown below the alphabet; empty for a code page.
  const UnicodeBlock& Block() const { return block_; }

  QLabel* LanguageNameLabel;
  QTableWidget* CharacterGrid;
  QLabel* AltCodeLabel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillWidgets(const Language& language, char32_t atCaret);
  // The rows below the alphabet: the cells of block_.
  void FillBlockRows();
  // The cells of rows [first, end): all of the alphabet's, or all of the block's.
  void FillRows(int first, int end);
  void ShadeBlockRows();
  // Shows the block of ch below the alphabet, unless it is shown already or a code page's map has none.
  void ShowBlockOf(char32_t ch);
  // Makes the first cell that holds ch current; false when no cell holds it.
  bool SelectCharacter(char32_t ch);
  void ShowAltCode(int row, int column);
  void ChooseCurrentCell();
  // True when the key was handled.
  bool HandleGridKey(const QKeyEvent* event);
  // The narrowest client width that shows the window's title, the language's name and every key line whole.
  int MinimumWidth(int titleBarHeight) const;
  // The character of a cell, or 0 for a cell after the last character of its part.
  char32_t CharacterAt(int row, int column) const;
  int AlphabetRows() const;

  ProgramState& state_;
  MessageService& messages_;
  std::shared_ptr<const TextRules> rules_;
  std::vector<char32_t> alphabet_;  // what the grid shows, for finding a typed character's cell
  UnicodeBlock block_;
  CharMapLayout layout_;
};

// The chosen character, or 0 when none was chosen or the language has no alphabet (an error message was then
// shown). atCaret as for the map.
char32_t RunCharacterMap(ProgramState& state, const Language& language, QWidget* parent,
                         MessageService* messages = nullptr, char32_t atCaret = 0);

}  // namespace nalo
