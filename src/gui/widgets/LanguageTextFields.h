// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fields that hold a language's texts. They show the language's font in its direction, and they take only
// characters that the language's character set can hold: a refused character is never stored, and a hint beside
// the caret says why.

#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/io/ByteStream.h"
#include "core/text/TextRules.h"
#include "gui/dialogs/TextConversion.h"

namespace nalo {

class InterfaceTexts;
class Language;

// A language's font and the rules of its texts: how they are stored, and the direction they run in.
struct LanguageFont {
  QFont Font;
  std::shared_ptr<const TextRules> Rules;  // never null: Windows-1252 when the language isn't set
  Qt::LayoutDirection Direction = Qt::LeftToRight;
  QString Name;  // the language's name, empty when the language isn't set

  QString Decode(std::string_view stored) const;
  // Gives widget the font and the direction.
  void ApplyTo(QWidget* widget) const;
};
// The language's face and size; characters that face lacks come from a face that has them, a Han character in
// the regional form of the language's locale.
LanguageFont ApplyFont(const Language* lang, const QFont& base);

// Lines of edit run in direction and start at its leading edge; a text edit without wrapping wraps them when they
// run from right to left.
void SetLineDirection(QPlainTextEdit* edit, Qt::LayoutDirection direction);
// The character before position of text, or the one at it when there is none before on its line; 0 for none.
char32_t CharacterAt(const QString& text, int position);

// What the fields of one language share: the rules of its texts, and how a refused character is told.
class LanguageInput {
 public:
  std::shared_ptr<const TextRules> Rules{std::shared_ptr<const TextRules>(), &Windows1252Rules()};
  // The hint's first words, followed by the refused character and its code point, and its second line.
  QString RefusalPrompt;
  QString ConversionHint;
  // The last character that was refused, for whoever wants to know.
  std::optional<char32_t> LastRefused;

  // The hint's words from the interface texts.
  void SetTexts(const InterfaceTexts& texts);
  // What the hint says of a refused character.
  QString Hint(char32_t refused) const;
  // True when text may go in; otherwise shows the hint at position (global coordinates) over field.
  bool Accept(const QString& text, QWidget* field, const QPoint& position);
};

// The Ctrl and Shift chord: both keys down together, in either order, and both up again with no other key
// pressed in between; a key pressed meanwhile (Ctrl+Shift+Left, Ctrl+Shift+Z) makes it an ordinary shortcut.
class CtrlShiftChord {
 public:
  // Every key press of the field.
  void Press(const QKeyEvent* event);
  // Every key release of the field; true when it completes the chord.
  bool Release(const QKeyEvent* event);
  void Reset() { armed_ = false; }

 private:
  bool armed_ = false;
};

// A text edit of one language: lines of its stored texts.
class LanguageTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LanguageTextEdit(QWidget* parent = nullptr);

  // The language's font, rules and direction; without a language the text edit shows and takes Windows-1252.
  void SetLanguage(const Language* lang);
  LanguageInput& Input() { return input_; }

  // The lines as the text edit holds them. A line break at the very end starts no line of its own, so an Enter after
  // the last line adds nothing.
  TextList Lines() const;
  // Lines() afterwards gives the same lines, a last empty line included.
  void SetLines(const TextList& lines);
  std::string Line(int i) const;
  void SetLine(int i, const std::string& bytes);
  // Replaces the selection, or inserts at the caret, with one character.
  void InsertCharacter(char32_t ch);
  // The character under the caret (CharacterAt), 0 for none.
  char32_t CharacterAtCaret() const;

  // When set, the context menu offers the character map under this caption, and the Ctrl and Shift chord opens
  // it.
  std::function<void()> OnCharacterMap;
  QString CharacterMapCaption;
  // When set, the context menu offers to speak the line under the pointer (SpeakCaption), by its index.
  std::function<void(int line)> OnSpeakLine;
  QString SpeakCaption;

 signals:
  // The focus moved to another control of the same window (not merely to another window).
  void Left();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool Accept(const QString& text);

  LanguageInput input_;
  CtrlShiftChord chord_;
};

// A one-line field of one language, guarded like the text edit.
class LanguageLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit LanguageLineEdit(QWidget* parent = nullptr);

  void SetLanguage(const Language* lang);
  LanguageInput& Input() { return input_; }
  std::string Bytes() const;
  void SetBytes(std::string_view bytes);
  // Replaces the selection, or inserts at the caret, with one character.
  void InsertCharacter(char32_t ch);
  char32_t CharacterAtCaret() const;

  // As in the text edit: the context menu offers the character map, and the Ctrl and Shift chord opens it.
  std::function<void()> OnCharacterMap;
  QString CharacterMapCaption;

 signals:
  void Left();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  LanguageInput input_;
  CtrlShiftChord chord_;
};

// The focus left a control for another control of its window.
bool LeavesForAnotherControl(const QFocusEvent* event);

}  // namespace nalo
