// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program-wide state: created once at start-up and passed by reference to whoever needs it. Tests build
// their own in a temporary program folder.

#include <filesystem>
#include <memory>

#include "core/Clock.h"
#include "core/Random.h"
#include "core/WriterLock.h"
#include "core/backup/BackupStore.h"
#include "core/data/EntryRef.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairWorkspace.h"
#include "core/interface/Accelerators.h"
#include "core/interface/InterfaceTexts.h"
#include "core/review/ProgramReviews.h"
#include "core/speech/LanguageVoices.h"

namespace nalo {

class ProgramState {
 public:
  // installFolder: where the installation (or the build) keeps the interface files that a program folder
  // without its own uses; empty for none.
  ProgramState(std::filesystem::path programFolder, RandomSource& random, std::filesystem::path installFolder = {})
      : ProgramFolder(programFolder),
        Time(ProgramClock()),
        Backups(programFolder, *Time),
        Languages(programFolder),
        Random(random),
        Interface(std::move(programFolder), std::move(installFolder)) {
    Languages.Keeper = &Backups;
  }
  ProgramState(const ProgramState&) = delete;
  ProgramState& operator=(const ProgramState&) = delete;

  const std::filesystem::path ProgramFolder;
  // The clock of the learner's days, which NALO_NOW can set.
  const std::unique_ptr<const Clock> Time;
  // The earlier versions of the tables, languages and pair configurations: the registry replaces and erases
  // them through it (Languages.Keeper).
  BackupStore Backups;
  // The languages and the current pair.
  LanguageRegistry Languages;
  RandomSource& Random;
  // The references to the entries that the main window's view held when a test, a show or a rename last
  // closed it; the entry source of the kind "current entries" reads them.
  RefList SavedRefs;
  // Held around every read-change-write of the program folder's files, against other writers (nalo-tool).
  WriterLock Writers{ProgramFolder};
  // The review log, and what it schedules for the current pair.
  ProgramReviews Reviews{ProgramFolder, Languages, *Time};
  // The entries that the source of entries due for review stands for: today's review of the current pair,
  // asked as the test profile asks.
  const DueEntriesLookup DueForReview = [this] { return Reviews.DueEntries(Workspace.TestProfile.AskFor); };
  // The pair workspace: loaded when a pair becomes current (also when reading a table chose the pair).
  PairWorkspace Workspace{Languages, Random, SavedRefs, Writers, &DueForReview};
  // The interface texts with InterfaceFile and DocFolder, and the accelerator characters.
  InterfaceTexts Interface;
  AcceleratorState Accelerators;
  // The voice of each language; silent until the program hands it the desktop's speaker.
  LanguageVoices Voices{ProgramFolder};

  // The parts that a new entry source reads.
  SourceContext Sources() {
    return SourceContext{&Languages, &Workspace.FileLists, &SavedRefs, &Random, &DueForReview};
  }
};

}  // namespace nalo
