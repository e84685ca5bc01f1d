#pragma once
// Numbers kept by the identifier of the entry that each stands for, in one flat array: a million entries take
// 8 MB and no allocation each, where a map with a node per entry takes 50 MB. The caller says which entry a
// number stands for, so the index holds no identifiers of its own.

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
  void Clear();

 private:
  std::size_t SlotOf(std::int32_t id1, std::int32_t id2, std::int32_t id3) const;
  void Grow(std::size_t slots);

  EntryOf entryOf_;
  std::vector<std::uint32_t> slots_;  // number + 1, 0 where free
  std::size_t count_ = 0;
  int shift_ = 64;
};

}  // namespace nalo
