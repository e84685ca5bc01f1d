// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/MessageDialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTextLayout>
#include <QUrl>
#include <cmath>

#include "core/interface/InterfaceTexts.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"
#include "gui/widgets/MakeNamed.h"
#include "gui/widgets/WrappedLayout.h"

namespace nalo {
namespace {

// Names of the buttons, by number; they are the buttons' object names.
constexpr std::array<const char*, 11> kButtonNames{"Yes",    "No",  "OK",      "Cancel",   "Abort", "Retry",
                                                   "Ignore", "All", "NoToAll", "YesToAll", "Help"};

// How long after its start a failing opener still means that the page wasn't shown. Outside a desktop session
// xdg-open runs the browser itself and ends only with it; a failure after that long is the browser's, on a page
// the user has seen.
constexpr qint64 kOpenFailureWindowMs = 10'000;

// Asks the desktop's opener, xdg-open, to open url, as QDesktopServices does, but hears how it ends: xdg-open
// that finds no program for the page fails, which QDesktopServices never learns. Without xdg-open,
// QDesktopServices tries the browsers it knows. failed is called in context.
void OpenWithDesktop(const QUrl& url, QObject* context, const std::function<void()>& failed) {
  // The search covers PATH. Without an opener, openUrl answers at once, so failed may run before
  // this function returns; with one, the result arrives later through the process's signals.
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) {
    if (!QDesktopServices::openUrl(url)) failed();
    return;
  }
  // The process gets no parent, since destroying a QProcess kills a program still running in it.
  // It frees itself through the last two connections instead.
  auto* process = new QProcess;
  // The browser that the opener starts may outlive the program: it gets no pipe of ours.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer clock;
  clock.start();
  // The lambda holds a copy of the clock with the same start time. Exit code 3 after 200 ms is
  // reported; the same code after 60,000 ms is ignored. A crash counts like a nonzero code.
  QObject::connect(process, &QProcess::finished, context, [clock, failed](int code, QProcess::ExitStatus status) {
    if ((status != QProcess::NormalExit || code != 0) && !clock.hasExpired(kOpenFailureWindowMs)) failed();
  });
  // A program that never started emits no finished signal, so this case needs its own handler.
  // Other errors are passed over here because a crash is also followed by finished and would be
  // reported twice.
  QObject::connect(process, &QProcess::errorOccurred, context, [failed](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) failed();
  });
  // The cleanup is tied to the process and not to context, so it still happens when context is
  // gone by then. deleteLater is needed because the process is emitting the signal at that moment.
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) process->deleteLater();
  });
  // The encoded URL is plain ASCII, so fromLatin1 loses nothing. It goes as one argument without a
  // shell, and the start comes after the connections so that an early failure is heard.
  process->start(opener, {QString::fromLatin1(url.toEncoded())});
}

// The pair must be replaced before the single character, or "\r\n" would end as two line breaks.
// "a\r\nb\rc" becomes "a\nb\nc".
QString LineBreaksForDisplay(QString text) {
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QScreen* Screen() {
  return QGuiApplication::primaryScreen();
}

int ScreenWidth() {
  return Screen() ? Screen()->geometry().width() : 1024;
}

// A text in lines no wider than a given width: broken between words, and inside a word (a long name or path)
// that is wider than a line by itself; tabs are expanded.
class WrappedText {
 public:
  WrappedText(const QString& text, const QFont& font, int width) : layout_(LineSeparated(text), font) {
    QTextOption option(Qt::AlignLeft);
    // A tab stop every eight widths of "x": with an "x" 7 pixels wide, the stops are 56 pixels
    // apart.
    option.setTabStopDistance(8 * QFontMetricsF(font).horizontalAdvance(QLatin1Char('x')));
    const QSizeF size = LayOutWrapped(layout_, width, option);
    // Rounded up, so that a width of 120.2 becomes 121 and the last fraction of a pixel isn't cut
    // off.
    size_ = QSize(static_cast<int>(std::ceil(size.width())), static_cast<int>(std::ceil(size.height())));
  }

  QSize Size() const { return size_; }
  void Draw(QPainter& painter) const { layout_.draw(&painter, QPointF(0, 0)); }

 private:
  // QTextLayout doesn't start a new line at "\n"; it does so at the Unicode line separator.
  static QString LineSeparated(QString text) {
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
  }

  QTextLayout layout_;
  QSize size_;
};

// A message or prompt: plain text, wrapped as WrappedText measures it.
class MessageLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  // Replaces QLabel's painting altogether. The text is laid out anew for each paint at the label's
  // current width, so its line breaks follow the geometry the label was given, not the width used
  // for measuring.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    WrappedText(text(), font(), width()).Draw(painter);
  }
};

