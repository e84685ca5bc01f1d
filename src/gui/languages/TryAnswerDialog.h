// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Trying an answer under a language's rules as they are being edited: an expression line and a typed answer,
// judged as the test judges it, with the explanation the test's solution page gives.

#include "gui/dialogs/DialogBase.h"

class QLabel;
class QPushButton;

namespace nalo {

class InterfaceTexts;
class Language;
class LanguageLineEdit;

class TryAnswerDialog : public DialogBase {
  Q_OBJECT

 public:
  // language is read at every change of the fields, so it may change between two trials.
  TryAnswerDialog(const InterfaceTexts& texts, const Language& language, QWidget* parent = nullptr);

  LanguageLineEdit* ExpressionEdit;
  LanguageLineEdit* AnswerEdit;
  QLabel* VerdictLabel;
  QLabel* ExplanationLabel;
  QPushButton* CloseButton;

 private:
  // Judges the answer against the expression line and shows the verdict and its explanation.
  void Judge();

  const InterfaceTexts& texts_;
  const Language& language_;
};

}  // namespace nalo
