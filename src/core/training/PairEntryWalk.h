// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "core/text/TextRules.h"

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

// What a walk tells progress: each table as it starts, and its entries every few thousand.
class WalkProgress {
 public:
  WalkProgress(const SearchProgressCallback& progress, int tables);
  // The table numbered so, of entries entries, starts; false when progress stopped the walk.
  [[nodiscard]] bool StartTable(int number, const std::filesystem::path& path, std::size_t entries);
  // One more entry of the table was looked at.
  [[nodiscard]] bool Step();

 private:
  const SearchProgressCallback& progress_;
  SearchProgress walk_;
};

// Calls visit for every entry of the pair's tables in ListTablePaths order until visit answers false; a table
// that can't be read whole is passed over, since half a table would accept what its damaged part refuses.
// progress hears of each table as it starts and of its entries now and then. False when visit or progress
// stopped the walk.
bool WalkPairTables(LanguageRegistry& reg, const EntrySource& held, const std::function<bool(const Entry&)>& visit,
                    const SearchProgressCallback& progress = {});

// Whether an expression line of side (1 or 2) of entry, of the form of that side's language, accepts text,
// case-sensitive, as EntryMatches(entry, text, side, true) answers; chars are the non-blank characters of text,
// which rule out almost every line before it is parsed.
[[nodiscard]] bool EntryAcceptsText(const Entry& entry, int side, std::string_view text, std::string_view chars,
                                    TextForm form);

}  // namespace nalo
