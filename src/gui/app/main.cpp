/*
 * Starts the program in order of dependency: the folders come first, then the state and the
 * messages, then the dialogs and the window that refer to both. As locals are destroyed in
 * reverse, the window goes before what it uses. Exit code 1 means no usable program folder; a
 * start the window declines ends with 0.
 */
#include <QApplication>

#include "ProgramFolder.h"
#include "ProgramState.h"
#include "Random.h"
#include "app/Nalo_Main.h"
#include "app/Nalo_MainDialogs.h"
#include "data/Nalo_Lang.h"
#include "interface/MsgDlgEx.h"
#include "interface/PrmUtils.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Nalo"));

  const std::filesystem::path installFolder = nalo::ExecutableFolder();
  const std::filesystem::path programFolder = nalo::FindProgramFolder(installFolder);
  nalo::ClockSeededRandom random;
  nalo::ProgramState state(programFolder, random);
  nalo::TMsgDlgEx messages(state.Accelerators);
  if (!nalo::PrepareProgramFolder(programFolder, installFolder)) {
    messages.ShowError(QStringLiteral("The program folder could not be created.\r\n(") +
                       QString::fromStdString(programFolder.string()) + QStringLiteral(")"));
    return 1;
  }
  state.Languages.LoadLanguages();

  nalo::ProgramDialogs dialogs(state, messages);
  nalo::TFMain window(state, messages, dialogs, nalo::ProgramArguments::FromMain(argc, argv));
  // The window takes dialogs in its constructor, so their parent can be set only afterwards.
  dialogs.SetParent(&window);
  if (!window.Start()) return 0;
  window.show();
  return QApplication::exec();
}
