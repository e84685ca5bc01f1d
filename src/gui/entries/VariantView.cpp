// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entries/VariantView.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <new>

#include "core/ProgramState.h"
#include "core/data/Language.h"
#include "core/matching/ExpressionEditing.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WaitCursor.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/LanguageTextFields.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {

// Builds a fixed-size dialog with a read-only list and a Close button, then fills and runs it for
// one request. The constructor makes the controls without any text. The function below supplies
// the captions, expands the expression lines into variants, decodes them and joins them into the
// list, and opens the dialog once all of that has succeeded.
VariantView::VariantView(QWidget* parent) : DialogBase(parent) {
  VariantsEdit = MakeNamed<QPlainTextEdit>("MWords", this);
  VariantsEdit->setReadOnly(true);
  VariantsEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  VariantsEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  VariantsEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Without focus for the list, the keyboard stays with the Close button.
  VariantsEdit->setFocusPolicy(Qt::NoFocus);
  VariantsEdit->setFixedSize(300, 260);
  CloseButton = MakeButton(this, "BtnClose", ButtonRole::Cancel);
  CloseButton->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(VariantsEdit);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  UseDialogBorder(this);
}

void ShowExpressionVariants(ProgramState& state, MessageService& messages, const TextList& lines,
                            const Language& language, QWidget* parent) {
  VariantView form(parent);
  // The edge of the command: whatever the list costs, the editor and the table behind it stay as they were.
  try {
    // Destroyed on leaving the try block, also by an exception, so the wait ends before the error
    // message or the dialog appears.
    const WaitCursor wait;
    form.setWindowTitle(UiText(state.Interface, TextId::VariantsTitle));
    form.CloseButton->setText(UiText(state.Interface, TextId::ButtonClose));
    QStringList texts;
    const ListedVariants listed = ExpressionVariants(language, lines, kListedVariants);
    for (const std::string& variant : listed.Variants) texts << DecodeText(variant, language.Rules());
    // The dialog's own font, in the language's direction.
    SetLineDirection(form.VariantsEdit, ApplyFont(&language, form.font()).Direction);
    // With 25 left out, the last line reads: opening text, space, 25, space, closing text. Zero
    // adds no line.
    if (listed.NotListed > 0)
      texts << UiText(state.Interface, TextId::VariantsNotListedBefore) + QChar(' ') +
                   QString::number(listed.NotListed) + QChar(' ') +
                   UiText(state.Interface, TextId::VariantsNotListedAfter);
    // Joining copies the whole list once more, so this too belongs inside the try.
    form.VariantsEdit->setPlainText(texts.join(QChar('\n')));
  } catch (const std::bad_alloc&) {
    messages.ShowError(UiText(state.Interface, TextId::ErrorVariantsNoMemory));
    return;
  }
  AssignFormAccelerators(&form, state.Accelerators);
  // The size depends on the captions and the centring on the size, hence this order.
  form.adjustSize();
  CenterOverOwner(&form);
  form.exec();
}

}  // namespace nalo
