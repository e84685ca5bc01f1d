#include "gui/entries/VariantView.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/ProgramState.h"
#include "gui/dialogs/DialogHelpers.h"
#include "core/data/Language.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/dialogs/WaitCursor.h"
#include "core/matching/ExpressionEditing.h"
#include "gui/widgets/LanguageTextFields.h"

namespace nalo {

VariantView::VariantView(QWidget* parent) : DialogBase(parent) {
  MWords = new QPlainTextEdit(this);
  MWords->setObjectName(QStringLiteral("MWords"));
  MWords->setReadOnly(true);
  MWords->setLineWrapMode(QPlainTextEdit::NoWrap);
  MWords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MWords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MWords->setFocusPolicy(Qt::NoFocus);
  MWords->setFixedSize(300, 260);
  BtnClose = MakeButton(this, "BtnClose", ButtonRole::Cancel);
  BtnClose->setDefault(true);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnClose);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MWords);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  UseDialogBorder(this);
}

void ShowExpressionVariants(ProgramState& state, const TextList& lines, const Language& language, QWidget* parent) {
  VariantView form(parent);
  {
    const WaitCursor wait;
    form.setWindowTitle(DialogText(state, 148));
    form.BtnClose->setText(DialogText(state, 93));
    QStringList texts;
    const CodePage page = CodePageOfCharset(language.Charset);
    for (const std::string& variant : ExpressionVariants(language, lines)) texts << DecodeText(variant, page);
    form.MWords->setPlainText(texts.join(QChar('\n')));
  }
  AssignFormAccelerators(&form, state.Accelerators);
  form.adjustSize();
  CenterOnScreen(&form);
  form.exec();
}

}  // namespace nalo
