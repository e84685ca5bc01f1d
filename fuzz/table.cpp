// SPDX-License-Identifier: GPL-3.0-or-later
// The table reader on any bytes: with the pair set and without one, and with a read limit taken from the
// input's size. A table that reads whole must write back to the same entries, and its texts are shown, sorted
// and searched as those of a Unicode language, which malformed UTF-8 must not derail.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"
#include "core/search/TextSearch.h"
#include "core/view/EntryListRows.h"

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
  static const std::shared_ptr<const nalo::TextRules> unicode = nalo::MakeTextRules(nalo::kUnicodeCharset, "ja");
  nalo::EntryListRows rows;
  rows.RebuildRows(entries, nalo::kSortLanguage1, *unicode, "", *unicode, "\xE3\x81\x82x");
  for (std::size_t i = 0; i < rows.Count(); ++i) static_cast<void>(rows.Text1(i) + rows.Text2(i));
  nalo::TextSearch search("a\u3042", {false, false, true, 0}, *unicode, *unicode);
  for (const nalo::Entry& entry : entries) static_cast<void>(search.IsHit(entry));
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
