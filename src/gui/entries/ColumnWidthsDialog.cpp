#include "gui/entries/ColumnWidthsDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <algorithm>
#include <memory>

#include "core/data/LanguageRegistry.h"
#include "core/ProgramState.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"

namespace nalo {
namespace {

constexpr int kDesignSectionWidth = 50;
constexpr int kDesignClientWidth = 300;
constexpr int kMinButtonWidth = 75;

}  // namespace

ColumnWidthsDialog::ColumnWidthsDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  sections_ = new QStandardItemModel(0, 2, this);
  hc = new QHeaderView(Qt::Horizontal, this);
  hc->setObjectName(QStringLiteral("hc"));
  hc->setModel(sections_);
  hc->setSectionsClickable(false);
  hc->setHighlightSections(false);
  hc->setSortIndicatorShown(false);
  hc->setStretchLastSection(false);
  hc->setDefaultAlignment(Qt::AlignCenter);
  hc->setSectionResizeMode(QHeaderView::Interactive);
  hc->setMinimumSectionSize(0);
  hc->setTextElideMode(Qt::ElideRight);
  hc->resizeSection(0, kDesignSectionWidth);
  hc->resizeSection(1, kDesignSectionWidth);
  BtnOK = MakeButton(this, "BtnOK", ButtonRole::Default);
  BtnCancel = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  BtnHelp = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  connect(BtnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnHelp, &QPushButton::clicked, this, &ColumnWidthsDialog::BtnHelpClick);
  ConnectHelpKey(this, BtnHelp);
  UseToolWindowBorder(this);
  FormCreate();
}

void ColumnWidthsDialog::FormCreate() {
  setWindowTitle(DialogText(state_, 49));
  BtnOK->setText(DialogText(state_, 35));
  BtnCancel->setText(DialogText(state_, 36));
  BtnHelp->setText(DialogText(state_, 5));

  const LanguageRegistry& reg = state_.Languages;
  const bool pair = reg.HasPair();
  sections_->setHorizontalHeaderLabels(
      {pair ? FromAnsi(reg.Language1->Name) : QString(), pair ? FromAnsi(reg.Language2->Name) : QString()});

  int buttonWidth = kMinButtonWidth;
  for (const QPushButton* button : {BtnOK, BtnCancel, BtnHelp})
    buttonWidth = std::max(buttonWidth, button->sizeHint().width());
  BtnOK->resize(buttonWidth, BtnOK->sizeHint().height());
  SetClientWidth(kDesignClientWidth);
  AssignFormAccelerators(this, state_.Accelerators);
}

void ColumnWidthsDialog::SetClientWidth(int width) {
  if (const QScreen* screen = this->screen()) width = std::min(width, screen->geometry().width() - 30);
  const int headerHeight = hc->sizeHint().height();
  hc->setGeometry(0, 0, width, headerHeight);
  setFixedSize(width, headerHeight + 15 + BtnOK->height() + 15);
  ArrangeButtonRow({BtnOK, BtnCancel, BtnHelp});
  CenterOnScreen(this);
}

void ColumnWidthsDialog::SetWidths(int width1, int width2) {
  hc->resizeSection(0, std::max(width1, 0));
  hc->resizeSection(1, std::max(width2, 0));
}

int ColumnWidthsDialog::Width1() const {
  return hc->sectionSize(0);
}

int ColumnWidthsDialog::Width2() const {
  return hc->sectionSize(1);
}

void ColumnWidthsDialog::BtnHelpClick() {
  ShowHelpPage(state_.Interface, messages_, "dcolsize");
}

bool ColumnSizeDialog(ProgramState& state, int clientWidth, int& width1, int& width2, QWidget* parent,
                      MessageService* messages) {
  std::unique_ptr<MessageService> holder;
  ColumnWidthsDialog form(state, MessagesOrDefault(state, messages, holder), parent);
  form.SetClientWidth(clientWidth);
  form.SetWidths(width1, width2);
  if (form.exec() != QDialog::Accepted) return false;
  width1 = form.Width1();
  width2 = form.Width2();
  return true;
}

}  // namespace nalo
