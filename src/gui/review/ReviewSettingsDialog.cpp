// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/review/ReviewSettingsDialog.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/ProgramState.h"
#include "core/review/ReviewOptimizer.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WaitCursor.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/review/ReviewLogMessage.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// Lets the learner edit the scheduling settings on a copy taken from the review log, which is
// written back only when OK is pressed. The constructor fills the controls from the copy; Optimize
// and UseDefaults change just the parameters in it, and Settings merges it with what the controls
// hold. A fit runs on the GUI thread and handles events from its progress callback, so fitting_
// and abort_ carry state between the fit and the clicks made during it. StoreSettings closes the
// dialog only once the log has taken the settings.
QString Loss(double loss) {
  return QLocale::system().toString(loss, 'f', 4);
}

}  // namespace

ReviewSettingsDialog::ReviewSettingsDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent),
      state_(state),
      messages_(messages),
      settings_(state.Reviews.Log(ReviewLog::Access::Read).Settings()) {
  setObjectName(QStringLiteral("FReviewSettings"));
  RetentionEdit = MakeNamed<QDoubleSpinBox>("ERetention", this);
  // The range comes before the value, because a spin box clamps a value to the range in force. The
  // settings hold a fraction and the control a percentage with one decimal: 0.9 shows as 90.0, and
  // 0.8567 as 85.7, which Settings would return as 0.857.
  RetentionEdit->setRange(kLowestRetention * 100.0, kHighestRetention * 100.0);
  RetentionEdit->setDecimals(1);
  RetentionEdit->setValue(settings_.DesiredRetention * 100.0);
  MaximumIntervalEdit = MakeNamed<QSpinBox>("EMaxInterval", this);
  MaximumIntervalEdit->setRange(1, kLongestInterval);
  MaximumIntervalEdit->setValue(settings_.MaximumInterval);
  NewPerDayEdit = MakeNamed<QSpinBox>("ENewPerDay", this);
  NewPerDayEdit->setRange(0, kMostNewPerDay);
  NewPerDayEdit->setValue(settings_.NewPerDay);
  RetentionLabel = MakeLabel(this, "LRetention", RetentionEdit);
  MaximumIntervalLabel = MakeLabel(this, "LMaxInterval", MaximumIntervalEdit);
  NewPerDayLabel = MakeLabel(this, "LNewPerDay", NewPerDayEdit);
  ParametersLabel = MakeLabel(this, "LParameters");
  OptimizeButton = MakeButton(this, "BtnOptimize", ButtonRole::Plain);
  DefaultsButton = MakeButton(this, "BtnDefaults", ButtonRole::Plain);
  FitBar = MakeNamed<QProgressBar>("PBFit", this);
  // Optimize scales its progress by this maximum, so a Done of 0.25 puts the bar at 250.
  FitBar->setRange(0, 1000);
  FitBar->hide();
  AbortButton = MakeButton(this, "BtnAbort", ButtonRole::Plain);
  AbortButton->hide();
  FitMessage = MakeLabel(this, "LFitResult");
  FitMessage->setWordWrap(true);
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);

  const InterfaceTexts& texts = state.Interface;
  setWindowTitle(UiText(texts, TextId::ReviewSettingsTitle));
  RetentionLabel->setText(UiText(texts, TextId::ReviewSettingsRetention));
  MaximumIntervalLabel->setText(UiText(texts, TextId::ReviewSettingsMaximumInterval));
  NewPerDayLabel->setText(UiText(texts, TextId::ReviewSettingsNewPerDay));
  OptimizeButton->setText(UiText(texts, TextId::ReviewSettingsOptimize));
  DefaultsButton->setText(UiText(texts, TextId::ReviewSettingsDefaults));
  AbortButton->setText(UiText(texts, TextId::ButtonAbort));
  OkButton->setText(UiText(texts, TextId::ButtonOk));
  CancelButton->setText(UiText(texts, TextId::ButtonCancel));

  auto* form = new QFormLayout;
  form->addRow(RetentionLabel, RetentionEdit);
  form->addRow(MaximumIntervalLabel, MaximumIntervalEdit);
  form->addRow(NewPerDayLabel, NewPerDayEdit);
  auto* fitButtons = new QHBoxLayout;
  fitButtons->addWidget(OptimizeButton);
  fitButtons->addWidget(DefaultsButton);
  fitButtons->addStretch();
  auto* fitProgress = new QHBoxLayout;
  fitProgress->addWidget(FitBar, 1);
  fitProgress->addWidget(AbortButton);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(8);
  layout->addWidget(ParametersLabel);
  layout->addLayout(fitButtons);
  layout->addLayout(fitProgress);
  layout->addWidget(FitMessage);
  layout->addStretch();
  layout->addLayout(buttons);
  FitMessage->setMinimumWidth(360);

  connect(OptimizeButton, &QPushButton::clicked, this, &ReviewSettingsDialog::Optimize);
  connect(DefaultsButton, &QPushButton::clicked, this, &ReviewSettingsDialog::UseDefaults);
  // The click only sets a flag; the running fit learns of it from the return value of its progress
  // callback.
  connect(AbortButton, &QPushButton::clicked, this, [this] { abort_ = true; });
  connect(OkButton, &QPushButton::clicked, this, &ReviewSettingsDialog::StoreSettings);
  UseDialogBorder(this);
  AssignFormAccelerators(this, state.Accelerators);
  ShowParameters();
}

