#pragma once
// The view of every variant that the lines of an expression memo stand for.

#include "data/StreamUtil.h"
#include "interface/NaloDialog.h"

class QPlainTextEdit;
class QPushButton;

namespace nalo {

class ProgramState;
class TNaloLang;

// The variants of the lines of an expression memo, read-only.
class TFWordTest : public TNaloDialog {
  Q_OBJECT

 public:
  explicit TFWordTest(QWidget* parent = nullptr);

  QPlainTextEdit* MWords;
  QPushButton* BtnClose;
};

// Shows every variant of the lines, once each, sorted by the language's alphabet.
void ShowExpressionVariants(ProgramState& state, const TextList& lines, const TNaloLang& language, QWidget* parent);

}  // namespace nalo
