// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/languages/TryAnswerDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/data/Entry.h"
#include "core/data/Language.h"
#include "core/interface/InterfaceTexts.h"
#include "core/matching/AnswerExplanation.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/UiText.h"
#include "gui/training/AnswerMarkup.h"
#include "gui/widgets/LanguageTextFields.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {

// Judges a typed answer against one expression line at each change of either field, so the verdict
// follows the typing. Both fields work under the language being tried and hand over their text as
// bytes; these go into ExplainAnswer, whose result fills the verdict and the rich-text explanation
// below it. The language and the texts are held by reference, so both must outlive the dialog.
TryAnswerDialog::TryAnswerDialog(const InterfaceTexts& texts, const Language& language, QWidget* parent)
    : DialogBase(parent), texts_(texts), language_(language) {
  setWindowTitle(UiText(texts, TextId::LanguageTryAnswer).remove(QStringLiteral("...")));
  ExpressionEdit = MakeNamed<LanguageLineEdit>("EExpression", this);
  AnswerEdit = MakeNamed<LanguageLineEdit>("EAnswer", this);
  for (LanguageLineEdit* edit : {ExpressionEdit, AnswerEdit}) {
    edit->SetLanguage(&language);
    edit->Input().RefusalPrompt = UiText(texts, TextId::RefusedCharacter);
    edit->setMinimumWidth(360);
    connect(edit, &QLineEdit::textChanged, this, &TryAnswerDialog::Judge);
  }
  VerdictLabel = MakeLabel(this, "LVerdict");
  QFont bold = VerdictLabel->font();
  bold.setBold(true);
  VerdictLabel->setFont(bold);
  ExplanationLabel = MakeLabel(this, "LExplanation");
  ExplanationLabel->setTextFormat(Qt::RichText);
  ExplanationLabel->setWordWrap(true);
  CloseButton = MakeButton(this, "BtnClose", ButtonRole::Default);
  CloseButton->setText(UiText(texts, TextId::ButtonClose));
  SetCancelButton(CloseButton);

  QLabel* expressionLabel = MakeLabel(this, "LExpression", ExpressionEdit);
  expressionLabel->setText(UiText(texts, TextId::TryAnswerExpression));
  QLabel* answerLabel = MakeLabel(this, "LAnswer", AnswerEdit);
  answerLabel->setText(UiText(texts, TextId::TryAnswerAnswer));
  auto* fields = new QFormLayout;
  fields->addRow(expressionLabel, ExpressionEdit);
  fields->addRow(answerLabel, AnswerEdit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(VerdictLabel);
  layout->addWidget(ExplanationLabel);
  layout->addStretch();
  layout->addWidget(CloseButton, 0, Qt::AlignRight);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
  Judge();
}

void TryAnswerDialog::Judge() {
  // Without an expression there is nothing to judge against, and the labels are cleared so that no
  // earlier verdict stays. An empty answer to a given expression is still judged.
  if (ExpressionEdit->text().isEmpty()) {
    VerdictLabel->clear();
    ExplanationLabel->clear();
    return;
  }
  // A temporary entry brings the line into the form that ExplainAnswer takes: it is stored as the
  // single line of Expressions1 and read back through Expressions(1). As the entry is new at each
  // call, nothing of an earlier expression can remain in it.
  Entry entry;
  entry.SetLines(EntryField::Expressions1, {ExpressionEdit->Bytes()});
  const AnswerExplanation e = ExplainAnswer(language_, AnswerEdit->Bytes(), entry.Expressions(1));
  VerdictLabel->setText(UiText(texts_, e.Right ? TextId::TryAnswerRight : TextId::TryAnswerWrong));
  ExplanationLabel->setText(ExplanationHtml(e, *AnswerEdit->Input().Rules, AnswerEdit->font(), texts_));
}

}  // namespace nalo
