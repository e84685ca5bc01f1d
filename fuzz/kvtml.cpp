// SPDX-License-Identifier: GPL-3.0-or-later
// The KVTML reader (versions 1 and 2) on any bytes. A file that reads must write back as KVTML that reads with
// the same rows and columns.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "OtherProgramChecks.h"
#include "core/interchange/KvtmlFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nalo::OtherProgramReadOptions options;
  options.Format = nalo::OtherProgramFormat::Kvtml;
  const nalo::OtherProgramReadResult read = nalo::ReadOtherProgramBytes(bytes, options);
  nalo::fuzz::CheckOtherProgramRead(read);
  if (!read.Ok) return 0;
  const nalo::OtherProgramReadResult reread = nalo::ReadOtherProgramBytes(nalo::KvtmlText(read.Table), options);
  if (!reread.Ok || reread.Table.Rows.size() != read.Table.Rows.size() ||
      reread.Table.ColumnCount != read.Table.ColumnCount)
    std::abort();
  return 0;
}
