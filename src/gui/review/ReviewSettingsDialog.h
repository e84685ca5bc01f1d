// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The settings of scheduling, kept in the review log: the desired retention, the longest interval, the new
// entries a day, and the model's parameters, which Optimize fits to the learner's reviews.

#include <optional>

#include "core/review/ReviewSettings.h"
#include "gui/dialogs/DialogBase.h"

class QDoubleSpinBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace nalo {

class MessageService;
class ProgramState;

class ReviewSettingsDialog : public DialogBase {
  Q_OBJECT

 public:
  ReviewSettingsDialog(ProgramState& state, MessageService& messages, QWidget* parent = nullptr);

  // What the controls hold, with the parameters in use or fitted.
  ReviewSettings Settings() const;

  QLabel* RetentionLabel;
  QDoubleSpinBox* RetentionEdit;
  QLabel* MaximumIntervalLabel;
  QSpinBox* MaximumIntervalEdit;
  QLabel* NewPerDayLabel;
  QSpinBox* NewPerDayEdit;
  QLabel* ParametersLabel;
  QPushButton* OptimizeButton;
  QPushButton* DefaultsButton;
  QProgressBar* FitBar;
  QPushButton* AbortButton;
  QLabel* FitMessage;
  QPushButton* OkButton;
  QPushButton* CancelButton;

 private:
  void ShowParameters();
  void Optimize();
  void UseDefaults();
  void StoreSettings();

  ProgramState& state_;
  MessageService& messages_;
  ReviewSettings settings_;
  bool fitting_ = false;
  bool abort_ = false;
};

// The review settings dialog; true when OK stored the settings.
bool EditReviewSettings(ProgramState& state, QWidget* parent, MessageService* messages = nullptr);

}  // namespace nalo
