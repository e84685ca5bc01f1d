// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/LanguageTextFields.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QStyle>
#include <QTextBlock>
#include <QTextOption>
#include <QToolTip>
#include <QValidator>
#include <memory>

#include "core/data/Language.h"
#include "core/text/WritingSystem.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"

namespace nalo {

namespace {

// The faces that Debian's fonts-noto-cjk installs, one for each regional form of the Han characters.
QString HanFace(HanForm form) {
  switch (form) {
    case HanForm::Japanese: return QStringLiteral("Noto Sans CJK JP");
    case HanForm::Korean: return QStringLiteral("Noto Sans CJK KR");
    case HanForm::SimplifiedChinese: return QStringLiteral("Noto Sans CJK SC");
    case HanForm::TraditionalChinese: return QStringLiteral("Noto Sans CJK TC");
    case HanForm::None: break;
  }
  return {};
}

}  // namespace

QString LanguageFont::Decode(std::string_view stored) const {
  return DecodeText(stored, *Rules);
}

void LanguageFont::ApplyTo(QWidget* widget) const {
  widget->setFont(Font);
  widget->setLayoutDirection(Direction);
}

// Without a language the result is base with the rules of a fresh LanguageInput, from left to
// right and with no name. With one, base plays no part: the font starts from the language's face.
LanguageFont ApplyFont(const Language* lang, const QFont& base) {
  LanguageFont result{base, LanguageInput().Rules, Qt::LeftToRight, QString()};
  if (!lang) return result;
  const QString face = FromAnsi(lang->FontName);
  result.Font = QFont(face);
  // Every other script finds its face through the system's fallback, which can't tell a Japanese Han character
  // from a Chinese one.
  if (const QString han = HanFace(HanFormOf(lang->Locale)); !han.isEmpty()) result.Font.setFamilies({face, han});
  if (lang->FontSize > 0) result.Font.setPointSize(lang->FontSize);
  result.Rules = MakeTextRules(lang->Charset, lang->Locale);
  // Reads the rules, so they must be made first.
  result.Direction = RunsRightToLeft(lang->Locale, lang->Alphabet, *result.Rules) ? Qt::RightToLeft : Qt::LeftToRight;
  result.Name = FromAnsi(lang->Name);
  return result;
}

void SetLineDirection(QPlainTextEdit* edit, Qt::LayoutDirection direction) {
  edit->setLayoutDirection(direction);
  // The widget's direction mirrors only its frame, and a plain text document aligns its lines by their
  // alignment alone: both follow the direction, so that every line starts at its leading edge. A right-aligned
  // line is set in the view's width, so one longer than that wraps instead of running out of reach to the left.
  QTextOption option = edit->document()->defaultTextOption();
  option.setTextDirection(direction);
  option.setAlignment(QStyle::visualAlignment(direction, Qt::AlignLeft));
  edit->document()->setDefaultTextOption(option);
  edit->setLineWrapMode(direction == Qt::RightToLeft ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// The character before the caret counts, and the one after it only at the start of a line or of
// the text. In "ab\nc" position 2 gives b; position 3 finds the line break before it and gives c.
// Empty text gives 0.
char32_t CharacterAt(const QString& text, int position) {
  const auto at = [&text](qsizetype i) -> char32_t {
    if (i < 0 || i >= text.size() || text[i] == QChar('\n')) return 0;
    // Either half of a surrogate pair gives the whole character, wherever the position falls: for
    // U+20000, stored as D840 DC00, both units answer 20000. A half without its partner is
    // returned as it is.
    if (text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
      return QChar::surrogateToUcs4(text[i - 1], text[i]);
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      return QChar::surrogateToUcs4(text[i], text[i + 1]);
    return text[i].unicode();
  };
  const char32_t before = at(position - 1);
  return before != 0 ? before : at(position);
}

namespace {

// The text edit's own line breaks, whatever the pasted text used.
QString UnixLineBreaks(QString text) {
  // The pair goes first: with the single replacement first, "\r\n" would become two line breaks
  // and leave an empty line between the pasted ones.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar('\r'), QChar('\n'));
  return text;
}

class CodePageValidator : public QValidator {
 public:
  explicit CodePageValidator(LanguageLineEdit* edit) : QValidator(edit), edit_(edit) {}
  // The line edit hands over the whole text as it would stand after a change, typed or pasted, and
  // takes the change back on Invalid. Accept has then already shown the hint below the field.
  State validate(QString& input, int&) const override {
    const QPoint below = edit_->mapToGlobal(QPoint(0, edit_->height()));
    return edit_->Input().Accept(input, edit_, below) ? Acceptable : Invalid;
  }

 private:
  LanguageLineEdit* edit_;
};

}  // namespace

void LanguageInput::SetTexts(const InterfaceTexts& texts) {
  RefusalPrompt = UiText(texts, TextId::RefusedCharacter);
  ConversionHint = UiText(texts, TextId::RefusedCharacterConversion);
}

QString LanguageInput::Hint(char32_t refused) const {
  // At least four hexadecimal digits: E9 becomes 00E9, while 20000 keeps its five.
  const QString code = QString::number(static_cast<uint>(refused), 16).toUpper().rightJustified(4, QChar('0'));
  return RefusalPrompt + QStringLiteral(" ") + QString::fromUcs4(&refused, 1) + QStringLiteral(" (U+") + code +
         QStringLiteral(")\n") + ConversionHint;
}

bool LanguageInput::Accept(const QString& text, QWidget* field, const QPoint& position) {
  const std::optional<char32_t> refused = RefusedCharacter(text, *Rules);
  if (!refused) return true;
  LastRefused = refused;
  QToolTip::showText(position, Hint(*refused), field);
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

// The chord is armed when Ctrl or Shift goes down while the other is held, and any other key
// disarms it, so Ctrl+Shift+Right only moves the selection.
void CtrlShiftChord::Press(const QKeyEvent* event) {
  if (event->isAutoRepeat()) return;
  const Qt::KeyboardModifier other = OtherChordKey(event->key());
  if (other == Qt::NoModifier)
    armed_ = false;
  else if (event->modifiers() & other)
    armed_ = true;
}

// Ctrl down, Shift down, Shift up, Ctrl up: the second press arms the chord, the first release
// still finds Ctrl held and answers false, and the last answers true, once.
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

// A switch to another window or an opened popup, such as the field's own context menu, takes the
// focus only for a while; the fields then don't emit Left.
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
  // Starts from the application's font for this kind of widget and not from the widget's own,
  // which an earlier language may have set.
  const LanguageFont font = ApplyFont(lang, QApplication::font(this));
  // Order matters: the text is turned into bytes by the old rules before they are replaced, and
  // SetLines decodes the same bytes by the new ones.
  const TextList lines = Lines();
  font.ApplyTo(this);
  SetLineDirection(this, font.Direction);
  input_.Rules = font.Rules;
  SetLines(lines);
}

TextList LanguageTextEdit::Lines() const {
  TextList lines;
  const QString text = toPlainText();
  if (text.isEmpty()) return lines;
  for (const QString& line : text.split(QChar('\n'))) lines.push_back(EncodeText(line, *input_.Rules));
  // A break at the very end closes the last line and starts no new one: "a\n" is the one line a,
  // "\n" one empty line, and empty text no line at all.
  if (text.endsWith(QChar('\n'))) lines.pop_back();
  return lines;
}

// Written so that Lines() reads the same lines back: a and an empty line join to "a\n", and the
// added break makes "a\n\n", which is two lines again.
void LanguageTextEdit::SetLines(const TextList& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts << DecodeText(line, *input_.Rules);
  QString text = texts.join(QChar('\n'));
  // Lines() reads a line break at the very end as no line, so a last line that is empty needs one of its own.
  if (!lines.empty() && lines.back().empty()) text += QChar('\n');
  setPlainText(text);
}

std::string LanguageTextEdit::Line(int i) const {
  return EncodeText(document()->findBlockByNumber(i).text(), *input_.Rules);
}

void LanguageTextEdit::SetLine(int i, const std::string& bytes) {
  const QTextBlock block = document()->findBlockByNumber(i);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  // The selection stops before the line break, so the lines around stay. An insertion through a
  // cursor also stays in the undo history, which SetLines clears.
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(DecodeText(bytes, *input_.Rules));
}

void LanguageTextEdit::InsertCharacter(char32_t ch) {
  textCursor().insertText(QString::fromUcs4(&ch, 1));
}

char32_t LanguageTextEdit::CharacterAtCaret() const {
  // The plain text joins the blocks with one line break each, as the document counts its positions.
  return CharacterAt(toPlainText(), textCursor().position());
}

bool LanguageTextEdit::Accept(const QString& text) {
  return input_.Accept(text, this, viewport()->mapToGlobal(cursorRect().bottomLeft()));
}

void LanguageTextEdit::keyPressEvent(QKeyEvent* event) {
  chord_.Press(event);
  const QString text = event->text();
  // Only printable text is checked, so Backspace, Enter and Ctrl+C, whose text is a control
  // character or empty, reach the base class.
  if (!text.isEmpty() && text.front().isPrint() && !Accept(text)) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void LanguageTextEdit::keyReleaseEvent(QKeyEvent* event) {
  // Release is asked first, so that the chord ends even where no character map is offered.
  if (chord_.Release(event) && OnCharacterMap) {
    OnCharacterMap();
    event->accept();
    return;
  }
  QPlainTextEdit::keyReleaseEvent(event);
}

void LanguageTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty() && !Accept(event->commitString())) {
    // A refused commit is left out, but the rest of the event goes on so that the input method's
    // preedit text is kept up to date.
    QInputMethodEvent withoutCommit(event->preeditString(), event->attributes());
    QPlainTextEdit::inputMethodEvent(&withoutCommit);
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

void LanguageTextEdit::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  const QString text = UnixLineBreaks(source->text());
  // All or nothing: one refused character keeps the whole pasted text out.
  if (Accept(text)) textCursor().insertText(text);
}

void LanguageTextEdit::contextMenuEvent(QContextMenuEvent* event) {
  std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  if (OnSpeakLine) {
    // From the keyboard the menu is of the caret's line.
    const int line = event->reason() == QContextMenuEvent::Mouse ? cursorForPosition(event->pos()).blockNumber()
                                                                 : textCursor().blockNumber();
    menu->addSeparator();
    QAction* speak = menu->addAction(SpeakCaption);
    speak->setObjectName(QStringLiteral("ISpeak"));
    speak->setEnabled(!Line(line).empty());
    connect(speak, &QAction::triggered, menu.get(), [this, line] { OnSpeakLine(line); });
  }
  ExecWithCharacterMap(menu.get(), event, OnCharacterMap, CharacterMapCaption);
}

void LanguageTextEdit::focusOutEvent(QFocusEvent* event) {
  // The key releases go to another control from now on; a chord left armed could open the
  // character map at a later release here.
  chord_.Reset();
  QPlainTextEdit::focusOutEvent(event);
  if (LeavesForAnotherControl(event)) emit Left();
}

// ---- LanguageLineEdit ----

LanguageLineEdit::LanguageLineEdit(QWidget* parent) : QLineEdit(parent) {
  // The validator does the checking for typing, pasting and input methods alike, so this class
  // needs none of the insertion handlers that LanguageTextEdit overrides.
  setValidator(new CodePageValidator(this));
}

void LanguageLineEdit::SetLanguage(const Language* lang) {
  const LanguageFont font = ApplyFont(lang, QApplication::font(this));
  // As in LanguageTextEdit, the bytes are taken by the old rules before the new ones come in.
  const std::string bytes = Bytes();
  font.ApplyTo(this);
  input_.Rules = font.Rules;
  SetBytes(bytes);
}

std::string LanguageLineEdit::Bytes() const {
  return EncodeText(text(), *input_.Rules);
}

void LanguageLineEdit::SetBytes(std::string_view bytes) {
  setText(DecodeText(bytes, *input_.Rules));
  setCursorPosition(0);  // a text longer than the field shows its start
}

void LanguageLineEdit::InsertCharacter(char32_t ch) {
  // insert() passes the validator, so a refused character is held back with the hint, as when
  // typed.
  insert(QString::fromUcs4(&ch, 1));
}

char32_t LanguageLineEdit::CharacterAtCaret() const {
  return CharacterAt(text(), cursorPosition());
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
