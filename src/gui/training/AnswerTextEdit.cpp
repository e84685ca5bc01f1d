// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/training/AnswerTextEdit.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <algorithm>

namespace nalo {
namespace {

// Gives an answer field that grows with its text up to this many lines and scrolls beyond that.
// Each change of the document runs FitHeight, which counts the wrapped lines and fixes the height
// through HeightForLines; sizeHint then reports that height to layouts. Enter submits instead of
// breaking the line, and Bytes returns the content as a single line.
constexpr int kMostLines = 8;

}  // namespace

AnswerTextEdit::AnswerTextEdit(QWidget* parent) : LanguageTextEdit(parent) {
  setTabChangesFocus(true);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(document(), &QTextDocument::contentsChanged, this, &AnswerTextEdit::FitHeight);
  // No change has been signalled yet, so the first height is set by hand.
  FitHeight();
}

void AnswerTextEdit::SetLanguage(const Language* lang) {
  LanguageTextEdit::SetLanguage(lang);
  // Set again after the base class's call, so that wrapping holds whatever mode that call leaves.
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

std::string AnswerTextEdit::Bytes() const {
  std::string bytes;
  const TextList lines = Lines();
  // Lines are joined by one blank: "ab" and "c" give "ab c".
  for (std::size_t i = 0; i < lines.size(); ++i) bytes += (i ? " " : "") + lines[i];
  return bytes;
}

void AnswerTextEdit::SetBytes(std::string_view bytes) {
  SetLines({std::string(bytes)});
  moveCursor(QTextCursor::End);
}

int AnswerTextEdit::HeightForLines(int lines) const {
  const QMargins margins = contentsMargins();
  return lines * fontMetrics().lineSpacing() + static_cast<int>(2 * document()->documentMargin()) + margins.top() +
         margins.bottom() + 2 * frameWidth();
}

QSize AnswerTextEdit::sizeHint() const {
  return {LanguageTextEdit::sizeHint().width(), height()};
}

QSize AnswerTextEdit::minimumSizeHint() const {
  return {LanguageTextEdit::minimumSizeHint().width(), HeightForLines(1)};
}

void AnswerTextEdit::FitHeight() {
  int lines = 0;
  for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
    lines += block.layout() ? std::max(block.layout()->lineCount(), 1) : 1;
  // Ten lines give the height of eight and a scroll bar; an empty field keeps the height of one.
  setFixedHeight(HeightForLines(std::clamp(lines, 1, kMostLines)));
  setVerticalScrollBarPolicy(lines > kMostLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void AnswerTextEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    emit Submitted();
    return;
  }
  // Sent before the base class handles the key, so a receiver called directly still finds the text
  // as it was.
  emit KeyTyped();
  LanguageTextEdit::keyPressEvent(event);
}

}  // namespace nalo
