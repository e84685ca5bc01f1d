#include "gui/entries/VariantView.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ProgramState.h"
#include "core/data/Language.h"
#include "core/matching/ExpressionEditing.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/WaitCursor.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/LanguageTextFields.h"

namespace nalo {

VariantView::VariantView(QWidget* parent) : DialogBase(parent) {
  VariantsMemo = new QPlainTextEdit(this);
  VariantsMemo->setObjectName(QStringLiteral("MWords"));
  VariantsMemo->setReadOnly(true);
  VariantsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  VariantsMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  VariantsMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  VariantsMemo->setFocusPolicy(Qt::NoFocus);
  VariantsMemo->setFixedSize(300, 260);
  CloseButton = MakeButton(this, "BtnClose", ButtonRole::Cancel);
  CloseButton->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(VariantsMemo);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  UseDialogBorder(this);
}

void ShowExpressionVariants(ProgramState& state, const TextList& lines, const Language& language, QWidget* parent) {
  VariantView form(parent);
  {
    const WaitCursor wait;
    form.setWindowTitle(DialogText(state, 148));
    form.CloseButton->setText(DialogText(state, 93));
    QStringList texts;
    const CodePage page = CodePageOfCharset(language.Charset);
    for (const std::string& variant : ExpressionVariants(language, lines)) texts << DecodeText(variant, page);
    form.VariantsMemo->setPlainText(texts.join(QChar('\n')));
  }
  AssignFormAccelerators(&form, state.Accelerators);
  form.adjustSize();
  CenterOnScreen(&form);
  form.exec();
}

}  // namespace nalo
