// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/training/PairEntryWalk.h"

#include <string>
#include <vector>

#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/pattern/Pattern.h"
#include "core/pattern/SpellingPrefixes.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// Progress is told of a table's entries after every so many of them.
constexpr int kProgressStep = 4096;

}  // namespace

// Only a reference to progress is kept, so the callback must outlive this object.
WalkProgress::WalkProgress(const SearchProgressCallback& progress, int tables) : progress_(progress) {
  walk_.Tables = tables;
}

bool WalkProgress::StartTable(int number, const fs::path& path, std::size_t entries) {
  walk_.TablesDone = number;
  walk_.Table = path;
  walk_.EntriesDone = 0;
  walk_.Entries = static_cast<int>(entries);
  // Without a callback the walk goes on.
  return !progress_ || progress_(walk_);
}

bool WalkProgress::Step() {
  ++walk_.EntriesDone;
  // The callback is reached only at multiples of the step: a table of 10000 entries reports at
  // 4096 and 8192, and its last 1808 entries go unreported.
  return walk_.EntriesDone % kProgressStep != 0 || !progress_ || progress_(walk_);
}

bool WalkPairTables(LanguageRegistry& reg, const EntrySource& held, const std::function<bool(const Entry&)>& visit,
                    const SearchProgressCallback& progress) {
  // Having nothing to walk is no stop, so the answer is true.
  if (!reg.HasPair()) return true;
  std::vector<fs::path> paths;
  ListTablePaths(reg, *reg.Language1, *reg.Language2, paths);
  WalkProgress walk(progress, static_cast<int>(paths.size()));
  // One entry is reused for every read, so visit must copy whatever it wants to keep beyond its
  // call.
  Entry read;
  for (std::size_t t = 0; t < paths.size(); ++t) {
    if (const Entries* entries = held.HeldTable(paths[t])) {
      if (!walk.StartTable(static_cast<int>(t), paths[t], entries->size())) return false;
      // visit comes before Step, so an entry at which visit stops the walk is not counted.
      for (const Entry& entry : *entries)
        if (!visit(entry) || !walk.Step()) return false;
      continue;
    }
    TableReader reader(reg, paths[t]);
    // A table passed over never reaches StartTable, so the numbers that progress hears may skip
    // one.
    if (!reader.IsOpen()) continue;
    if (!walk.StartTable(static_cast<int>(t), paths[t], reader.Count())) return false;
    while (reader.Next(read))
      if (!visit(read) || !walk.Step()) return false;
  }
  return true;
}

// chars must come from this same text, or the first test would refuse lines that match. The caller
// makes them once for a whole walk instead of once per entry.
bool EntryAcceptsText(const Entry& entry, int side, std::string_view text, std::string_view chars, TextForm form) {
  // Matching parses a line; the order of the characters rules out almost every line before that.
  for (const std::string_view line : entry.Expressions(side))
    if (CharsInOrder(chars, line) && MatchExpression(text, line, form)) return true;
  return false;
}

}  // namespace nalo
