// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <iostream>

#include "core/ProgramFolder.h"
#include "core/ProgramState.h"
#include "core/Random.h"
#include "core/data/Language.h"
#include "core/interface/CommandLine.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/main/EntryListAccessible.h"
#include "gui/main/MainDialogs.h"
#include "gui/main/MainWindow.h"
#include "gui/main/ProgramIcon.h"
#include "gui/main/TerminationSignals.h"
#include "gui/printing/CommandLinePrint.h"
#include "gui/speech/QtSpeaker.h"

int main(int argc, char** argv) {
  // Printing to a PDF file shows no window, so it needs no display either.
  const bool printOnly = nalo::ProgramArguments::FromMain(argc, argv).PrintPdf();
  if (printOnly && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The name is the class of the windows on X11, and the desktop's menu entry names it (StartupWMClass).
  QApplication::setApplicationName(QStringLiteral(NALO_APP_NAME));
  // The window and the desktop's menu entry show the same icon, and Wayland finds the entry by this name.
  QApplication::setWindowIcon(nalo::ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral(NALO_APP_ID));
  nalo::InstallEntryListAccessibility();
  const nalo::ProgramArguments arguments = nalo::ProgramArguments::FromMain(argc, argv);

  const std::filesystem::path executableFolder = nalo::ExecutableFolder();
  const std::filesystem::path installFolder = nalo::InstallFolder(executableFolder);
  const std::filesystem::path programFolder = nalo::FindProgramFolder(executableFolder);
  nalo::ClockSeededRandom random;
  nalo::ProgramState state(programFolder, random, installFolder);
  nalo::MessageDialogs messages(state.Accelerators);
  if (!nalo::PrepareProgramFolder(programFolder, installFolder)) {
    const QString text = QStringLiteral("The program folder could not be created.\r\n(") +
                         QString::fromStdString(programFolder.string()) + QStringLiteral(")");
    if (printOnly) {
      std::cerr << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString() << "\n";
      return 2;
    }
    messages.ShowError(text);
    return 1;
  }
  state.Languages.LoadLanguages();
  if (printOnly) return nalo::PrintTableToPdf(state, arguments, std::cerr);

  nalo::QtSpeaker speaker;
  state.Voices.SetSpeaker(&speaker);
  nalo::ProgramDialogs dialogs(state, messages);
  nalo::MainWindow window(state, messages, dialogs, arguments);
  dialogs.SetParent(&window);
  // Logout, shutdown or a lost X server: what changed is written before the program ends.
  nalo::TerminationSignals endSignals;
  QObject::connect(&endSignals, &nalo::TerminationSignals::Received, &window, &nalo::MainWindow::Terminate);
  if (!window.Start()) return 0;
  window.show();
  return QApplication::exec();
}
