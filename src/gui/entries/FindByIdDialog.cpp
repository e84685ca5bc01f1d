// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/entries/FindByIdDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "core/ProgramState.h"
#include "core/interface/IDInput.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

constexpr int kMargin = 12;
constexpr int kTop = 15;
constexpr int kDashWidth = 14;
constexpr int kMinButtonWidth = 75;

QLineEdit* MakeIDField(QWidget* parent, const char* name) {
  auto* edit = MakeNamed<QLineEdit>(name, parent);
  const int digits = edit->fontMetrics().horizontalAdvance(QStringLiteral("DDDDDDDD"));
  edit->resize(digits + 14, edit->sizeHint().height());
  return edit;
}

QLabel* MakeDash(QWidget* parent, const char* name, int height) {
  auto* label = MakeNamed<QLabel>(name, QStringLiteral("-"), parent);
  label->setAlignment(Qt::AlignCenter);
  label->resize(kDashWidth, height);
  return label;
}

// The character a key stands for in an edit field. Qt may report a shortcut such as Ctrl+V with its letter;
// the field sees it as the control character, as a terminal would.
char32_t TypedCharacter(const QKeyEvent* event) {
  // A key without text gives 0.
  char32_t ch = event->text().toUcs4().value(0);
  const Qt::KeyboardModifiers held = event->modifiers();
  const bool ascii = (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
  // Clearing the upper bits turns both v (0x76) and V (0x56) into 0x16. With Alt also held the
  // letter stays, since AltGr can be reported as Ctrl+Alt and then types a real character.
  if (ascii && (held & Qt::ControlModifier) && !(held & Qt::AltModifier)) ch &= 0x1F;
  return ch;
}

}  // namespace

FindByIdDialog::FindByIdDialog(ProgramState& state, MessageService& messages, QWidget* parent)
    : DialogBase(parent), state_(state), messages_(messages) {
  IdPart1Edit = MakeIDField(this, "EID1");
  Dash1Label = MakeDash(this, "LDash1", IdPart1Edit->height());
  IdPart2Edit = MakeIDField(this, "EID2");
  Dash2Label = MakeDash(this, "LDash2", IdPart1Edit->height());
  IdPart3Edit = MakeIDField(this, "EID3");
  OkButton = MakeButton(this, "BtnOK", ButtonRole::Default);
  CancelButton = MakeButton(this, "BtnCancel", ButtonRole::Cancel);
  HelpButton = MakeButton(this, "BtnHelp", ButtonRole::Plain);

  for (QLineEdit* edit : {IdPart1Edit, IdPart2Edit, IdPart3Edit}) edit->installEventFilter(this);
  connect(IdPart1Edit, &QLineEdit::textChanged, this, &FindByIdDialog::LimitFirstPart);
  connect(OkButton, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  connect(HelpButton, &QPushButton::clicked, this, &FindByIdDialog::ShowHelp);
  ConnectHelpKey(this, HelpButton);
  UseDialogBorder(this);
  FillWidgets();
}

void FindByIdDialog::FillWidgets() {
  setWindowTitle(UiText(state_.Interface, TextId::FindByIdTitle));
  // The three fields stand side by side under no label of their own.
  int part = 0;
  for (QLineEdit* edit : {IdPart1Edit, IdPart2Edit, IdPart3Edit})
    edit->setAccessibleName(UiText(state_.Interface, TextId::FindByIdPartName).arg(++part));
  OkButton->setText(UiText(state_.Interface, TextId::ButtonOk));
  CancelButton->setText(UiText(state_.Interface, TextId::ButtonCancel));
  HelpButton->setText(UiText(state_.Interface, TextId::Help));

  const std::vector<QWidget*> buttons{OkButton, CancelButton, HelpButton};
  int buttonWidth = kMinButtonWidth;
  for (const QWidget* button : buttons) buttonWidth = std::max(buttonWidth, button->sizeHint().width());
  const int buttonHeight = OkButton->sizeHint().height();
  OkButton->resize(buttonWidth, buttonHeight);

  const std::vector<QWidget*> row{IdPart1Edit, Dash1Label, IdPart2Edit, Dash2Label, IdPart3Edit};
  int rowWidth = 0;
  for (const QWidget* control : row) rowWidth += control->width();
  const int clientWidth = std::max(rowWidth, 3 * buttonWidth) + 2 * kMargin;
  int left = (clientWidth - rowWidth) / 2;
  for (QWidget* control : row) {
    control->move(left, kTop);
    left += control->width();
  }
  setFixedSize(clientWidth, kTop + IdPart1Edit->height() + 15 + buttonHeight + 15);
  ArrangeButtonRow(buttons);
  AssignFormAccelerators(this, state_.Accelerators);
  CenterOverOwner(this);
}

void FindByIdDialog::SetID(std::int32_t id1, std::int32_t id2, std::int32_t id3) {
  // Remembered as numbers so that ReadID can fall back on them.
  shown_[0] = id1;
  shown_[1] = id2;
  shown_[2] = id3;
  QLineEdit* const fields[] = {IdPart1Edit, IdPart2Edit, IdPart3Edit};
  for (int k = 0; k < 3; ++k) fields[k]->setText(QString::fromStdString(IDPartText(shown_[k])));
  // Typing at once replaces the first part, as when the field is entered with Tab.
  IdPart1Edit->selectAll();
  IdPart1Edit->setFocus();
}

void FindByIdDialog::ReadID(std::int32_t& id1, std::int32_t& id2, std::int32_t& id3) const {
  // Each part starts as the one shown, so one unreadable field doesn't spoil the other two.
  std::int32_t parts[3] = {shown_[0], shown_[1], shown_[2]};
  const QLineEdit* const fields[] = {IdPart1Edit, IdPart2Edit, IdPart3Edit};
  // A field that isn't a number keeps the part shown before.
  for (int k = 0; k < 3; ++k) static_cast<void>(ReadIDField(fields[k]->text().toStdString(), parts[k]));
  id1 = parts[0];
  id2 = parts[1];
  id3 = parts[2];
}

bool FindByIdDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    if (watched == IdPart1Edit) return FilterIdKey(0, static_cast<QKeyEvent*>(event));
    if (watched == IdPart2Edit) return FilterIdKey(1, static_cast<QKeyEvent*>(event));
    if (watched == IdPart3Edit) return FilterIdKey(2, static_cast<QKeyEvent*>(event));
  }
  return DialogBase::eventFilter(watched, event);
}

