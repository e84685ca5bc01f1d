#pragma once
// The view of every variant that the lines of an expression memo stand for.

#include "core/io/ByteStream.h"
#include "gui/dialogs/DialogBase.h"

class QPlainTextEdit;
class QPushButton;

namespace nalo {

class ProgramState;
class Language;

// The variants of the lines of an expression memo, read-only.
class VariantView : public DialogBase {
  Q_OBJECT

 public:
  explicit VariantView(QWidget* parent = nullptr);

  QPlainTextEdit* VariantsMemo;
  QPushButton* CloseButton;
};

// Shows every variant of the lines, once each, sorted by the language's alphabet.
void ShowExpressionVariants(ProgramState& state, const TextList& lines, const Language& language, QWidget* parent);

}  // namespace nalo
