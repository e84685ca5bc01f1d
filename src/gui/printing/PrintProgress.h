// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The small window at the bottom right of the screen that shows how far a print has come and, when it fails,
// why. While printing it has no buttons; a window that must stay for its message gets a close box and frees
// itself when the user closes it.

#include <QWidget>

#include "core/printing/PageLayout.h"

class QLabel;
class QPrinter;

namespace nalo {

class InterfaceTexts;
class Language;

class PrintProgress : public QWidget {
  Q_OBJECT

 public:
  PrintProgress(const QString& caption, QWidget* parent = nullptr);

  // Shows text and the window, without making it modal.
  void ShowPrintState(const QString& text);
  void SetPrintState(const QString& text);
  // The window stays until the user closes it.
  void KeepPrintState();

  QLabel* StateLabel;
};

// Prints request on printer while a progress window at the bottom right of the screen shows each page. The main
// window repaints meanwhile but takes no input, so the list can't change under the print. After a success the
// window closes; after a failure it stays with the reason until the user closes it. Answers whether the print
// succeeded. The caption of a failure names the program by applicationTitle.
bool PrintWithProgress(const InterfaceTexts& texts, PrintRequest request, const Language& language1,
                       const Language& language2, QPrinter& printer, QWidget* mainWindow,
                       const QString& applicationTitle);

}  // namespace nalo
