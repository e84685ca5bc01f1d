// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader on any bytes. A table that reads must write back as CSV that reads as the same cells.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "OtherProgramChecks.h"
#include "core/interchange/CsvFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nalo::OtherProgramReadOptions options;
  options.Format = nalo::OtherProgramFormat::Csv;
  options.Header = false;
  const nalo::OtherProgramReadResult read = nalo::ReadOtherProgramBytes(bytes, options);
  nalo::fuzz::CheckOtherProgramRead(read);
  if (!read.Ok) return 0;
  options.Separator = read.Table.Separator;
  nalo::fuzz::CheckRowsWriteBack(read, options, [&](std::string& text, const std::vector<std::string>& cells) {
    nalo::AppendDelimitedRow(text, cells, read.Table.Separator);
  });
  return 0;
}
