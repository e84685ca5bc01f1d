// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/EntryIDIndex.h"

#include <algorithm>
#include <bit>

namespace nalo {
namespace {

// At most half the slots are taken, so that a search rarely looks at more than two.
constexpr std::size_t kMostTakenPart = 2;
// A power of two, as every slot count must be: the wrap by mask and the shift in SlotOf depend on
// it. Doubling and bit_ceil keep it so.
constexpr std::size_t kFewestSlots = 16;
// How many numbers ahead InsertAll asks for the slots: enough to keep the memory busy.
constexpr std::uint32_t kPrefetchAhead = 16;

}  // namespace

std::uint64_t EntryIDIndex::HashOf(std::int32_t id1, std::int32_t id2, std::int32_t id3) {
  // Each part becomes unsigned before it is widened; otherwise the sign bits of a negative id2
  // would overwrite the half that holds id1.
  const std::uint64_t key = (std::uint64_t{static_cast<std::uint32_t>(id1)} << 32 | static_cast<std::uint32_t>(id2)) ^
                            std::uint64_t{static_cast<std::uint32_t>(id3)} * 0x9E3779B97F4A7C15ULL;
  // The high bits of the product mix every bit of the key; they choose the slot, the low ones are kept.
  return key * 0x9E3779B97F4A7C15ULL;
}

void EntryIDIndex::Reserve(std::size_t count) {
  // For 1000 numbers, 2000 slots are wanted and 2048 taken. A smaller count than before changes
  // nothing, as the array only grows here.
  const std::size_t wanted = std::bit_ceil(std::max(count * kMostTakenPart, kFewestSlots));
  if (wanted > slots_.size()) Grow(wanted);
}

void EntryIDIndex::Grow(std::size_t slots) {
  std::vector<std::uint64_t> old = std::move(slots_);
  slots_.assign(slots, 0);
  // Leaves as many high bits of the hash as number the slots: 2048 slots give a shift of 53, and
  // the top 11 bits select 0 to 2047.
  shift_ = 64 - std::countr_zero(slots);
  for (const std::uint64_t taken : old) {
    if (taken == 0) continue;
    // A slot keeps only the low half of the hash, but its place comes from the high bits, so the
    // identifier is fetched again. entryOf_ must therefore still answer for every number added,
    // with its identifier unchanged.
    const Entry& entry = entryOf_(Number(taken));
    std::size_t at = SlotOf(HashOf(entry.ID1, entry.ID2, entry.ID3));
    while (slots_[at] != 0) at = (at + 1) & (slots_.size() - 1);
    slots_[at] = taken;
  }
}

std::optional<std::uint32_t> EntryIDIndex::Find(std::int32_t id1, std::int32_t id2, std::int32_t id3) const {
  // Without slots shift_ is 64, and shifting a 64-bit value by 64 is undefined, so SlotOf must not
  // be reached.
  if (slots_.empty()) return std::nullopt;
  const std::uint64_t hash = HashOf(id1, id2, id3);
  // The search ends at a free slot, and there is one because Insert keeps at least half of them
  // free.
  for (std::size_t at = SlotOf(hash);; at = (at + 1) & (slots_.size() - 1)) {
    const std::uint64_t taken = slots_[at];
    if (taken == 0) return std::nullopt;
    if (static_cast<std::uint32_t>(taken) == static_cast<std::uint32_t>(hash) &&
        entryOf_(Number(taken)).SameID(id1, id2, id3))
      return Number(taken);
  }
}

bool EntryIDIndex::Insert(std::uint32_t number) {
  // Room is made before the slot is sought, since growing moves everything. With 16 slots the
  // ninth number grows the array to 32, as 9 * 2 > 16.
  if ((count_ + 1) * kMostTakenPart > slots_.size()) Grow(std::max(slots_.size() * 2, kFewestSlots));
  const Entry& entry = entryOf_(number);
  const std::uint64_t hash = HashOf(entry.ID1, entry.ID2, entry.ID3);
  std::size_t at = SlotOf(hash);
  for (; slots_[at] != 0; at = (at + 1) & (slots_.size() - 1))
    if (static_cast<std::uint32_t>(slots_[at]) == static_cast<std::uint32_t>(hash) &&
        entryOf_(Number(slots_[at])).SameID(entry))
      return false;
  // Storing number + 1 keeps the slot of number 0 from looking free when the low half of its hash
  // is 0.
  slots_[at] = (std::uint64_t{number} + 1) << 32 | static_cast<std::uint32_t>(hash);
  ++count_;
  return true;
}

void EntryIDIndex::Prefetch(std::int32_t id1, std::int32_t id2, std::int32_t id3) const {
  if (!slots_.empty()) __builtin_prefetch(&slots_[SlotOf(HashOf(id1, id2, id3))]);
}

void EntryIDIndex::InsertAll(std::uint32_t first, std::uint32_t count, const std::function<void(bool added)>& added) {
  // Growing now rather than in the loop keeps the slots in place, so that those asked for ahead
  // are the ones Insert visits.
  Reserve(count_ + count);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i + kPrefetchAhead < count) {
      // Reads an entry before its turn, so all count entries must exist before the call. With a
      // count of 20, only the last four numbers are asked for ahead.
      const Entry& ahead = entryOf_(first + i + kPrefetchAhead);
      Prefetch(ahead.ID1, ahead.ID2, ahead.ID3);
    }
    const bool inserted = Insert(first + i);
    if (added) added(inserted);
  }
}

void EntryIDIndex::Clear() {
  slots_.clear();
  // clear alone keeps the memory; this asks for it to be given back.
  slots_.shrink_to_fit();
  count_ = 0;
  shift_ = 64;
}

}  // namespace nalo
