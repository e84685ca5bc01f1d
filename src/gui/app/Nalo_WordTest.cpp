/*
 * Expands the lines of an expression memo into their variants and shows them, one per line, in a
 * read-only window. ShowExpressionVariants fills the window completely before running it, and
 * returns once it is closed.
 */
#include "app/Nalo_WordTest.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ProgramState.h"
#include "app/SelDlgUtils.h"
#include "data/Nalo_Lang.h"
#include "interface/KelVCLUtilsQt.h"
#include "interface/WaitCursor.h"
#include "matching/ExpressionEditing.h"
#include "widgets/LangText.h"

namespace nalo {

TFWordTest::TFWordTest(QWidget* parent) : TNaloDialog(parent) {
  MWords = new QPlainTextEdit(this);
  MWords->setObjectName(QStringLiteral("MWords"));
  MWords->setReadOnly(true);
  MWords->setLineWrapMode(QPlainTextEdit::NoWrap);
  MWords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MWords->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The text takes no focus, which leaves the keyboard to the close button.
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

void ShowExpressionVariants(ProgramState& state, const TextList& lines, const TNaloLang& language, QWidget* parent) {
  TFWordTest form(parent);
  {
    // Lives only in this block, so the wait cursor covers working out the variants and is gone
    // before the dialog waits for the user.
    const WaitCursor wait;
    form.setWindowTitle(DialogText(state, 148));
    form.BtnClose->setText(DialogText(state, 93));
    QStringList texts;
    // The variants are bytes in the language's own character set and must be decoded with its code
    // page to show the right letters.
    const CodePage page = CodePageOfCharset(language.Charset);
    for (const std::string& variant : ExpressionVariants(language, lines)) texts << DecodeText(variant, page);
    form.MWords->setPlainText(texts.join(QChar('\n')));
  }
  AssignFormAccelerators(&form, state.Accelerators);
  // Has to precede CenterOnScreen, which computes the position from the window's width and height.
  form.adjustSize();
  CenterOnScreen(&form);
  form.exec();
}

}  // namespace nalo
