#pragma once
// Walks over every entry of the pair's tables during a test: to find the entries that accept a question's text
// (answers accepted elsewhere, the right answers of offered answers). The tables that the test's working
// source holds are looked at where they are; the others are read one entry at a time and not kept, so a walk
// takes no memory beyond one entry.

#include <filesystem>
#include <functional>
#include <string_view>

#include "core/data/Entry.h"
#include "core/data/EntrySource.h"
#include "core/data/LanguageRegistry.h"

namespace nalo {

// How far a walk got: the table being looked at, and its entries.
struct SearchProgress {
  std::filesystem::path Table;
  int TablesDone = 0;
  int Tables = 0;
  int EntriesDone = 0;
  int Entries = 0;
};
// Answers false to stop the walk.
using SearchProgressCallback = std::function<bool(const SearchProgress&)>;

// Calls visit for every entry of the pair's tables in ListTablePaths order until visit answers false; a table
// that can't be read whole is passed over, since half a table would accept what its damaged part refuses.
// progress hears of each table as it starts and of its entries now and then. False when visit or progress
// stopped the walk.
bool WalkPairTables(LanguageRegistry& reg, const EntrySource& held, const std::function<bool(const Entry&)>& visit,
                    const SearchProgressCallback& progress = {});

// WalkPairTables, visiting only the entries with an expression line of side (1 or 2) that accepts text,
// case-sensitive: those that EntryMatches(entry, text, side, true) answers true for.
bool ForEachAcceptingEntry(LanguageRegistry& reg, const EntrySource& held, int side, std::string_view text,
                           const std::function<bool(const Entry&)>& visit, const SearchProgressCallback& progress = {});

}  // namespace nalo
