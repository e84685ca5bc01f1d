// SPDX-License-Identifier: GPL-3.0-or-later
// The item-text reader on any bytes, with the pair (a language of Windows-1252 and a Unicode one) in either
// order, and the bytes read as UTF-8 or as an older 8-bit item as they show. An item that reads must write an
// item text that reads back to the same lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/data/ItemText.h"
#include "core/data/LanguageRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static nalo::ClockSeededRandom random(1);
  static nalo::LanguageRegistry reg = [] {
    nalo::LanguageRegistry created{std::filesystem::path()};
    created.NewLanguage().Name = "English";
    nalo::Language& japanese = created.NewLanguage();
    japanese = nalo::NewUnicodeLanguage();
    japanese.Name = "\xE6\x97\xA5\xE6\x9C\xAC";
    return created;
  }();
  const bool otherOrder = size % 2 == 1;
  reg.Language1 = &reg.At(otherOrder ? 1 : 0);
  reg.Language2 = &reg.At(otherOrder ? 0 : 1);

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  nalo::Entry entry;
  if (!nalo::ReadItemText(reg, random, entry, nalo::SplitItemLines(text), nalo::ItemTextFormOf(text))) return 0;
  const nalo::TextList lines = nalo::SplitItemLines(nalo::JoinItemLines(nalo::WriteItemText(reg, entry)));
  nalo::Entry again;
  if (!nalo::ReadItemText(reg, random, again, lines) || again.Texts() != entry.Texts()) std::abort();
  return 0;
}
