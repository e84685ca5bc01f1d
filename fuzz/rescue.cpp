// SPDX-License-Identifier: GPL-3.0-or-later
// The rescue reader on any bytes, with the order of a damaged header either way. What it finds must be
// entries that a table can hold (written and read back, they stay the same), and a table that it finds whole
// must read as the table reader reads it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/backup/TableRescue.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static nalo::LanguageRegistry reg("/nonexistent");
  static const bool paired = [] {
    reg.NewLanguage().Name = "english";
    reg.NewLanguage().Name = "German";
    reg.Language1 = &reg.At(0);
    reg.Language2 = &reg.At(1);
    return true;
  }();
  static_cast<void>(paired);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const nalo::RescuedTable rescued = nalo::ReadDamagedTableFrom(bytes, *reg.Language1, *reg.Language2, size % 2 == 1);
  if (rescued.Found.size() > size / 7 || rescued.EntriesBeforeDamage > rescued.Found.size()) std::abort();
  if (!rescued.IsTable) return 0;

  nalo::StringSink sink;
  if (!nalo::WriteTableTo(sink, reg, rescued.Found, rescued.Swapped)) std::abort();
  nalo::ByteReader written(sink.Bytes);
  nalo::Entries reread;
  if (!nalo::ReadTableFrom(written, reg, reread).ok || !nalo::SameStoredEntries(reread, rescued.Found)) std::abort();

  if (rescued.Whole) {
    nalo::ByteReader in(bytes);
    nalo::Entries read;
    if (!nalo::ReadTableFrom(in, reg, read).ok || !nalo::SameStoredEntries(read, rescued.Found)) std::abort();
  }
  return 0;
}
