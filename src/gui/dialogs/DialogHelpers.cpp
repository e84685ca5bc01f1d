// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/DialogHelpers.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "core/ProgramState.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {

namespace {

// Supplies the dialogs with their services, window borders, placement, help key and standard
// controls. A service that the caller passes in is used directly; otherwise one is created, and
// the holder owns it for as long as the returned reference is used. The placement functions work
// on the client area or on the whole frame, depending on whether they use setGeometry() or move().
MessageService& MessagesOrDefault(ProgramState& state, MessageService* given, std::unique_ptr<MessageService>& holder) {
  if (given) return *given;
  auto dialogs = std::make_unique<MessageDialogs>(state.Accelerators);
  dialogs->ApplyInterfaceTexts(state.Interface);
  dialogs->SetApplicationTitle(QApplication::applicationDisplayName());
  holder = std::move(dialogs);
  return *holder;
}

}  // namespace

// The owning pointers are declared before the references, so they are already constructed when
// these initialisers fill them.
DialogServices::DialogServices(ProgramState& state, MessageService* messages, FileChooser* files)
    : messages_(MessagesOrDefault(state, messages, ownMessages_)), files_(FilesOrDefault(files, ownFiles_)) {}

// Defined here because the header only forward-declares the service types, and destroying the
// owning pointers needs them complete.
DialogServices::~DialogServices() = default;

namespace {

// Sees F1 before whichever control of the dialog has the focus, as a key preview does.
class HelpKeyFilter : public QObject {
 public:
  HelpKeyFilter(QDialog* dialog, std::function<void()> help)
      : QObject(dialog), dialog_(dialog), help_(std::move(help)) {
    // A filter on the application gets events before the widget they are sent to, but it gets
    // those of every window, hence the window test in eventFilter().
    qApp->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // The type is tested first because the cast is valid only for key events.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != dialog_) return false;
    help_();
    return true;
  }

 private:
  QDialog* dialog_;
  std::function<void()> help_;
};

}  // namespace

void UseDialogBorder(QDialog* dialog) {
  dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void UseToolWindowBorder(QDialog* dialog) {
  dialog->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void CenterOverOwner(QWidget* window) {
  const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
  // A hidden owner is ignored both here and for the centre, since its position says nothing about
  // where the user is looking.
  const QScreen* screen = owner && owner->isVisible() ? owner->screen() : window->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // setGeometry() places the client area, where move() would place the frame's corner.
  QRect client(QPoint(), window->size());
  client.moveCenter(owner && owner->isVisible() ? owner->geometry().center() : screen->geometry().center());
  // An owner near the edge of the screen must not push the dialog off it.
  client.moveLeft(std::max(area.left(), std::min(client.left(), area.right() + 1 - client.width())));
  // QRect::bottom() is top + height - 1, hence the + 1. The lower limit is applied last, so a
  // window too tall for the area keeps its top visible: with an area from 0 to 999 and a height of
  // 1200, min gives at most -200 and max brings it back to 0.
  client.moveTop(std::max(area.top(), std::min(client.top(), area.bottom() + 1 - client.height())));
  window->setGeometry(client);
}

void ShowFullScreenOn(QDialog* window, const QWidget* parent) {
  if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
    window->setScreen(screen);
    window->setGeometry(screen->geometry());
  }
  // Modality has to be set before the window is shown to take effect.
  window->setWindowModality(Qt::ApplicationModal);
  window->showFullScreen();
}

QSize FrameSize(const QWidget* window) {
  // Before the window is shown both sizes are equal, so the difference is empty and the style's
  // estimate follows: a border of 1 and a title bar of 24 give 2 by 26.
  const QSize known = window->frameGeometry().size() - window->size();
  if (!known.isEmpty()) return known;
  const QStyle* style = window->style();
  const int border = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, window);
  return {2 * border, style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window) + 2 * border};
}

void PlaceInsideScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize outer = window->size() + FrameSize(window);
  // With low 0, room 1000 and extent 600, a centred position of 199 stays, while 450 is pulled
  // back to 400. An extent larger than the room ends at low.
  const auto inside = [](int centred, int low, int extent, int room) {
    return std::max(low, std::min(centred, low + room - extent));
  };
  // move() places the frame's top left corner.
  window->move(inside(area.center().x() - outer.width() / 2, area.left(), outer.width(), area.width()),
               inside(area.center().y() - outer.height() / 2, area.top(), outer.height(), area.height()));
}

void ConnectHelpKey(QDialog* dialog, QPushButton* help) {
  // The dialog is the filter's parent and deletes it, so no pointer is kept here. click() does
  // nothing on a disabled button, yet F1 is still consumed.
  new HelpKeyFilter(dialog, [help] { help->click(); });
}

void ConnectHelpKey(QDialog* dialog, std::function<void()> help) {
  new HelpKeyFilter(dialog, std::move(help));
}

QString TextWithPath(const QString& text, const std::filesystem::path& path) {
  return text + QStringLiteral("\r\n(") + PathText(path) + QStringLiteral(")");
}

QPushButton* MakeButton(QDialog* dialog, const char* name, ButtonRole role) {
  auto* button = MakeNamed<QPushButton>(name, dialog);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
  // whichever has the focus instead of the default button.
  button->setAutoDefault(false);
  if (role == ButtonRole::Default) {
    button->setDefault(true);
  } else if (role == ButtonRole::Cancel) {
    SetCancelButton(button);
    // done() is called directly because DialogBase::reject() clicks the cancel button, which would
    // lead straight back here.
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog] { dialog->done(QDialog::Rejected); });
  }
  return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, QWidget* buddy) {
  auto* label = MakeNamed<QLabel>(name, parent);
  // Without this a label guesses the format, and text that looks like markup would be rendered
  // instead of shown.
  label->setTextFormat(Qt::PlainText);
  if (buddy) label->setBuddy(buddy);
  return label;
}

}  // namespace nalo
