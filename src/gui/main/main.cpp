#include <QApplication>

#include "core/ProgramFolder.h"
#include "core/ProgramState.h"
#include "core/Random.h"
#include "core/data/Language.h"
#include "core/interface/CommandLine.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/main/MainDialogs.h"
#include "gui/main/MainWindow.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Nalo"));

  const std::filesystem::path installFolder = nalo::ExecutableFolder();
  const std::filesystem::path programFolder = nalo::FindProgramFolder(installFolder);
  nalo::ClockSeededRandom random;
  nalo::ProgramState state(programFolder, random);
  nalo::MessageDialogs messages(state.Accelerators);
  if (!nalo::PrepareProgramFolder(programFolder, installFolder)) {
    messages.ShowError(QStringLiteral("The program folder could not be created.\r\n(") +
                       QString::fromStdString(programFolder.string()) + QStringLiteral(")"));
    return 1;
  }
  state.Languages.LoadLanguages();

  nalo::ProgramDialogs dialogs(state, messages);
  nalo::MainWindow window(state, messages, dialogs, nalo::ProgramArguments::FromMain(argc, argv));
  dialogs.SetParent(&window);
  if (!window.Start()) return 0;
  window.show();
  return QApplication::exec();
}
