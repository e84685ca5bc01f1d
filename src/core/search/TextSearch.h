#pragma once
// The text search: which entries hold a search term, and the walk over an entry source that finds them, with
// progress steps at which the face may stop it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/data/Entry.h"
#include "core/data/EntrySource.h"
#include "core/pattern/VariantSearch.h"

namespace nalo {

class PairWorkspace;

// The options of a search, stored per pair in the workspace.
struct SearchOptions {
  bool CaseSensitive = true;
  // The term must be a whole spelling of an expression line; otherwise any part of a spelling.
  bool Complete = false;
  // Descriptions are searched too, as plain text, when the expressions give no hit.
  bool Descriptions = false;
  // 0 both languages, 1 language 1, 2 language 2; any other value searches both.
  std::uint8_t InLanguage = 0;

  static SearchOptions Of(const PairWorkspace& workspace);
  void StoreInto(PairWorkspace& workspace) const;
  bool operator==(const SearchOptions&) const = default;
};

// What a walk tells its watcher while it runs.
class SearchObserver {
 public:
  virtual ~SearchObserver() = default;
  // At every progress step, with the number of entries visited so far (the one at hand included). Answers
  // true to stop the walk before that entry is examined.
  [[nodiscard]] virtual bool StepReached(int visited) = 0;
  // Every kBlinkEntries entries: a status line blinks during long searches.
  virtual void Blink() = 0;
};

inline constexpr int kBlinkEntries = 85;

// The number of entries between two progress steps: about thirty steps on a source of more than 60 entries,
// every 4 entries on a smaller one.
int SearchStep(int total);

struct SearchRun {
  int Visited = 0;
  bool Stopped = false;  // the observer stopped the walk
};

class TextSearch {
 public:
  // term as typed (Windows-1252); it is lower-cased here unless the search is case-sensitive.
  TextSearch(std::string_view term, const SearchOptions& options);

  // The term as it is looked for.
  const std::string& Key() const { return partial_.Key(); }
  [[nodiscard]] bool SearchesLanguage(int side) const;

  // Whether the entry is a hit: one of its searched languages holds the key.
  [[nodiscard]] bool IsHit(const Entry& entry);
  // Whether side 1 or 2 of the entry holds the key: in an expression line, else in its description when
  // descriptions are searched.
  [[nodiscard]] bool SideHit(const Entry& entry, int side);

  // Walks the counted, open source and hands every hit to hit, in walk order, each entry once. The observer,
  // if any, sees the progress steps and may stop the walk at one.
  SearchRun Run(EntrySource& source, const std::function<void(const Entry& entry)>& hit,
                SearchObserver* observer = nullptr);

 private:
  [[nodiscard]] bool ExpressionsHit(const Entry& entry, int side);
  [[nodiscard]] bool DescriptionHit(const Entry& entry, int side);
  // Lower-cases text in place unless the search is case-sensitive.
  const std::string& InKeyCase(std::string& text) const;

  SearchOptions options_;
  VariantSearch partial_;
  std::string scratch_;  // the text at hand, kept to spare an allocation per line
};

}  // namespace nalo
