// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewQueue.h"

#include <algorithm>
#include <unordered_set>

#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"

namespace nalo {

// Finds which directions of a pair's entries to ask today and fetches those entries. Read walks
// the pair's tables once and notes where each entry stands; DueReviews and DueCount match the
// logged directions against that index, and DueReviews then fills up with new entries. EntriesOf
// turns the chosen items back into entries by reading their tables again. The items carry
// positions in the index they were made from, so EntriesOf needs that same index.
PairEntryIndex PairEntryIndex::Read(LanguageRegistry& reg) {
  PairEntryIndex index;
  if (!reg.HasPair()) return index;
  ListTablePaths(reg, *reg.Language1, *reg.Language2, index.tables_);
  Entries entries;
  for (std::uint32_t table = 0; table < index.tables_.size(); ++table) {
    if (!ReadTable(reg, index.tables_[table], entries).ok) continue;
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
      const Entry& entry = entries[i];
      const Place place{table, i, !entry.Expressions1().empty() && !entry.Expressions2().empty()};
      // Only the first place of an identifier is kept, even if a later one is askable and this one
      // isn't. Adding to order_ only on insertion keeps its keys the same as those of places_,
      // which DueReviews relies on.
      if (index.places_.try_emplace(EntryKey::Of(entry), place).second) index.order_.push_back(EntryKey::Of(entry));
    }
  }
  return index;
}

// The pointer leads into the index and lasts no longer than it; null means that the entry stands
// in no table that was read.
const PairEntryIndex::Place* PairEntryIndex::Find(const EntryKey& entry) const {
  const auto found = places_.find(entry);
  return found == places_.end() ? nullptr : &found->second;
}

// The direction must have a Memory, which is read unchecked. Last reviewed on day 100 with an
// interval of 7, it falls due on day 107.
int DueDayOf(const DirectionState& direction, const MemoryModel& model, const ReviewSettings& settings) {
  return direction.LastDay +
         model.NextInterval(direction.Memory->Stability, settings.DesiredRetention, settings.MaximumInterval);
}

namespace {

// The due directions of askable entries, unsorted.
std::vector<ReviewItem> DueDirections(const std::vector<DirectionState>& directions, const PairEntryIndex& entries,
                                      const ReviewSettings& settings, int today) {
  const MemoryModel model(settings.Parameters);
  std::vector<ReviewItem> due;
  for (const DirectionState& direction : directions) {
    if (!direction.Memory) continue;
    const PairEntryIndex::Place* place = entries.Find(direction.Entry);
    if (!place || !place->Askable) continue;
    const int dueDay = DueDayOf(direction, model, settings);
    // A direction due exactly today is kept.
    if (dueDay > today) continue;
    const double r = model.Retrievability(std::max(today - direction.LastDay, 0), direction.Memory->Stability);
    due.push_back({direction.Entry, direction.Side, false, r, dueDay, direction.Memory, *place});
  }
  return due;
}

bool InTableOrder(const PairEntryIndex::Place& a, const PairEntryIndex::Place& b) {
  return a.Table != b.Table ? a.Table < b.Table : a.Index < b.Index;
}

}  // namespace

std::vector<ReviewItem> DueReviews(const std::vector<DirectionState>& directions, const PairEntryIndex& entries,
                                   const ReviewSettings& settings, int today, std::uint8_t askFor) {
  std::vector<ReviewItem> items = DueDirections(directions, entries, settings, today);
  // Compares down to the side, so that directions of equal retrievability get a fixed order;
  // std::sort alone promises none for equals.
  std::sort(items.begin(), items.end(), [](const ReviewItem& a, const ReviewItem& b) {
    if (a.Retrievability != b.Retrievability) return a.Retrievability < b.Retrievability;
    if (a.DueDay != b.DueDay) return a.DueDay < b.DueDay;
    if (a.Place.Table != b.Place.Table || a.Place.Index != b.Place.Index) return InTableOrder(a.Place, b.Place);
    return a.Side < b.Side;
  });

  // The directions asked before, by side; the entries that today already brought in for the first time; and
  // those listed or asked today, of which no other direction is new today.
  std::unordered_set<EntryKey, EntryKeyHash> asked[2];
  std::unordered_set<EntryKey, EntryKeyHash> introducedToday;
  std::unordered_set<EntryKey, EntryKeyHash> busy;
  for (const ReviewItem& item : items) busy.insert(item.Entry);
  for (const DirectionState& direction : directions) {
    if (direction.Reviews == 0) continue;
    asked[direction.Side - 1].insert(direction.Entry);
    // Counted by entry: two directions first asked today use up one of the day's new entries.
    if (direction.FirstDay == today) introducedToday.insert(direction.Entry);
    if (direction.LastDay == today) busy.insert(direction.Entry);
  }

  // Can fall below 0, as when 25 were introduced and the limit is now 20; the loop then ends at
  // once. The cast keeps the subtraction signed.
  int left = settings.NewPerDay - static_cast<int>(introducedToday.size());
  const std::vector<int> sides = askFor == 0   ? std::vector<int>{1}
                                 : askFor == 1 ? std::vector<int>{2}
                                               : std::vector{1, 2};
  for (const EntryKey& entry : entries.InOrder()) {
    if (left <= 0) break;
    // Every key of InOrder is also in the index's map, so Find doesn't return null here.
    const PairEntryIndex::Place& place = *entries.Find(entry);
    if (!place.Askable || busy.contains(entry)) continue;
    // Takes the first side never asked and stops, so an entry gets one new direction at most. With
    // both sides allowed, an entry whose side 1 was asked on an earlier day comes up with side 2.
    for (const int side : sides) {
      if (asked[side - 1].contains(entry)) continue;
      items.push_back({entry, side, true, 0.0, today, std::nullopt, place});
      --left;
      break;
    }
  }
  return items;
}

// Uses the filter of DueReviews but skips the sorting, as only the number matters.
int DueCount(const std::vector<DirectionState>& directions, const PairEntryIndex& entries,
             const ReviewSettings& settings, int today) {
  return static_cast<int>(DueDirections(directions, entries, settings, today).size());
}

Entries EntriesOf(LanguageRegistry& reg, const PairEntryIndex& entries, const std::vector<ReviewItem>& items) {
  // The highest index wanted of each table: it is read only so far.
  std::unordered_map<std::uint32_t, std::uint32_t> wanted;
  for (const ReviewItem& item : items) {
    // A table seen for the first time starts at 0. Items at indexes 3 and 17 of one table leave
    // 17.
    std::uint32_t& last = wanted[item.Place.Table];
    last = std::max(last, item.Place.Index);
  }
  std::unordered_map<std::uint32_t, Entries> read;
  // The result of reading is ignored on purpose: entries that didn't arrive are caught by the
  // check on each item below.
  for (const auto& [table, last] : wanted)
    static_cast<void>(ReadTable(reg, entries.Tables()[table], read[table], static_cast<int>(last)));
  Entries found;
  for (const ReviewItem& item : items) {
    const Entries& table = read[item.Place.Table];
    // The table may have changed since it was indexed, so the position alone isn't enough: the
    // entry found there must still have the item's identifier.
    if (item.Place.Index >= table.size() || EntryKey::Of(table[item.Place.Index]) != item.Entry) continue;
    found.push_back(table[item.Place.Index]);
    found.back().FilePath = entries.Tables()[item.Place.Table].string();
  }
  return found;
}

}  // namespace nalo
