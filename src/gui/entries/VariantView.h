// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view of every variant that the lines of an expression text edit stand for.

#include "core/io/ByteStream.h"
#include "gui/dialogs/DialogBase.h"

class QPlainTextEdit;
class QPushButton;

namespace nalo {

class ProgramState;
class Language;
class MessageService;

// The variants of the lines of an expression text edit, read-only.
class VariantView : public DialogBase {
  Q_OBJECT

 public:
  explicit VariantView(QWidget* parent = nullptr);

  QPlainTextEdit* VariantsEdit;
  QPushButton* CloseButton;
};

// Shows the variants of the lines, once each, sorted by the language's alphabet: all of them, or the first
// kListedVariants and a line that says how many more there are at most. When memory runs out, an error
// message takes the list's place.
void ShowExpressionVariants(ProgramState& state, MessageService& messages, const TextList& lines,
                            const Language& language, QWidget* parent);

}  // namespace nalo
