#pragma once
// The character map: a language's alphabet as a grid in the language's font, so that a character the keyboard
// doesn't offer can be picked, with the Alt code that would type it.

#include <string>

#include "core/interface/CharMapLayout.h"
#include "core/text/CodePage.h"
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
  // The language must have an alphabet.
  CharacterMap(ProgramState& state, const Language& language, MessageService& messages, QWidget* parent = nullptr);

  // The character of the current cell as a byte of the language's code page, 0 without a current cell.
  unsigned char CurrentCharacter() const;
  const CharMapLayout& Layout() const { return layout_; }

  QLabel* LanguageNameLabel;
  QTableWidget* CharacterGrid;
  QLabel* AltCodeLabel;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillWidgets(const Language& language);
  void ShowAltCode(int row, int column);
  void ChooseCurrentCell();
  // True when the key was handled.
  bool HandleGridKey(const QKeyEvent* event);
  // The narrowest client width that shows the window's title, the language's name and every key line whole.
  int MinimumWidth(int titleBarHeight) const;
  // The alphabet index of a cell, or -1 for a cell after the last character.
  int CharacterIndex(int row, int column) const;

  ProgramState& state_;
  MessageService& messages_;
  std::string alphabet_;  // what the grid shows, for finding a typed character's cell
  CodePage page_ = CodePage::Cp1252;
  CharMapLayout layout_;
};

// The chosen character as a byte of the language's code page, or 0 when none was chosen or the language has
// no alphabet (an error message was then shown).
unsigned char RunCharacterMap(ProgramState& state, const Language& language, QWidget* parent,
                              MessageService* messages = nullptr);

}  // namespace nalo
