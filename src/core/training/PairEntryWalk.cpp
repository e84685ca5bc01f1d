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

bool WalkPairTables(LanguageRegistry& reg, const EntrySource& held, const std::function<bool(const Entry&)>& visit,
                    const SearchProgressCallback& progress) {
  if (!reg.HasPair()) return true;
  std::vector<fs::path> paths;
  ListTablePaths(reg, *reg.Language1, *reg.Language2, paths);
  SearchProgress walk;
  walk.Tables = static_cast<int>(paths.size());
  const auto step = [&] {
    ++walk.EntriesDone;
    return walk.EntriesDone % kProgressStep != 0 || !progress || progress(walk);
  };
  Entry read;
  for (std::size_t t = 0; t < paths.size(); ++t) {
    walk.TablesDone = static_cast<int>(t);
    walk.Table = paths[t];
    walk.EntriesDone = 0;
    if (const Entries* entries = held.HeldTable(paths[t])) {
      walk.Entries = static_cast<int>(entries->size());
      if (progress && !progress(walk)) return false;
      for (const Entry& entry : *entries)
        if (!visit(entry) || !step()) return false;
      continue;
    }
    TableReader reader(reg, paths[t]);
    if (!reader.IsOpen()) continue;
    walk.Entries = static_cast<int>(reader.Count());
    if (progress && !progress(walk)) return false;
    while (reader.Next(read))
      if (!visit(read) || !step()) return false;
  }
  return true;
}

bool ForEachAcceptingEntry(LanguageRegistry& reg, const EntrySource& held, int side, std::string_view text,
                           const std::function<bool(const Entry&)>& visit, const SearchProgressCallback& progress) {
  // Matching parses a line; the order of the characters rules out almost every line before that.
  const Language* language = side == 1 ? reg.Language1 : reg.Language2;
  const TextForm form = language ? language->Form() : TextForm::SingleByte;
  const std::string chars = NonBlankChars(text, form);
  return WalkPairTables(
      reg, held,
      [&](const Entry& entry) {
        for (const std::string_view line : entry.Expressions(side))
          if (CharsInOrder(chars, line) && MatchExpression(text, line, form)) return visit(entry);
        return true;
      },
      progress);
}

}  // namespace nalo
