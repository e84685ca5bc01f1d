#include "gui/entries/FindByIdDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "core/ProgramState.h"
#include "gui/dialogs/DialogHelpers.h"
#include "core/interface/IDInput.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"

namespace nalo {
namespace {

constexpr int kMargin = 12;
constexpr int kTop = 15;
constexpr int kDashWidth = 14;
constexpr int kMinButtonWidth = 75;

QLineEdit* MakeIDField(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  const int digits = edit->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDDD"));
  edit->resize(digits + 14, edit->sizeHint().height());
  return edit;
}

QLabel* MakeDash(QWidget* parent, const char* name, int height) {
  auto* label = new QLabel(QStringLiteral("-"), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->resize(kDashWidth, height);
  return label;
}

// The character a key stands for in an edit field. Qt may report a shortcut such as Ctrl+V with its letter;
// the field sees it as the control character, as a terminal would.
char32_t TypedCharacter(const QKeyEvent* event) {
  char32_t ch = event->text().toUcs4().value(0);
  const Qt::KeyboardModifiers held = event->modifiers();
  const bool ascii = (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
  if (ascii && (held & Qt::ControlModifier) && !(held & Qt::AltModifier)) ch &= 0x1F;
  return ch;
}

}  // namespace

FindByIdDialog::FindByIdDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  EID1 = MakeIDField(this, "EID1");
  LDash1 = MakeDash(this, "LDash1", EID1->height());
  EID2 = MakeIDField(this, "EID2");
  LDash2 = MakeDash(this, "LDash2", EID1->height());
  EID3 = MakeIDField(this, "EID3");
  BtnOK = MakeButton(this, "BtnOK", ButtonRole::Default);
  BtnCancel = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  BtnHelp = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  for (QLineEdit* edit : {EID1, EID2, EID3}) edit->installEventFilter(this);
  connect(EID1, &QLineEdit::textChanged, this, &FindByIdDialog::EID1Change);
  connect(BtnOK, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(BtnHelp, &QPushButton::clicked, this, &FindByIdDialog::BtnHelpClick);
  ConnectHelpKey(this, BtnHelp);
  UseDialogBorder(this);
  FormCreate();
}

void FindByIdDialog::FormCreate() {
  setWindowTitle(DialogText(state_, 180));
  BtnOK->setText(DialogText(state_, 35));
  BtnCancel->setText(DialogText(state_, 36));
  BtnHelp->setText(DialogText(state_, 5));

  const std::vector<QWidget*> buttons{BtnOK, BtnCancel, BtnHelp};
  int buttonWidth = kMinButtonWidth;
  for (const QWidget* button : buttons) buttonWidth = std::max(buttonWidth, button->sizeHint().width());
  const int buttonHeight = BtnOK->sizeHint().height();
  BtnOK->resize(buttonWidth, buttonHeight);

  const std::vector<QWidget*> row{EID1, LDash1, EID2, LDash2, EID3};
  int rowWidth = 0;
  for (const QWidget* control : row) rowWidth += control->width();
  const int clientWidth = std::max(rowWidth, 3 * buttonWidth) + 2 * kMargin;
  int left = (clientWidth - rowWidth) / 2;
  for (QWidget* control : row) {
    control->move(left, kTop);
    left += control->width();
  }
  setFixedSize(clientWidth, kTop + EID1->height() + 15 + buttonHeight + 15);
  ArrangeButtonRow(buttons);
  AssignFormAccelerators(this, state_.Accelerators);
  CenterOnScreen(this);
}

void FindByIdDialog::SetID(std::int32_t id1, std::int32_t id2, std::int32_t id3) {
  shown_[0] = id1;
  shown_[1] = id2;
  shown_[2] = id3;
  QLineEdit* const fields[] = {EID1, EID2, EID3};
  for (int k = 0; k < 3; ++k) fields[k]->setText(QString::fromStdString(IDPartText(shown_[k])));
  // Typing at once replaces the first part, as when the field is entered with Tab.
  EID1->selectAll();
  EID1->setFocus();
}

void FindByIdDialog::ReadID(std::int32_t& id1, std::int32_t& id2, std::int32_t& id3) const {
  std::int32_t parts[3] = {shown_[0], shown_[1], shown_[2]};
  const QLineEdit* const fields[] = {EID1, EID2, EID3};
  for (int k = 0; k < 3; ++k) ReadIDField(fields[k]->text().toStdString(), parts[k]);
  id1 = parts[0];
  id2 = parts[1];
  id3 = parts[2];
}

bool FindByIdDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (watched == EID1) return EIDKeyPress(0, static_cast<QKeyEvent*>(event));
    if (watched == EID2) return EIDKeyPress(1, static_cast<QKeyEvent*>(event));
    if (watched == EID3) return EIDKeyPress(2, static_cast<QKeyEvent*>(event));
  }
  return DialogBase::eventFilter(watched, event);
}

bool FindByIdDialog::EIDKeyPress(int field, QKeyEvent* event) {
  // Focus movement and the default and cancel buttons must keep working; keys without text (arrows, Home)
  // never insert anything.
  switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete: return false;
    default: break;
  }
  if (event->text().isEmpty()) return false;
  QLineEdit* const fields[] = {EID1, EID2, EID3};
  const QLineEdit* edit = fields[field];
  switch (IDFieldKey(field, TypedCharacter(event), static_cast<int>(edit->text().size()),
                     static_cast<int>(edit->selectedText().size()))) {
    case IDKeyAction::Accept: return false;
    case IDKeyAction::Swallow: return true;
    case IDKeyAction::NextField:
      // Entered like with Tab: the next part is typed over as a whole.
      fields[field + 1]->setFocus(Qt::TabFocusReason);
      fields[field + 1]->selectAll();
      return true;
  }
  return true;
}

void FindByIdDialog::EID1Change() {
  // Only a paste through the context menu can make the first part longer than its 8 digits.
  if (EID1->text().size() > 8) EID1->setText(EID1->text().left(8));
}

void FindByIdDialog::BtnHelpClick() {
  ShowHelpPage(state_.Interface, messages_, "drecid");
}

bool FindIDDialog(ProgramState& state, std::int32_t& id1, std::int32_t& id2, std::int32_t& id3, QWidget* parent,
                  MessageService* messages) {
  std::unique_ptr<MessageService> holder;
  FindByIdDialog form(state, MessagesOrDefault(state, messages, holder), parent);
  form.SetID(id1, id2, id3);
  if (form.exec() != QDialog::Accepted) return false;
  form.ReadID(id1, id2, id3);
  return true;
}

}  // namespace nalo
