// The reader of flashcard text (header lines, HTML fields) on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ForeignChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nalo::ForeignReadOptions options;
  options.Header = size > 0 && data[0] % 2 == 0;
  nalo::fuzz::CheckForeignRead(nalo::ReadForeignBytes(bytes, options, nalo::ForeignFormat::Anki));
  return 0;
}
