// SPDX-License-Identifier: GPL-3.0-or-later
// Shows one message or input dialog of the program in a chosen interface language, so that it can be looked
// at as a user sees it:  nalo_dialog_demo [en.txt|de.txt] [confirm|input|error|long|five]
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "core/ProgramFolder.h"
#include "core/interface/Accelerators.h"
#include "core/interface/InterfaceTexts.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"

// Loads the interface texts, derives the accelerator settings from them, and hands both to the
// message dialogs before the mode picks a single dialog to open. Each dialog call returns its
// answer directly, so there is no call to exec(). Answers go to standard output, and the exit code
// is 0 whatever the user chose.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Nalo");
  const char* file = argc > 1 ? argv[1] : "en.txt";
  const char* mode = argc > 2 ? argv[2] : "confirm";

  nalo::InterfaceTexts texts(nalo::ExecutableFolder());
  // A failed load is only reported; the run goes on and still opens the dialog.
  if (!texts.LoadInterfaceTexts(file)) std::fprintf(stderr, "cannot load lang/%s\n", file);
  nalo::AcceleratorState accelerators;
  // Both accelerator settings are read from the texts, so they have to follow the load.
  accelerators.SetAcceleratorChars(texts.Text(nalo::TextId::AcceleratorCharacters));
  accelerators.SetAcceleratorOrder(texts.TextTable, texts.Text(nalo::TextId::AcceleratorCharacters));
  nalo::MessageDialogs messages(accelerators);
  messages.ApplyInterfaceTexts(texts);
  messages.SetApplicationTitle("Nalo");
  const auto text = [&texts](nalo::TextId id) { return nalo::UiText(texts, id); };

  if (std::strcmp(mode, "input") == 0) {
    QString name;
    const bool ok = messages.InputText(text(nalo::TextId::NewTableTitle), text(nalo::TextId::NewTablePrompt), name);
    // The name is printed after Cancel too, which shows what the dialog left in it.
    std::printf("%s %s\n", ok ? "OK" : "Cancel", name.toUtf8().constData());
  } else if (std::strcmp(mode, "error") == 0) {
    messages.ShowError(text(nalo::TextId::ErrorTableNotRead) + "\r\n(/home/user/nalo/data/English/German/verbs.dat)");
  } else if (std::strcmp(mode, "long") == 0) {
    // 300 letters in a row offer no space to wrap at, which tests how the dialog copes with an
    // overlong path.
    messages.ShowError(text(nalo::TextId::ErrorTableNotRead) + "\r\n(/home/user/nalo/data/English/German/" +
                       QString("x").repeated(300) + ".dat)");
  } else if (std::strcmp(mode, "five") == 0) {
    using B = nalo::MsgButton;
    std::printf("%d\n", messages.AskUser(text(nalo::TextId::ConfirmMerge), nalo::MsgKind::Warning,
                                         {B::Yes, B::No, B::Abort, B::Retry, B::Ignore}, 0));
  } else {
    // Reached for "confirm" and for any mode not matched above. The table name sits between two
    // texts so that each language can place it within its own sentence.
    const bool yes = messages.Confirm(text(nalo::TextId::ConfirmEraseTableBefore) + "verbs.dat" +
                                      text(nalo::TextId::ConfirmEraseTableAfter) + "\r\n" +
                                      text(nalo::TextId::ConfirmEraseTableSecondLine));
    std::printf("%s\n", yes ? "Yes" : "No");
  }
  return 0;
}
