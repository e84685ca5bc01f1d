// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the hits of a text search go: the main window's list, which then holds entries of several tables.

namespace nalo {

class Entry;

class SearchTarget {
 public:
  virtual ~SearchTarget() = default;
  // Writes pending changes back and empties the list for the hits. False when that failed: the user has been
  // told why, the list keeps its entries, and no search may start.
  virtual bool EmptyForHits() = 0;
  // Appends a copy of the entry, which keeps its identifier and table.
  virtual void AddHit(const Entry& entry) = 0;
  virtual int HitCount() const = 0;
  // Shows the hits gathered so far, sorted by identifier.
  virtual void ShowHits() = 0;
};

}  // namespace nalo
