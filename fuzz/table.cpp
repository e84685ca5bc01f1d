// The table reader on any bytes: with the pair set and without one, and with a read limit taken from the
// input's size. A table that reads whole must write back to the same entries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static nalo::LanguageRegistry reg("/nonexistent");
  static nalo::Language& english = []() -> nalo::Language& {
    reg.NewLanguage().Name = "english";
    reg.NewLanguage().Name = "German";
    return reg.At(0);
  }();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const int readLimit = static_cast<int>(size % 7) - 1;

  nalo::Entries entries;
  reg.ClearPair();
  nalo::ByteReader unpaired(bytes);
  nalo::ReadTableFrom(unpaired, reg, entries, readLimit);

  reg.Language1 = &english;
  reg.Language2 = &reg.At(1);
  nalo::ByteReader paired(bytes);
  const nalo::TableReadResult result = nalo::ReadTableFrom(paired, reg, entries);
  if (result.ok) {
    nalo::StringSink sink;
    if (!nalo::WriteTableTo(sink, reg, entries, result.swapped)) std::abort();
    nalo::ByteReader again(sink.Bytes);
    nalo::Entries reread;
    const nalo::TableReadResult second = nalo::ReadTableFrom(again, reg, reread);
    if (!second.ok || second.swapped != result.swapped || !nalo::SameStoredEntries(entries, reread)) std::abort();
  }
  return 0;
}
