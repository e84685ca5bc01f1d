#include "core/data/EntryIDIndex.h"

#include <algorithm>
#include <bit>

namespace nalo {
namespace {

// At most half the slots are taken, so that a search rarely looks at more than two.
constexpr std::size_t kMostTakenPart = 2;
constexpr std::size_t kFewestSlots = 16;

}  // namespace

std::size_t EntryIDIndex::SlotOf(std::int32_t id1, std::int32_t id2, std::int32_t id3) const {
  const std::uint64_t key = (std::uint64_t{static_cast<std::uint32_t>(id1)} << 32 | static_cast<std::uint32_t>(id2)) ^
                            std::uint64_t{static_cast<std::uint32_t>(id3)} * 0x9E3779B97F4A7C15ULL;
  // The high bits of the product mix every bit of the key.
  return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
}

void EntryIDIndex::Reserve(std::size_t count) {
  const std::size_t wanted = std::bit_ceil(std::max(count * kMostTakenPart, kFewestSlots));
  if (wanted > slots_.size()) Grow(wanted);
}

void EntryIDIndex::Grow(std::size_t slots) {
  std::vector<std::uint32_t> old = std::move(slots_);
  slots_.assign(slots, 0);
  shift_ = 64 - std::countr_zero(slots);
  for (const std::uint32_t taken : old) {
    if (taken == 0) continue;
    const Entry& entry = entryOf_(taken - 1);
    std::size_t at = SlotOf(entry.ID1, entry.ID2, entry.ID3);
    while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = taken;
  }
}

std::optional<std::uint32_t> EntryIDIndex::Find(std::int32_t id1, std::int32_t id2, std::int32_t id3) const {
  if (slots_.empty()) return std::nullopt;
  for (std::size_t at = SlotOf(id1, id2, id3);; at = (at + 1) & (slots_.size() - 1)) {
    const std::uint32_t taken = slots_[at];
    if (taken == 0) return std::nullopt;
    if (entryOf_(taken - 1).SameID(id1, id2, id3)) return taken - 1;
  }
}

bool EntryIDIndex::Insert(std::uint32_t number) {
  if ((count_ + 1) * kMostTakenPart > slots_.size()) Grow(std::max(slots_.size() * 2, kFewestSlots));
  const Entry& entry = entryOf_(number);
  std::size_t at = SlotOf(entry.ID1, entry.ID2, entry.ID3);
  for (; slots_[at] != 0; at = (at + 1) & (slots_.size() - 1))
    if (entryOf_(slots_[at] - 1).SameID(entry)) return false;
  slots_[at] = number + 1;
  ++count_;
  return true;
}

void EntryIDIndex::Clear() {
  slots_.clear();
  count_ = 0;
  shift_ = 64;
}

}  // namespace nalo
