// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/LoadedEntries.h"

namespace nalo {

void LoadedEntries::Append(Entries entries) {
  if (entries.empty()) return;
  order_.reserve(order_.size() + entries.size());
  // Moving the vector keeps its buffer, and so the addresses of the entries in it.
  Entries& block = blocks_.emplace_back(std::move(entries));
  for (Entry& entry : block) order_.push_back(&entry);
}

Entry* LoadedEntries::Append(Entry entry) {
  Entries block;
  block.push_back(std::move(entry));
  Append(std::move(block));
  return order_.back();
}

void LoadedEntries::clear() {
  order_ = {};
  blocks_ = {};
}

}  // namespace nalo
