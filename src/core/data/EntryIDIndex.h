// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers kept by the identifier of the entry that each stands for, in one flat array: a million entries take
// 16 MB and no allocation each, where a map with a node per entry takes 50 MB. The caller says which entry a
// number stands for; the index keeps only a part of each identifier's hash beside its number, enough to look
// at another entry only when it is most likely the one searched for.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/data/Entry.h"

namespace nalo {

class EntryIDIndex {
 public:
  using EntryOf = std::function<const Entry&(std::uint32_t number)>;
  explicit EntryIDIndex(EntryOf entryOf) : entryOf_(std::move(entryOf)) {}

  // Makes room for count numbers in all, so that adding them moves nothing.
  void Reserve(std::size_t count);
  // The number of an entry with this identifier, when one was added.
  std::optional<std::uint32_t> Find(std::int32_t id1, std::int32_t id2, std::int32_t id3) const;
  // Adds number unless the number of an entry with the same identifier is there; answers whether it was added.
  bool Insert(std::uint32_t number);
  // Insert for the numbers from first on, in order, telling through added which were. A slot is a cache miss
  // away, so the slots of the numbers ahead are asked for while the earlier ones are added.
  void InsertAll(std::uint32_t first, std::uint32_t count, const std::function<void(bool added)>& added = {});
  // Asks the memory for the slot where Find of this identifier starts, for a Find that follows soon.
  void Prefetch(std::int32_t id1, std::int32_t id2, std::int32_t id3) const;
  void Clear();

  // The hash that the index keeps an identifier by: equal identifiers hash alike, and its high bits mix every
  // bit of the identifier.
  static std::uint64_t HashOf(std::int32_t id1, std::int32_t id2, std::int32_t id3);

 private:
  std::size_t SlotOf(std::uint64_t hash) const { return static_cast<std::size_t>(hash >> shift_); }
  static std::uint32_t Number(std::uint64_t slot) { return static_cast<std::uint32_t>((slot >> 32) - 1); }
  void Grow(std::size_t slots);

  EntryOf entryOf_;
  // The low half of the hash and number + 1 in the high half; 0 where free.
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
  int shift_ = 64;
};

}  // namespace nalo
