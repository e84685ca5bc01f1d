// SPDX-License-Identifier: GPL-3.0-or-later
// The entry-list reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/data/EntryListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nalo::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  nalo::RefList refs;
  try {
    // Whatever it answers, the reader only has to survive the bytes.
    static_cast<void>(nalo::ReadRefsFrom(in, refs));
  } catch (const nalo::StreamError&) {
  }
  return 0;
}
