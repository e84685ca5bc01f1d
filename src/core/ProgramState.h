#pragma once
// The program-wide state: created once at start-up and passed by reference to whoever needs it. Tests build
// their own in a temporary program folder.

#include <filesystem>

#include "core/Random.h"
#include "core/backup/BackupStore.h"
#include "core/data/EntryRef.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairWorkspace.h"
#include "core/interface/Accelerators.h"
#include "core/interface/InterfaceTexts.h"

namespace nalo {

class ProgramState {
 public:
  ProgramState(std::filesystem::path programFolder, RandomSource& random)
      : ProgramFolder(programFolder),
        Backups(programFolder),
        Languages(programFolder),
        Random(random),
        Interface(std::move(programFolder)) {
    Languages.Keeper = &Backups;
  }
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  const std::filesystem::path ProgramFolder;
  // The earlier versions of the tables, languages and pair configurations: the registry replaces and erases
  // them through it (Languages.Keeper).
  BackupStore Backups;
  // The languages and the current pair.
  LanguageRegistry Languages;
  RandomSource& Random;
  // The references to the entries that the main window's view held when a test, a show or a rename last
  // closed it; the entry source of the kind "current entries" reads them.
  RefList SavedRefs;
  // The pair workspace: loaded when a pair becomes current (also when reading a table chose the pair).
  PairWorkspace Workspace{Languages, Random, SavedRefs};
  // The interface texts with InterfaceFile and DocFolder, and the accelerator characters.
  InterfaceLanguage Interface;
  AcceleratorState Accelerators;

  // The parts that a new entry source reads.
  SourceContext Sources() { return SourceContext{&Languages, &Workspace.FileLists, &SavedRefs, &Random}; }
};

}  // namespace nalo
