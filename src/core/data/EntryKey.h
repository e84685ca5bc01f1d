// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An entry by its identifier alone: what a review log, a schedule or a lookup keeps of an entry.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/Entry.h"

namespace nalo {

// An entry by its identifier.
struct EntryKey {
  std::int32_t ID1 = 0, ID2 = 0, ID3 = 0;
  static EntryKey Of(const Entry& entry) { return {entry.ID1, entry.ID2, entry.ID3}; }
  std::string Text() const { return EntryIDText(ID1, ID2, ID3); }
  static std::optional<EntryKey> FromText(std::string_view text);
  auto operator<=>(const EntryKey&) const = default;
};
struct EntryKeyHash {
  std::size_t operator()(const EntryKey& key) const {
    const std::uint64_t high =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.ID1)) << 32 | static_cast<std::uint32_t>(key.ID2);
    return std::hash<std::uint64_t>()(high ^ static_cast<std::uint32_t>(key.ID3) * 0x9E3779B97F4A7C15ULL);
  }
};

}  // namespace nalo
