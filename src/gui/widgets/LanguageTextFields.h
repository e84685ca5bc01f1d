#pragma once
// Fields that hold a language's texts. They show the language's font, and they take only characters that the
// language's code page can hold: a refused character is never stored, and a hint beside the caret says why.

#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/io/ByteStream.h"
#include "core/text/CodePage.h"

namespace nalo {

class Language;

// A language's font: its face and size, and the code page its texts are stored in.
struct LanguageFont {
  QFont Font;
  CodePage Page = CodePage::Cp1252;
  QString Name;  // the language's name, empty when the language isn't set
};
LanguageFont ApplyFont(const Language* lang, const QFont& base);

// What the fields of one language share: the code page, and how a refused character is told.
class LanguageInput {
 public:
  CodePage Page = CodePage::Cp1252;
  // The hint's words; the refused character follows after a blank.
  QString RefusalPrompt;
  // The last character that was refused, for whoever wants to know.
  std::optional<QChar> LastRefused;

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

// A text edit of one language: lines of bytes in the language's code page.
class LanguageTextEdit : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit LanguageTextEdit(QWidget* parent = nullptr);

  // The language's font and code page; without a language the text edit shows and takes Windows-1252.
  void SetLanguage(const Language* lang);
  LanguageInput& Input() { return input_; }

  // The lines as the text edit holds them. A line break at the very end starts no line of its own, so an Enter after
  // the last line adds nothing.
  TextList Lines() const;
  // Lines() afterwards gives the same lines, a last empty line included.
  void SetLines(const TextList& lines);
  std::string Line(int i) const;
  void SetLine(int i, const std::string& bytes);
  // Replaces the selection, or inserts at the caret, with one character given in the code page.
  void InsertCharacter(unsigned char byte);

  // When set, the context menu offers the character map under this caption, and the Ctrl and Shift chord opens
  // it.
  std::function<void()> OnCharacterMap;
  QString CharacterMapCaption;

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
  // Replaces the selection, or inserts at the caret, with one character given in the code page.
  void InsertCharacter(unsigned char byte);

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
