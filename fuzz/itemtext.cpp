// The item-text reader on any bytes, with the pair in either order. An item that reads must write an item
// text that reads back to the same lists.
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
    created.NewLanguage().Name = "German";
    return created;
  }();
  const bool otherOrder = size % 2 == 1;
  reg.Language1 = &reg.At(otherOrder ? 1 : 0);
  reg.Language2 = &reg.At(otherOrder ? 0 : 1);

  nalo::Entry entry;
  if (!nalo::ReadItemText(reg, random, entry, nalo::SplitItemLines({reinterpret_cast<const char*>(data), size})))
    return 0;
  const nalo::TextList lines = nalo::SplitItemLines(nalo::JoinItemLines(nalo::WriteItemText(reg, entry)));
  nalo::Entry again;
  if (!nalo::ReadItemText(reg, random, again, lines) || again.Texts() != entry.Texts()) std::abort();
  return 0;
}
