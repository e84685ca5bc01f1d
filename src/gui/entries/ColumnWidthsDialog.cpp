// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entries/ColumnWidthsDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <algorithm>
#include <memory>

#include "core/ProgramState.h"
#include "core/data/LanguageRegistry.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// Lets two column widths be set by dragging the sections of a header that stands alone, without a
// table below it. The constructor builds the header and buttons, and FillWidgets gives them their
// texts and a first layout. ColumnSizeDialog then lays the dialog out for the caller's width,
// loads the two widths into the sections, runs it and reads the sections back only after OK, so a
// cancelled run leaves the caller's numbers as they were.
constexpr int kDesignSectionWidth = 50;
constexpr int kDesignClientWidth = 300;
constexpr int kMinButtonWidth = 75;

}  // namespace

ColumnWidthsDialog::ColumnWidthsDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  // Two columns and no rows: the header takes its sections from the columns, so the model must be
  // set before a section can be resized.
  sections_ = new QStandardItemModel(0, 2, this);
  Header = MakeNamed<QHeaderView>("hc", Qt::Horizontal, this);
  Header->setModel(sections_);
  Header->setSectionsClickable(false);
  Header->setHighlightSections(false);
  Header->setSortIndicatorShown(false);
  // A stretched last section would fill the header, and Width2 would give the space left over
  // instead of the width set.
  Header->setStretchLastSection(false);
  Header->setDefaultAlignment(Qt::AlignCenter);
  Header->setSectionResizeMode(QHeaderView::Interactive);
  // Lets a section be as narrow as 0, which SetWidths may ask for; the style's own minimum would
  // widen it.
  Header->setMinimumSectionSize(0);
  Header->setTextElideMode(Qt::ElideRight);
  Header->resizeSection(0, kDesignSectionWidth);
  Header->resizeSection(1, kDesignSectionWidth);
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  connect(OkButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(HelpButton, &QPushButton::clicked, this, &ColumnWidthsDialog::ShowHelp);
  ConnectHelpKey(this, HelpButton);
  UseToolWindowBorder(this);
  FillWidgets();
}

void ColumnWidthsDialog::FillWidgets() {
  setWindowTitle(UiText(state_.Interface, TextId::ColumnWidthsTitle));
  OkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  CancelButton->setText(UiText(state_.Interface, TextId::ButtonCancel));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));

  const LanguageRegistry& reg = state_.Languages;
  // Without a chosen pair both headings stay empty and the language pointers aren't followed.
  const bool pair = reg.HasPair();
  sections_->setHorizontalHeaderLabels(
      {pair ? FromAnsi(reg.Language1->Name) : QString(), pair ? FromAnsi(reg.Language2->Name) : QString()});

  int buttonWidth = kMinButtonWidth;
  for (const QPushButton* button : {OkButton, CancelButton, HelpButton})
    buttonWidth = std::max(buttonWidth, button->sizeHint().width());
  // Comes before SetClientWidth, which works out the dialog's height from the height of this
  // button.
  OkButton->resize(buttonWidth, OkButton->sizeHint().height());
  SetClientWidth(kDesignClientWidth);
  AssignFormAccelerators(this, state_.Accelerators);
}

void ColumnWidthsDialog::SetClientWidth(int width) {
  // On a screen 1024 pixels wide, a request for 1200 gives 994.
  if (const QScreen* screen = this->screen()) width = std::min(width, screen->geometry().width() - 30);
  const int headerHeight = Header->sizeHint().height();
  Header->setGeometry(0, 0, width, headerHeight);
  // A header of 24 and a button of 25 pixels make a height of 24 + 15 + 25 + 15 = 79.
  setFixedSize(width, headerHeight + 15 + OkButton->height() + 15);
  ArrangeButtonRow({OkButton, CancelButton, HelpButton});
  CenterOverOwner(this);
}

void ColumnWidthsDialog::SetWidths(int width1, int width2) {
  // A negative width counts as 0.
  Header->resizeSection(0, std::max(width1, 0));
  Header->resizeSection(1, std::max(width2, 0));
}

int ColumnWidthsDialog::Width1() const {
  return Header->sectionSize(0);
}

int ColumnWidthsDialog::Width2() const {
  return Header->sectionSize(1);
}

void ColumnWidthsDialog::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "dcolsize");
}

bool ColumnSizeDialog(ProgramState& state, int clientWidth, int& width1, int& width2, QWidget* parent,
                      MessageService* messages) {
  DialogServices services(state, messages);
  ColumnWidthsDialog form(state, services.Messages(), parent);
  form.SetClientWidth(clientWidth);
  form.SetWidths(width1, width2);
  if (form.exec() != QDialog::Accepted) return false;
  width1 = form.Width1();
  width2 = form.Width2();
  return true;
}

}  // namespace nalo