// The size of a text wrapped in a rectangle half the screen wide, with tabs expanded.
QSize MeasureText(const QLabel* label, const QString& text) {
  // The label supplies only its font. The text passed must be the one that will be drawn, with its
  // line breaks already converted, or the measured size won't match.
  return WrappedText(text, label->font(), MessageWrapWidth(ScreenWidth())).Size();
}

QLabel* TextLabel(QWidget* form, const char* name, const QString& text) {
  auto* label = MakeNamed<MessageLabel>(name, form);
  // Keeps QLabel from taking a message that happens to contain tags for rich text.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setText(text);
  return label;
}

void SetGeometry(QWidget* widget, const Box& box) {
  widget->setGeometry(box.Left, box.Top, box.Width, box.Height);
}

// A dialog border with the system menu only, centred on the screen.
void FinishForm(QDialog* form, int clientWidth, int clientHeight) {
  // CustomizeWindowHint switches off the default decorations, so each wanted one is named. The
  // flags are set before the form is shown, because setWindowFlags hides a visible window.
  form->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
  // The children stand at computed positions without a Qt layout, so nothing would rearrange them
  // if the user could resize the form.
  form->setFixedSize(clientWidth, clientHeight);
  if (QScreen* screen = Screen()) {
    // The available area leaves out panels and docks. With its centre at x = 960, a form 400 wide
    // starts at 760; the window frame isn't counted.
    const QPoint centre = screen->availableGeometry().center();
    form->move(centre.x() - clientWidth / 2, centre.y() - clientHeight / 2);
  }
}

QIcon KindIcon(const QWidget* form, MsgKind kind) {
  switch (kind) {
    case MsgKind::Warning: return form->style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, form);
    case MsgKind::Error: return form->style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, form);
    case MsgKind::Information: return form->style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, form);
    case MsgKind::Confirmation: return form->style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, form);
    // The application may have no icon. BuildMessageDialog then gets a null one and leaves the
    // image out.
    case MsgKind::Custom: return QApplication::windowIcon();
  }
  return {};
}

}  // namespace

// The mnemonic of "&Yes" is Alt+Y; only its key is compared, so a plain Y matches. Shift doesn't
// prevent a match. Disabled buttons are skipped, the first match wins, and any other key goes on
// to DialogBase.
void MessageForm::keyPressEvent(QKeyEvent* event) {
  if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))) {
    for (QPushButton* button : findChildren<QPushButton*>()) {
      const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
      // isEmpty must be tested before mnemonic[0]: a caption without an underlined letter gives an
      // empty sequence.
      if (button->isEnabled() && !mnemonic.isEmpty() && mnemonic[0].key() == event->key()) {
        button->click();
        return;
      }
    }
  }
  DialogBase::keyPressEvent(event);
}

bool MessageService::Confirm(const QString& text) {
  QApplication::beep();
  // Closing the dialog without a button gives a result other than kResultYes and so counts as No.
  return AskUser(text, MsgKind::Confirmation, {MsgButton::Yes, MsgButton::No}, 0) == kResultYes;
}

// Both caption arrays are indexed by the enum's number, so their order must follow MsgKind and
// MsgButton. The accelerators are kept by reference and must outlive the service. The application
// object must exist already, since the custom kind's first caption is the name of the program
// file.
MessageDialogs::MessageDialogs(const AcceleratorState& accelerators)
    : accelerators_(accelerators),
      kindCaptions_{QStringLiteral("Warning"), QStringLiteral("Error"), QStringLiteral("Information"),
                    QStringLiteral("Confirmation"), QFileInfo(QCoreApplication::applicationFilePath()).fileName()},
      buttonCaptions_{QStringLiteral("Yes"),
                      QStringLiteral("No"),
                      QStringLiteral("OK"),
                      QStringLiteral("Cancel"),
                      QStringLiteral("Abort"),
                      QStringLiteral("Retry"),
                      QStringLiteral("Ignore"),
                      QStringLiteral("All"),
                      QString(),
                      QString(),
                      QStringLiteral("Help")},
      openFailedText_(QStringLiteral("The desktop could not open this page.")) {}

