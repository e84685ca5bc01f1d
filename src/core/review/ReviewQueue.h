// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What falls due: the directions of a pair's entries whose retrievability has fallen to the desired retention,
// most overdue first, then the day's share of entries never asked. Only entries that stand in the pair's
// tables count, so that a deleted entry's reviews stay in the log but never fall due.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/review/ReviewLog.h"

namespace nalo {

// The entries of the current pair's tables by identifier, in the order of the tables (as the source of all
// tables walks them) and of each table's file.
class PairEntryIndex {
 public:
  struct Place {
    std::uint32_t Table = 0;  // in Tables()
    std::uint32_t Index = 0;  // within its table
    bool Askable = false;     // it has expressions on both sides, so a test can ask it
  };

  // Reads every table of the current pair; a table that can't be read is passed over. An identifier that
  // stands in several tables counts where it stands first.
  static PairEntryIndex Read(LanguageRegistry& reg);

  const std::vector<std::filesystem::path>& Tables() const { return tables_; }
  // Every entry once, in table order.
  const std::vector<EntryKey>& InOrder() const { return order_; }
  const Place* Find(const EntryKey& entry) const;

 private:
  std::vector<std::filesystem::path> tables_;
  std::vector<EntryKey> order_;
  std::unordered_map<EntryKey, Place, EntryKeyHash> places_;
};

// One direction that a review asks: the entry and the side to answer (of the pair as opened).
struct ReviewItem {
  EntryKey Entry;
  int Side = 1;
  bool New = false;
  double Retrievability = 0.0;  // today; 0 for a new direction
  int DueDay = 0;               // a new direction: today
  std::optional<MemoryState> Memory;
  PairEntryIndex::Place Place;
};

// The day on which a reviewed direction falls due with these settings.
int DueDayOf(const DirectionState& direction, const MemoryModel& model, const ReviewSettings& settings);

// Due directions of existing entries that a test can ask, the lowest retrievability first (then the earlier
// due day, then table order); then, up to the new entries a day that today has left, the directions never
// asked, in table order, one per entry and none of an entry listed or asked today. askFor is the test profile's
// choice of the answer side: 0 side 1, 1 side 2, 2 either (side 1 first).
std::vector<ReviewItem> DueReviews(const std::vector<DirectionState>& directions, const PairEntryIndex& entries,
                                   const ReviewSettings& settings, int today, std::uint8_t askFor);
// How many directions of the pair fall due today ("34 due today"): those DueReviews lists before the new ones.
int DueCount(const std::vector<DirectionState>& directions, const PairEntryIndex& entries,
             const ReviewSettings& settings, int today);

// Copies of the entries of items in their order, each with its table's path in FilePath; each table needed is
// read once. An entry that is gone since the index was read is left out.
Entries EntriesOf(LanguageRegistry& reg, const PairEntryIndex& entries, const std::vector<ReviewItem>& items);

}  // namespace nalo
