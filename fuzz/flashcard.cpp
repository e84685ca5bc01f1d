// SPDX-License-Identifier: GPL-3.0-or-later
// The reader of flashcard text (header lines, HTML fields, bookkeeping columns) on any bytes, in any encoding
// that they show, with or without a header row.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "OtherProgramChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nalo::OtherProgramReadOptions options;
  options.Format = nalo::OtherProgramFormat::Anki;
  if (size > 0 && data[0] % 3 != 2) options.Header = data[0] % 3 == 0;
  options.LanguageNames = {"Front", "Back"};
  nalo::fuzz::CheckOtherProgramRead(nalo::ReadOtherProgramBytes(bytes, options));
  return 0;
}
