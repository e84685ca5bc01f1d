#include "gui/widgets/LanguageTextFields.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QToolTip>
#include <QValidator>
#include <memory>

#include "core/data/Language.h"
#include "gui/dialogs/TextConversion.h"

namespace nalo {

LanguageFont ApplyFont(const Language* lang, const QFont& base) {
  LanguageFont result{base, CodePage::Cp1252, QString()};
  if (!lang) return result;
  result.Font = QFont(FromAnsi(lang->FontName));
  if (lang->FontSize > 0) result.Font.setPointSize(lang->FontSize);
  result.Page = CodePageOfCharset(lang->Charset);
  result.Name = FromAnsi(lang->Name);
  return result;
}

namespace {

// The text edit's own line breaks, whatever the pasted text used.
QString UnixLineBreaks(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

class CodePageValidator : public QValidator {
 public:
  explicit CodePageValidator(LanguageLineEdit* edit) : QValidator(edit), edit_(edit) {}
  State validate(QString& input, int&) const override {
    const QPoint below = edit_->mapToGlobal(QPoint(0, edit_->height()));
    return edit_->Input().Accept(input, edit_, below) ? Acceptable : Invalid;
  }

 private:
  LanguageLineEdit* edit_;
};

}  // namespace

bool LanguageInput::Accept(const QString& text, QWidget* field, const QPoint& position) {
  const std::optional<QChar> refused = RefusedCharacter(text, Page);
  if (!refused) return true;
  LastRefused = refused;
  QToolTip::showText(position, RefusalPrompt + QStringLiteral(" ") + *refused, field);
  return false;
}

namespace {
// The other key of the chord, for Ctrl or Shift; none for any other key.
Qt::KeyboardModifier OtherChordKey(int key) {
  if (key == Qt::Key_Control) return Qt::ShiftModifier;
  if (key == Qt::Key_Shift) return Qt::ControlModifier;
  return Qt::NoModifier;
}
}  // namespace

void CtrlShiftChord::Press(const QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  const Qt::KeyboardModifier other = OtherChordKey(event->key());
  if (other == Qt::NoModifier)
    armed_ = false;
  else if (event->modifiers() & other)
    armed_ = true;
}

bool CtrlShiftChord::Release(const QKeyEvent* event) {
  if (event->isAutoRepeat() || !armed_) return false;
  const Qt::KeyboardModifier other = OtherChordKey(event->key());
  // The chord ends with the second of the two keys going up.
  if (other == Qt::NoModifier || (event->modifiers() & other)) return false;
  armed_ = false;
  return true;
}

namespace {

// Shows a field's own context menu with the character map added when the field offers it.
void ExecWithCharacterMap(QMenu* menu, const QContextMenuEvent* event, const std::function<void()>& open,
                          const QString& caption) {
  if (open) {
    menu->addSeparator();
    QAction* item = menu->addAction(caption);
    item->setObjectName(QStringLiteral("ICharacterMap"));
    QObject::connect(item, &QAction::triggered, menu, open);
  }
  menu->exec(event->globalPos());
}

}  // namespace

bool LeavesForAnotherControl(const QFocusEvent* event) {
  return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

// ---- LanguageTextEdit ----

LanguageTextEdit::LanguageTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setTabChangesFocus(true);
}

void LanguageTextEdit::SetLanguage(const Language* lang) {
  const LanguageFont font = ApplyFont(lang, QApplication::font(this));
  const TextList lines = Lines();
  setFont(font.Font);
  input_.Page = font.Page;
  SetLines(lines);
}

TextList LanguageTextEdit::Lines() const {
  TextList lines;
  const QString text = toPlainText();
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QChar('\n'))) lines.push_back(EncodeText(line, input_.Page));
  if (text.endsWith(QChar('\n'))) lines.pop_back();
  return lines;
}

void LanguageTextEdit::SetLines(const TextList& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts << DecodeText(line, input_.Page);
  QString text = texts.join(QChar('\n'));
  // Lines() reads a line break at the very end as no line, so a last line that is empty needs one of its own.
  if (!lines.empty() && lines.back().empty()) text += QChar('\n');
  setPlainText(text);
}

std::string LanguageTextEdit::Line(int i) const {
  return EncodeText(document()->findBlockByNumber(i).text(), input_.Page);
}

void LanguageTextEdit::SetLine(int i, const std::string& bytes) {
  const QTextBlock block = document()->findBlockByNumber(i);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(DecodeText(bytes, input_.Page));
}

void LanguageTextEdit::InsertCharacter(unsigned char byte) {
  textCursor().insertText(QString(QChar(static_cast<char16_t>(ByteToUnicode(byte, input_.Page)))));
}

bool LanguageTextEdit::Accept(const QString& text) {
  return input_.Accept(text, this, viewport()->mapToGlobal(cursorRect().bottomLeft()));
}

void LanguageTextEdit::keyPressEvent(QKeyEvent* event) {
  chord_.Press(event);
  const QString text = event->text();
  if (!text.isEmpty() && text.front().isPrint() && !Accept(text)) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void LanguageTextEdit::keyReleaseEvent(QKeyEvent* event) {
  if (chord_.Release(event) && OnCharacterMap) {
    OnCharacterMap();
    event->accept();
    return;
  }
  QPlainTextEdit::keyReleaseEvent(event);
}

void LanguageTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() && !Accept(event->commitString())) {
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutCommit);
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void LanguageTextEdit::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  const QString text = UnixLineBreaks(source->text());
  if (Accept(text)) textCursor().insertText(text);
}

void LanguageTextEdit::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  ExecWithCharacterMap(menu.get(), event, OnCharacterMap, CharacterMapCaption);
}

void LanguageTextEdit::focusOutEvent(QFocusEvent* event) {
  chord_.Reset();
  QPlainTextEdit::focusOutEvent(event);
  if (LeavesForAnotherControl(event)) emit Left();
}

// ---- LanguageLineEdit ----

LanguageLineEdit::LanguageLineEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new CodePageValidator(this));
}

void LanguageLineEdit::SetLanguage(const Language* lang) {
  const LanguageFont font = ApplyFont(lang, QApplication::font(this));
  const std::string bytes = Bytes();
  setFont(font.Font);
  input_.Page = font.Page;
  SetBytes(bytes);
}

std::string LanguageLineEdit::Bytes() const {
  return EncodeText(text(), input_.Page);
}

void LanguageLineEdit::SetBytes(std::string_view bytes) {
  setText(DecodeText(bytes, input_.Page));
  setCursorPosition(0);  // a text longer than the field shows its start
}

void LanguageLineEdit::InsertCharacter(unsigned char byte) {
  insert(QString(QChar(static_cast<char16_t>(ByteToUnicode(byte, input_.Page)))));
}

void LanguageLineEdit::keyPressEvent(QKeyEvent* event) {
  chord_.Press(event);
  QLineEdit::keyPressEvent(event);
}

void LanguageLineEdit::keyReleaseEvent(QKeyEvent* event) {
  if (chord_.Release(event) && OnCharacterMap) {
    OnCharacterMap();
    event->accept();
    return;
  }
  QLineEdit::keyReleaseEvent(event);
}

void LanguageLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  ExecWithCharacterMap(menu.get(), event, OnCharacterMap, CharacterMapCaption);
}

void LanguageLineEdit::focusOutEvent(QFocusEvent* event) {
  chord_.Reset();
  QLineEdit::focusOutEvent(event);
  if (LeavesForAnotherControl(event)) emit Left();
}

}  // namespace nalo