bool FindByIdDialog::FilterIdKey(int field, QKeyEvent* event) {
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
  // Pasting with the keyboard is refused, except for a whole identifier in the first field.
  if (field == 0 && event->matches(QKeySequence::Paste)) {
    PasteWholeID(QGuiApplication::clipboard()->text());
    return true;
  }
  if (event->text().isEmpty()) return false;
  QLineEdit* const fields[] = {IdPart1Edit, IdPart2Edit, IdPart3Edit};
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

void FindByIdDialog::LimitFirstPart() {
  // Only a paste through the context menu or the mouse can make the first part longer than its 8 digits.
  if (PasteWholeID(IdPart1Edit->text())) return;
  if (IdPart1Edit->text().size() > 8) IdPart1Edit->setText(IdPart1Edit->text().left(8));
}

bool FindByIdDialog::PasteWholeID(const QString& text) {
  // The text is checked as a whole before a field is touched, so a refused paste leaves all three
  // as they were.
  const std::optional<std::array<std::string, 3>> typed = TypeWholeID(text.toStdString());
  if (!typed) return false;
  QLineEdit* const fields[] = {IdPart1Edit, IdPart2Edit, IdPart3Edit};
  for (std::size_t k = 0; k < 3; ++k) {
    // Keeps textChanged from firing, which for the first field would call EID1Change and from
    // there this method again, halfway through the filling.
    const QSignalBlocker block(fields[k]);
    fields[k]->setText(QString::fromStdString((*typed)[k]));
  }
  // Where typing the identifier would have left the caret.
  IdPart3Edit->setFocus(Qt::OtherFocusReason);
  // The false moves the caret to the end without selecting the part.
  IdPart3Edit->end(false);
  return true;
}

void FindByIdDialog::ShowHelp() {
  ShowHelpPage(state_.Interface, messages_, "drecid");
}

bool FindIDDialog(ProgramState& state, std::int32_t& id1, std::int32_t& id2, std::int32_t& id3, QWidget* parent,
                  MessageService* messages) {
  DialogServices services(state, messages);
  FindByIdDialog form(state, services.Messages(), parent);
  form.SetID(id1, id2, id3);
  if (form.exec() != QDialog::Accepted) return false;
  form.ReadID(id1, id2, id3);
  return true;
}

}  // namespace nalo
