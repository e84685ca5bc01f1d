// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/FirstStepsPanel.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "core/interface/InterfaceTexts.h"
#include "gui/dialogs/UiText.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {

// Builds a grid with a bold title above three rows, each pairing a wrapped label with a button
// that triggers the caller's action. The widgets start without text, and ApplyTexts fills them in.
// UpdateSteps then greys buttons by what is possible so far.
FirstStepsPanel::FirstStepsPanel(std::array<QAction*, 3> commands, QWidget* parent)
    : QWidget(parent), commands_(commands) {
  setObjectName("FirstSteps");
  auto* layout = new QGridLayout(this);
  TitleLabel = MakeNamed<QLabel>("LFirstSteps", this);
  QFont bold = TitleLabel->font();
  bold.setBold(true);
  TitleLabel->setFont(bold);
  layout->addWidget(TitleLabel, 0, 0, 1, 2);
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    // Row 0 holds the title, so step 0 lands in row 1 and its widgets are named LStep1 and
    // BtnStep1.
    const int row = static_cast<int>(i) + 1;
    StepLabels[i] = MakeNamed<QLabel>(QStringLiteral("LStep%1").arg(row), this);
    StepLabels[i]->setWordWrap(true);
    StepButtons[i] = MakeNamed<QPushButton>(QStringLiteral("BtnStep%1").arg(row), this);
    connect(StepButtons[i], &QPushButton::clicked, commands_[i], &QAction::trigger);
    layout->addWidget(StepLabels[i], row, 0);
    layout->addWidget(StepButtons[i], row, 1);
  }
  layout->setColumnStretch(0, 1);
}

// Button texts are copied from the actions, so after a language change the actions need their new
// texts first.
void FirstStepsPanel::ApplyTexts(const InterfaceTexts& texts) {
  TitleLabel->setText(UiText(texts, TextId::FirstStepsTitle));
  const TextId steps[] = {TextId::FirstStepLanguages, TextId::FirstStepPair, TextId::FirstStepTable};
  for (std::size_t i = 0; i < commands_.size(); ++i) {
    StepLabels[i]->setText(UiText(texts, steps[i]));
    // The menu's command, without its menu accelerator: the buttons stand beside the menus.
    StepButtons[i]->setText(commands_[i]->text().remove(QLatin1Char('&')));
  }
}

// The first step depends on nothing, so its button is left alone.
void FirstStepsPanel::UpdateSteps(bool twoLanguages, bool pair) {
  StepButtons[1]->setEnabled(twoLanguages);
  StepButtons[2]->setEnabled(pair);
}

}  // namespace nalo
