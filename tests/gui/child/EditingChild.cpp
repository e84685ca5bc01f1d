// SPDX-License-Identifier: GPL-3.0-or-later
// A program for the tests that end it from outside: it opens the table words.dat of the pair (English, German)
// in the program folder given, changes it as a user would, says "ready" on its standard output and then runs
// as the program does, until a signal ends it.
//   nalo_editing_child FOLDER edit   the first entry's first expression becomes "edited"
//   nalo_editing_child FOLDER add    a new entry "added" joins the table
#include <QAction>
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "../GuiTestUtil.h"
#include "../ScriptedDialogs.h"
#include "core/ProgramState.h"
#include "core/Random.h"
#include "gui/main/EntryListWidget.h"
#include "gui/main/MainWindow.h"
#include "gui/main/TerminationSignals.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const bool add = std::strcmp(argv[2], "add") == 0;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  nalo::ClockSeededRandom random;
  nalo::ProgramState state(argv[1], random);
  state.Languages.LoadLanguages();
  nalo::test::ScriptedMessages messages;
  nalo::test::ScriptedDialogs dialogs;
  nalo::test::ScriptedFiles files;
  nalo::MainWindow window(state, messages, dialogs, nalo::ProgramArguments({"-1English", "-2German", "-fwords"}),
                          nalo::MainOptions{{}, false, &files});
  nalo::TerminationSignals endSignals;
  QObject::connect(&endSignals, &nalo::TerminationSignals::Received, &window, &nalo::MainWindow::Terminate);
  if (!window.Start() || window.List->RowCount() == 0) return 3;

  dialogs.Edit = [add](nalo::Entry& entry) {
    entry.SetLines(nalo::EntryField::Expressions1, {add ? "added" : "edited"});
    if (add) entry.SetLines(nalo::EntryField::Expressions2, {"neu"});
  };
  window.List->SetItemIndex(0);
  window.findChild<QAction*>(add ? "IAddEntry" : "IEditEntry")->trigger();
  std::puts("ready");
  std::fflush(stdout);
  return QApplication::exec();
}