// Starts from settings_, so that whatever has no control here, such as the parameters, is carried
// through unchanged. The retention goes back from a percentage to a fraction, 90.0 to 0.9.
ReviewSettings ReviewSettingsDialog::Settings() const {
  ReviewSettings settings = settings_;
  settings.DesiredRetention = RetentionEdit->value() / 100.0;
  settings.MaximumInterval = MaximumIntervalEdit->value();
  settings.NewPerDay = NewPerDayEdit->value();
  return settings;
}

// Depends on both settings_.Parameters and fitting_, so it must run again after either changes.
// The defaults button is enabled only when there is something to reset and no fit is running.
void ReviewSettingsDialog::ShowParameters() {
  const bool defaults = settings_.Parameters == kDefaultModelParameters;
  ParametersLabel->setText(UiText(
      state_.Interface, defaults ? TextId::ReviewSettingsDefaultParameters : TextId::ReviewSettingsFittedParameters));
  DefaultsButton->setEnabled(!defaults && !fitting_);
}

void ReviewSettingsDialog::Optimize() {
  // Events are handled during a fit, so this method could otherwise be entered again before the
  // first call has returned.
  if (fitting_) return;
  ReviewLog& log = state_.Reviews.Log(ReviewLog::Access::Read);
  const std::vector<ReviewHistory> histories = log.Histories();
  const InterfaceTexts& texts = state_.Interface;
  // Counted before any control changes: with too few reviews the dialog names the number needed
  // and the number found, and stays idle.
  const int reviews = FittedReviewCount(histories);
  if (reviews < kFewestReviewsToFit) {
    FitMessage->setText(UiText(texts, TextId::OptimizeTooFewReviews).arg(kFewestReviewsToFit).arg(reviews));
    return;
  }
  fitting_ = true;
  abort_ = false;
  // With these buttons off, the settings can't be stored or reset while the fit is working from
  // them. The spin boxes stay usable, as the fit doesn't read them.
  for (QWidget* w : {static_cast<QWidget*>(OptimizeButton), static_cast<QWidget*>(DefaultsButton),
                     static_cast<QWidget*>(OkButton), static_cast<QWidget*>(CancelButton)})
    w->setEnabled(false);
  FitBar->setValue(0);
  FitBar->show();
  AbortButton->show();
  FitMessage->setText(UiText(texts, TextId::OptimizeRunning).arg(reviews));
  // Escape aborts the fit rather than closing the dialog under it.
  SetCancelButton(AbortButton);
  // Starts from the parameters in use and blocks until the fit ends. The callback handles pending
  // events, without which neither the bar would be redrawn nor a click on Abort arrive, and
  // returns false once abort_ is set.
  const FitResult fit = FitParameters(histories, settings_.Parameters, [this](const FitProgress& progress) {
    FitBar->setValue(static_cast<int>(progress.Done * FitBar->maximum()));
    QCoreApplication::processEvents();
    return !abort_;
  });
  SetCancelButton(CancelButton);
  // Cleared before ShowParameters is called below, which would otherwise leave the defaults button
  // disabled.
  fitting_ = false;
  FitBar->hide();
  AbortButton->hide();
  // The defaults button is left out, since ShowParameters decides on it from the parameters that
  // result.
  for (QWidget* w :
       {static_cast<QWidget*>(OptimizeButton), static_cast<QWidget*>(OkButton), static_cast<QWidget*>(CancelButton)})
    w->setEnabled(true);
  // Only an improved fit replaces the parameters; after the other outcomes settings_ is as it was
  // before.
  switch (fit.What) {
    case FitResult::Outcome::Improved:
      settings_.Parameters = fit.Parameters;
      FitMessage->setText(UiText(texts, TextId::OptimizeImproved).arg(Loss(fit.LossBefore), Loss(fit.LossAfter)));
      break;
    case FitResult::Outcome::NotImproved:
      FitMessage->setText(UiText(texts, TextId::OptimizeNotImproved).arg(Loss(fit.LossBefore), Loss(fit.LossAfter)));
      break;
    case FitResult::Outcome::TooFewReviews:
      FitMessage->setText(UiText(texts, TextId::OptimizeTooFewReviews).arg(kFewestReviewsToFit).arg(fit.Reviews));
      break;
    case FitResult::Outcome::Stopped: FitMessage->setText(UiText(texts, TextId::OptimizeStopped)); break;
  }
  ShowParameters();
}

// Changes the working copy alone, so Cancel still leaves the stored parameters in place. The
// message is cleared because it spoke of a fit that no longer applies.
void ReviewSettingsDialog::UseDefaults() {
  settings_.Parameters = kDefaultModelParameters;
  FitMessage->clear();
  ShowParameters();
}

// When the log can't take the settings, the error is shown and the dialog stays open with its
// values, so that the user can try again or cancel.
void ReviewSettingsDialog::StoreSettings() {
  ReviewLog& log = state_.Reviews.Log(ReviewLog::Access::Write);
  if (!log.StoreSettings(Settings())) {
    messages_.ShowError(ReviewLogMessage(state_.Interface, TextId::ErrorReviewSettingsNotSaved, log.Problem()));
    return;
  }
  done(QDialog::Accepted);
}

bool EditReviewSettings(ProgramState& state, QWidget* parent, MessageService* messages) {
  // The dialog keeps a reference to the message service, so services is declared first and thus
  // outlives it.
  DialogServices services(state, messages);
  ReviewSettingsDialog form(state, services.Messages(), parent);
  form.adjustSize();
  CenterOverOwner(&form);
  return form.exec() == QDialog::Accepted;
}

}  // namespace nalo
