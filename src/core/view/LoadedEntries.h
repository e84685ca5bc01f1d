// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of the main window's view, in view order. Each keeps its address while it is in the view, since
// the list's rows point at it; a table read whole stays in the one block it was read into, so that opening a
// table of a million entries makes no allocation per entry beyond those of the entries' own texts.

#include <cstddef>
#include <vector>

#include "core/data/Entry.h"

namespace nalo {

class LoadedEntries {
 public:
  using const_iterator = std::vector<Entry*>::const_iterator;

  std::size_t size() const { return order_.size(); }
  bool empty() const { return order_.empty(); }
  const_iterator begin() const { return order_.begin(); }
  const_iterator end() const { return order_.end(); }
  Entry* operator[](std::size_t i) const { return order_[i]; }
  Entry* at(std::size_t i) const { return order_.at(i); }
  Entry* back() const { return order_.back(); }

  // Takes the entries over, in their order, behind those held.
  void Append(Entries entries);
  Entry* Append(Entry entry);
  // Removes every entry for which gone answers true; the memory of their texts is given back at once.
  template <typename Predicate>
  std::size_t RemoveIf(Predicate gone) {
    return std::erase_if(order_, [&gone](Entry* entry) {
      if (!gone(static_cast<const Entry*>(entry))) return false;
      *entry = Entry();
      return true;
    });
  }
  void clear();

 private:
  // Blocks never grow once filled, so their entries never move.
  std::vector<Entries> blocks_;
  std::vector<Entry*> order_;
};

}  // namespace nalo
