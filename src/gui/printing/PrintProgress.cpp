// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/printing/PrintProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/UiText.h"
#include "gui/printing/EntryPrinting.h"
#include "gui/widgets/MakeNamed.h"

namespace nalo {
namespace {

// Runs a print while a small window in the corner of the screen tells which page is being drawn.
// PrintWithProgress makes the window on the heap, shows it, and hands PrintEntries a callback that
// changes the label and lets Qt handle events. The result decides how the window ends: after a
// success it is deleted at once, after a failure it takes the reason as its text and
// KeepPrintState leaves its deletion to the user's closing it.
constexpr int kClientWidth = 180;
constexpr int kClientHeight = 80;
constexpr int kScreenDistance = 15;

// CustomizeWindowHint turns off the default title bar buttons, so only the title shows until
// KeepPrintState adds the close box.
constexpr Qt::WindowFlags kPrintingFlags =
    Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

}  // namespace

PrintProgress::PrintProgress(const QString& caption, QWidget* parent) : QWidget(parent, kPrintingFlags) {
  setObjectName("FPrintState");
  setWindowTitle(caption);
  setFixedSize(kClientWidth, kClientHeight);
  StateLabel = MakeNamed<QLabel>("LState", this);
  StateLabel->setTextFormat(Qt::PlainText);
  StateLabel->setAlignment(Qt::AlignCenter);
  StateLabel->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StateLabel);
}

void PrintProgress::ShowPrintState(const QString& text) {
  SetPrintState(text);
  show();
  if (const QScreen* screen = this->screen()) {
    const QRect area = screen->geometry();
    const QSize outer = frameGeometry().size();
    // QRect::right() is the last column inside the screen, hence the + 1: on a screen 1920 wide
    // that starts at 0, a window 190 wide gets x = 1919 + 1 - 190 - 15 = 1715.
    move(area.right() + 1 - outer.width() - kScreenDistance, area.bottom() + 1 - outer.height() - kScreenDistance);
  }
}

void PrintProgress::SetPrintState(const QString& text) {
  StateLabel->setText(text);
}

void PrintProgress::KeepPrintState() {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowFlags(kPrintingFlags | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
  // Changing the flags hides the window.
  show();
}

bool PrintWithProgress(const InterfaceTexts& texts, PrintRequest request, const Language& language1,
                       const Language& language2, QPrinter& printer, QWidget* mainWindow,
                       const QString& applicationTitle) {
  auto* progress = new PrintProgress(UiText(texts, TextId::PrintStateTitle), mainWindow);
  progress->ShowPrintState(UiText(texts, TextId::PrintStateStarting));
  const QString before = UiText(texts, TextId::PrintStatePageBefore) + QStringLiteral(" ");
  const QString after = QStringLiteral(" ") + UiText(texts, TextId::PrintStatePageAfter);
  const PrintResult result = PrintEntries(std::move(request), language1, language2, printer, [&](int page) {
    // During the layout page is 0 and the starting text stays.
    if (page > 0) progress->SetPrintState(before + QString::number(page) + after);
    // The print blocks the event loop, so without this call the label would not repaint.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  if (result.Ok()) {
    delete progress;
    return true;
  }
  QString reason = UiText(texts, *result.ErrorText);
  if (!result.File.empty()) reason = TextWithPath(reason, result.File);
  progress->SetPrintState(reason);
  progress->setWindowTitle(UiText(texts, TextId::PrintStateFailedTitle) + QStringLiteral(" (") + applicationTitle +
                           QStringLiteral(")"));
  progress->KeepPrintState();
  return false;
}

}  // namespace nalo
