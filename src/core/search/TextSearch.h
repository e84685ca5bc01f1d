// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The text search: which entries hold a search term, and the walk over an entry source that finds them, with
// progress steps at which the face may stop it.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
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
  // term as typed (UTF-8), looked for in texts of languages of those rules: it is brought into the encoding of
  // each language, composed, and compared without regard to case by the language's rules unless the search is
  // case-sensitive. A language that can't hold the term has no hit.
  TextSearch(std::string_view term, const SearchOptions& options, const TextRules& rules1, const TextRules& rules2);
  // The same for a term in Windows-1252 and two languages of Windows-1252.
  TextSearch(std::string_view term, const SearchOptions& options);

  // The term as it is looked for in side 1 or 2; none when that side's language can't hold it.
  const std::string* Key(int side) const;
  // The term as it is looked for in side 1.
  const std::string& Key() const { return *Key(1); }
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
  // Folds the case of a text of side in place unless the search is case-sensitive.
  const std::string& InKeyCase(std::string& text, int side) const;

  struct Side {
    const TextRules* Rules;
    std::optional<VariantSearch> Partial;  // none when the language can't hold the term
  };
  const Side& SideOf(int side) const { return sides_[side == 1 ? 0 : 1]; }

  SearchOptions options_;
  std::array<Side, 2> sides_;
  std::string scratch_;  // the text at hand, kept to spare an allocation per line
};

}  // namespace nalo