// Captions are copied into a dialog when it is built, so an open one keeps its old texts. The
// custom kind is left alone; its caption comes from SetApplicationTitle.
void MessageDialogs::ApplyInterfaceTexts(const InterfaceTexts& texts) {
  SetKindCaption(MsgKind::Error, UiText(texts, TextId::MessageTitleError));
  SetKindCaption(MsgKind::Warning, UiText(texts, TextId::MessageTitleWarning));
  SetKindCaption(MsgKind::Information, UiText(texts, TextId::MessageTitleInformation));
  SetKindCaption(MsgKind::Confirmation, UiText(texts, TextId::MessageTitleConfirmation));
  SetButtonCaption(MsgButton::Yes, UiText(texts, TextId::MessageButtonYes));
  SetButtonCaption(MsgButton::No, UiText(texts, TextId::MessageButtonNo));
  SetButtonCaption(MsgButton::OK, UiText(texts, TextId::ButtonOk));
  SetButtonCaption(MsgButton::Cancel, UiText(texts, TextId::ButtonCancel));
  SetButtonCaption(MsgButton::Abort, UiText(texts, TextId::ButtonAbort));
  SetButtonCaption(MsgButton::Retry, UiText(texts, TextId::MessageButtonRetry));
  SetButtonCaption(MsgButton::Ignore, UiText(texts, TextId::MessageButtonIgnore));
  SetButtonCaption(MsgButton::All, UiText(texts, TextId::MessageButtonAll));
  SetButtonCaption(MsgButton::Help, UiText(texts, TextId::MessageButtonHelp));
  openFailedText_ = UiText(texts, TextId::ErrorLinkNotOpened);
}

// Creates the icon and text first, because their sizes feed the layout, and then places everything
// and adds the buttons. The positions in roles refer to buttons, not to MsgButton numbers.
std::unique_ptr<MessageForm> MessageDialogs::BuildMessageDialog(const QString& text, MsgKind kind, bool showIcon,
                                                                int minimumWidth, const ButtonRoles& roles,
                                                                const std::vector<MsgButton>& buttons) {
  auto form = std::make_unique<MessageForm>(QApplication::activeWindow());
  form->setWindowTitle(KindCaption(kind));

  QLabel* icon = nullptr;
  if (showIcon) {
    const QIcon image = KindIcon(form.get(), kind);
    if (!image.isNull()) {
      const int size = form->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, form.get());
      icon = MakeNamed<QLabel>("Image", form.get());
      // The size is in logical pixels; the pixel ratio makes the pixmap sharp on a scaled screen.
      icon->setPixmap(image.pixmap(QSize(size, size), form->devicePixelRatio()));
      icon->resize(size, size);
    }
  }
  QLabel* message = TextLabel(form.get(), "Message", LineBreaksForDisplay(text));
  const QSize measured = MeasureText(message, message->text());

  MessageDialogInput in;
  in.ButtonCount = static_cast<int>(buttons.size());
  in.ScreenWidth = ScreenWidth();
  in.IconWidth = icon ? icon->width() : 0;
  in.IconHeight = icon ? icon->height() : 0;
  in.LabelWidth = measured.width();
  in.LabelHeight = measured.height();
  in.MinimumWidth = minimumWidth;
  const std::optional<MessageDialogLayout> layout = LayOutMessageDialog(in);
  // The form still owns all the widgets made so far, so the exception frees them.
  if (!layout) throw MessageDialogError();

  // Relies on the layout holding an icon box whenever IconWidth and IconHeight were passed from a
  // real icon.
  if (icon) SetGeometry(icon, *layout->Icon);
  SetGeometry(message, layout->Label);
  // The lambdas capture this plain pointer because the unique_ptr is moved to the caller on
  // return. It stays valid as long as the buttons, which the dialog owns.
  MessageForm* dialog = form.get();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const MsgButton number = buttons[i];
    auto* button =
        MakeNamed<QPushButton>(kButtonNames[static_cast<std::size_t>(number)], ButtonCaption(number), dialog);
    SetGeometry(button, layout->Buttons[i]);
    const int index = static_cast<int>(i);
    // Help neither closes the dialog nor sets ClickedIndex. Its handler uses the service, which
    // must therefore outlive the dialog.
    if (number == MsgButton::Help) {
      QObject::connect(button, &QPushButton::clicked, dialog, [this, dialog] {
        // Without a document there is nothing to open: the program has no help file behind help contexts.
        if (!dialog->Parts.HelpPath.isEmpty()) ShellOpen(QUrl::fromLocalFile(dialog->Parts.HelpPath));
      });
    } else {
      const int result = ModalResultOf(number);
      QObject::connect(button, &QPushButton::clicked, dialog, [dialog, index, result] {
        // Must be stored before the dialog ends: ShowMessage reads it after exec returns.
        dialog->Parts.ClickedIndex = index;
        dialog->done(result);
      });
    }
    // A role whose index matches no position in the list marks no button.
    if (index == roles.Default) button->setDefault(true);
    if (index == roles.Cancel) SetCancelButton(button);
    if (index == roles.Focus) button->setFocus();
  }
  FinishForm(dialog, layout->ClientWidth, layout->ClientHeight);
  AssignFormAndMenuAccelerators(dialog, accelerators_);
  return form;
}

