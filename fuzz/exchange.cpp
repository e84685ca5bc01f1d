// SPDX-License-Identifier: GPL-3.0-or-later
// The exchange-file reader on any bytes. A file that reads must write back an exchange file whose entries
// read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/data/ExchangeFile.h"
#include "core/data/LanguageRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nalo::ExchangeImport import;
  nalo::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!import.ReadExchangeFrom(in)) {
    if (import.ImportLanguage1 || import.ImportLanguage2 || !import.ImportEntries.empty()) std::abort();
    return 0;
  }
  // Two definitions of the same name leave the stored order undecided, so only distinct names round-trip.
  if (import.ImportLanguage1->LowerName() == import.ImportLanguage2->LowerName()) return 0;
  nalo::LanguageRegistry pair{std::filesystem::path()};
  pair.Language1 = import.ImportLanguage1.get();
  pair.Language2 = import.ImportLanguage2.get();
  nalo::StringSink sink;
  if (!nalo::WriteExchangeTo(sink, pair, import.ImportEntries)) std::abort();
  nalo::ExchangeImport again;
  nalo::ByteReader reread(sink.Bytes);
  if (!again.ReadExchangeFrom(reread) || !nalo::SameStoredEntries(import.ImportEntries, again.ImportEntries))
    std::abort();
  return 0;
}
