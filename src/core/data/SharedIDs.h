// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of a long sequence that may share their identifier with another one of it, found without an
// index of every identifier: a walk over the identifiers sets a bit for each one's hash in a table of a few
// bits per entry, small enough for the processor's cache, and marks the bits set twice; a second walk gathers
// the entries of those bits, and of them only the ones whose whole hash repeats may share an identifier. A
// drawing of a million questions then looks up only those few by their identifiers.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/data/EntryIDIndex.h"

namespace nalo {

// forEachID(visit) calls visit(i, id1, id2, id3) for entries i below count, in order; it is called twice and
// must visit the same entries each time. Answers a flag for each i, set for every entry whose identifier
// another visited entry has (and, rarely, for one whose identifier only hashes alike).
template <typename ForEachID>
std::vector<bool> MaySharedIDs(std::size_t count, const ForEachID& forEachID) {
  constexpr std::size_t kBitsPerEntry = 16;
  const std::size_t bits = std::bit_ceil(std::max<std::size_t>(count * kBitsPerEntry, 64));
  const int shift = 64 - std::countr_zero(bits);
  std::vector<std::uint64_t> seen(bits / 64);
  std::vector<std::uint64_t> twice(bits / 64);
  bool repeats = false;
  // The bits are marked a batch at a time, each batch's words asked for first: a word is a cache miss away.
  constexpr std::size_t kBatch = 32;
  std::array<std::uint64_t, kBatch> batch;
  std::size_t batched = 0;
  const auto markBatch = [&] {
    for (std::size_t k = 0; k < batched; ++k) {
      const std::uint64_t bit = batch[k];
      const std::uint64_t mask = std::uint64_t{1} << (bit % 64);
      if ((seen[bit / 64] & mask) == 0) {
        seen[bit / 64] |= mask;
      } else {
        twice[bit / 64] |= mask;
        repeats = true;
      }
    }
    batched = 0;
  };
  forEachID([&](std::size_t, std::int32_t id1, std::int32_t id2, std::int32_t id3) {
    const std::uint64_t bit = EntryIDIndex::HashOf(id1, id2, id3) >> shift;
    __builtin_prefetch(&seen[bit / 64]);
    batch[batched++] = bit;
    if (batched == kBatch) markBatch();
  });
  markBatch();
  std::vector<bool> shared(count);
  if (!repeats) return shared;
  seen = {};
  std::vector<std::pair<std::uint64_t, std::size_t>> alike;
  forEachID([&](std::size_t i, std::int32_t id1, std::int32_t id2, std::int32_t id3) {
    const std::uint64_t hash = EntryIDIndex::HashOf(id1, id2, id3);
    const std::uint64_t bit = hash >> shift;
    if ((twice[bit / 64] & (std::uint64_t{1} << (bit % 64))) != 0) alike.emplace_back(hash, i);
  });
  std::sort(alike.begin(), alike.end());
  for (std::size_t k = 0; k + 1 < alike.size(); ++k)
    if (alike[k].first == alike[k + 1].first) shared[alike[k].second] = shared[alike[k + 1].second] = true;
  return shared;
}

}  // namespace nalo
