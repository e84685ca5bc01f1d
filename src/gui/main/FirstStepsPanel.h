// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a new user does first, shown in the empty entry list: make two languages, choose them as the pair, make
// a table. Each step has a button that runs its command; a step that can't be done yet is greyed.

#include <QWidget>
#include <array>

class QAction;
class QLabel;
class QPushButton;

namespace nalo {

class InterfaceTexts;

class FirstStepsPanel : public QWidget {
  Q_OBJECT
 public:
  // The commands of the three steps, in order: Edit languages, Select pair, New table.
  FirstStepsPanel(std::array<QAction*, 3> commands, QWidget* parent);

  void ApplyTexts(const InterfaceTexts& texts);
  // Which steps can be done now: with languages enough for a pair, with a pair.
  void UpdateSteps(bool twoLanguages, bool pair);

  QLabel* TitleLabel;
  std::array<QLabel*, 3> StepLabels{};
  std::array<QPushButton*, 3> StepButtons{};

 private:
  std::array<QAction*, 3> commands_;
};

}  // namespace nalo
