// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field a test answer is typed into: one line of the answer language that wraps and grows, so that a long
// answer shows whole. Enter hands the answer in instead of breaking the line.

#include <string>
#include <string_view>

#include "gui/widgets/LanguageTextFields.h"

namespace nalo {

class AnswerTextEdit : public LanguageTextEdit {
  Q_OBJECT

 public:
  explicit AnswerTextEdit(QWidget* parent = nullptr);

  // The language's font, rules and direction; the answer wraps in either direction.
  void SetLanguage(const Language* lang);
  // The answer in the language's encoding; line breaks pasted into it count as blanks.
  std::string Bytes() const;
  // Shows bytes with the caret after them.
  void SetBytes(std::string_view bytes);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void Submitted();
  // A key other than Enter was pressed in the field.
  void KeyTyped();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // As high as its wrapped lines, up to kMostLines; beyond that it scrolls.
  void FitHeight();
  int HeightForLines(int lines) const;
};

}  // namespace nalo