// An empty prompt makes no label, and the layout is told so through HasPrompt. The name "Edit"
// matters, as InputText finds the field by it.
std::unique_ptr<DialogBase> MessageDialogs::BuildInputDialog(const QString& caption, const QString& prompt,
                                                             const QString& value, const InputCheck& check) const {
  auto form = std::make_unique<DialogBase>(QApplication::activeWindow());
  form->setWindowTitle(caption);
  InputDialogInput in;
  QLabel* label = nullptr;
  if (!prompt.isEmpty()) {
    label = TextLabel(form.get(), "Prompt", LineBreaksForDisplay(prompt));
    const QSize measured = MeasureText(label, label->text());
    in.HasPrompt = true;
    in.PromptWidth = measured.width();
    in.PromptHeight = measured.height();
  }
  auto* edit = MakeNamed<QLineEdit>("Edit", value, form.get());
  in.EditHeight = edit->sizeHint().height();
  const InputDialogLayout layout = LayOutInputDialog(in);
  if (label) SetGeometry(label, *layout.Prompt);
  SetGeometry(edit, layout.Edit);

  auto* ok = MakeNamed<QPushButton>("OK", ButtonCaption(MsgButton::OK), form.get());
  ok->setDefault(true);
  SetGeometry(ok, layout.OK);
  auto* cancel = MakeNamed<QPushButton>("Cancel", ButtonCaption(MsgButton::Cancel), form.get());
  SetCancelButton(cancel);
  SetGeometry(cancel, layout.Cancel);
  DialogBase* dialog = form.get();
  // The check is copied into the handler, so the caller's may go away. An empty one accepts any
  // text, and testing for it first avoids calling an empty function, which would throw. After a
  // refusal the dialog stays open with the text as typed.
  QObject::connect(ok, &QPushButton::clicked, dialog, [dialog, edit, check] {
    if (!check || check(edit->text())) dialog->accept();
  });
  QObject::connect(cancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(QDialog::Rejected); });

  edit->setFocus();
  FinishForm(dialog, layout.ClientWidth, layout.ClientHeight);
  AssignFormAndMenuAccelerators(dialog, accelerators_);
  return form;
}

int MessageDialogs::ShowMessage(const QString& text, MsgKind kind, bool showIcon, const std::vector<MsgButton>& buttons,
                                int helpContext) {
  const std::unique_ptr<MessageForm> form =
      BuildMessageDialog(text, kind, showIcon, 0, PrepareButtonRoles(buttons), buttons);
  form->Parts.HelpContext = helpContext;
  form->exec();
  // The index tells a button from the close box: for {Yes, No}, a click on No leaves 1 and gives
  // No's result, while -1 gives kResultNone.
  const int index = form->Parts.ClickedIndex;
  return index >= 0 ? ModalResultOf(buttons[static_cast<std::size_t>(index)]) : kResultNone;
}

void MessageDialogs::ShowError(const QString& text) {
  // The sound comes first because ShowMessage returns only after the dialog has closed.
  QApplication::beep();
  ShowMessage(text, MsgKind::Error, true, {MsgButton::OK}, 0);
}

void MessageDialogs::ShowInformation(const QString& text) {
  ShowMessage(text, MsgKind::Custom, false, {MsgButton::OK}, 0);
}

void MessageDialogs::ShowInformationIcon(const QString& text, bool withIcon) {
  ShowMessage(text, MsgKind::Custom, withIcon, {MsgButton::OK}, 0);
}

int MessageDialogs::AskUser(const QString& text, MsgKind kind, const std::vector<MsgButton>& buttons, int helpContext) {
  return ShowMessage(text, kind, true, buttons, helpContext);
}

// value is both the text offered and the result. It is written only after acceptance, when the
// check in the OK handler has already passed the same text.
bool MessageDialogs::InputText(const QString& caption, const QString& prompt, QString& value, const InputCheck& check) {
  const std::unique_ptr<DialogBase> form = BuildInputDialog(caption, prompt, value, check);
  if (form->exec() != QDialog::Accepted) return false;
  value = form->findChild<QLineEdit*>(QStringLiteral("Edit"))->text();
  return true;
}

void MessageDialogs::ShellOpen(const QUrl& url) {
  // Other schemes, such as ftp, are dropped without a message.
  const QString scheme = url.scheme().toLower();
  if (!url.isLocalFile() && scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
      scheme != QLatin1String("mailto"))
    return;
  // A link stands where the path of a file would.
  const std::filesystem::path target = (url.isLocalFile() ? url.toLocalFile() : url.toString()).toStdString();
  // The target is copied because a failure may be heard after url is gone. openFailedText_ is read
  // only then, so it follows a change of language. With openings_ as context, the process's
  // signals can't reach a destroyed service.
  OpenWithDesktop(url, &openings_, [this, target] { ShowError(TextWithPath(openFailedText_, target)); });
}

}  // namespace nalo
