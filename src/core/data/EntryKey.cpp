// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/EntryKey.h"

namespace nalo {

std::optional<EntryKey> EntryKey::FromText(std::string_view text) {
  EntryKey key;
  // No part may exceed 8 digits, so 26 characters with two dashes mean exactly 8 each.
  if (text.size() != 26 || !ParseEntryIDText(text, key.ID1, key.ID2, key.ID3)) return std::nullopt;
  return key;
}

}  // namespace nalo
