// SPDX-License-Identifier: GPL-3.0-or-later
// Opens one selection dialog on a temporary program folder with a few languages and tables, so that it can be
// looked at as a user sees it:  nalo_selection_demo [en.txt|de.txt] [languages|table|files|source|firstrun]
#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/ProgramFolder.h"
#include "core/ProgramState.h"
#include "core/data/EntrySource.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "gui/languages/LanguagePairDialog.h"
#include "gui/main/FirstRunDialog.h"
#include "gui/tables/TableChoiceDialog.h"
#include "gui/tables/TableListDialog.h"
#include "gui/training/EntrySourceDialog.h"

namespace fs = std::filesystem;

// Builds a throwaway program folder with five languages and a few table files, then opens the one
// dialog that the second argument picks and prints what came back. The application object comes
// first because Qt widgets need it, and the folder and languages must be filled before a dialog
// reads them through the shared state. The dialogs hand their choice back through the variables
// passed in, and the exit code is 0 after OK and Cancel alike.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("Nalo");
  const char* file = argc > 1 ? argv[1] : "en.txt";
  const char* mode = argc > 2 ? argv[2] : "languages";

  // Declared before the state, so it is destroyed after it: the folder is deleted only once the
  // state is gone.
  QTemporaryDir dir;
  const fs::path home = dir.path().toStdString();
  // Without the recursive option this copies just the files directly in lang; a missing folder
  // throws.
  fs::copy(nalo::ExecutableFolder() / "lang", home / "lang");
  nalo::ClockSeededRandom random;
  nalo::ProgramState state(home, random);
  if (!state.Interface.LoadInterfaceTexts(file)) std::fprintf(stderr, "cannot load lang/%s\n", file);
  state.Accelerators.SetAcceleratorChars(state.Interface.Text(nalo::TextId::AcceleratorCharacters));
  state.Accelerators.SetAcceleratorOrder(state.Interface.TextTable,
                                         state.Interface.Text(nalo::TextId::AcceleratorCharacters));

  nalo::LanguageRegistry& reg = state.Languages;
  for (const char* name : {"English", "German", "French", "Spanish", "italian"}) reg.NewLanguage().Name = name;
  const auto table = [&reg](std::size_t a, std::size_t b, const char* name) {
    const fs::path folder = nalo::PairFolder(reg, reg.At(a), reg.At(b));
    fs::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the one-byte file is on disk
    // before a dialog opens.
    std::ofstream(folder / name).put('\0');
  };
  table(0, 1, "verbs.dat");
  table(0, 1, "Nouns.dat");
  table(1, 0, "phrases;idioms.dat");
  table(1, 0, "verbs.dat");
  table(2, 3, "food.dat");
  reg.Language1 = &reg.At(0);
  reg.Language2 = &reg.At(1);
  // A semicolon separates file names, and one inside a name is escaped with a backslash:
  // phrases\;idioms.dat is the single file phrases;idioms.dat.
  state.Workspace.FileLists = {"lesson1=verbs.dat;Nouns.dat", "all=verbs.dat;Nouns.dat;phrases\\;idioms.dat"};

  if (std::strcmp(mode, "table") == 0) {
    // Differs in case from the Nouns.dat created above.
    std::string name = "nouns.dat";
    const bool ok = nalo::SelectTableFile(state, name, nullptr);
    std::printf("%s %s\n", ok ? "OK" : "Cancel", name.c_str());
  } else if (std::strcmp(mode, "files") == 0) {
    std::string selection = "verbs.dat;phrases\\;idioms.dat";
    const bool ok = nalo::SelectTableFiles(state, selection, nullptr);
    std::printf("%s %s\n", ok ? "OK" : "Cancel", selection.c_str());
  } else if (std::strcmp(mode, "source") == 0) {
    nalo::EntrySource source(state.Sources());
    source.SetSelectedFiles("verbs.dat;phrases\\;idioms.dat");
    const bool ok = nalo::EditSource(state, source, nullptr);
    std::printf("%s %d %s\n", ok ? "OK" : "Cancel", source.Kind, source.SourceText.c_str());
  } else if (std::strcmp(mode, "firstrun") == 0) {
    std::printf("%s\n", nalo::SelectFirstUILang(state).c_str());
  } else {
    // Starts with no first language; a pointer still null afterwards prints as "-".
    nalo::Language* language1 = nullptr;
    nalo::Language* language2 = &reg.At(1);
    const bool ok = nalo::SelectLanguagePair(state, language1, language2, nullptr);
    std::printf("%s %s %s\n", ok ? "OK" : "Cancel", language1 ? language1->Name.c_str() : "-",
                language2 ? language2->Name.c_str() : "-");
  }
  return 0;
}
