// The CSV reader on any bytes. A table that reads must write back as CSV that reads as the same cells.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ForeignChecks.h"
#include "core/interchange/CsvFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const nalo::ForeignReadResult read = nalo::ReadForeignBytes(bytes, {}, nalo::ForeignFormat::Csv);
  nalo::fuzz::CheckForeignRead(read);
  if (!read.Ok) return 0;

  std::string text = "\xEF\xBB\xBF";  // the byte order mark that is no part of the first cell
  for (const nalo::ForeignRow& row : read.Table.Rows) {
    std::vector<std::string> cells;
    for (const nalo::ForeignCell& cell : row) cells.push_back(cell.at(0));
    nalo::AppendDelimitedRow(text, cells, read.Table.Separator);
  }
  nalo::ForeignReadOptions again;
  again.Separator = read.Table.Separator;
  again.Encoding = nalo::ForeignEncoding::Utf8;
  const nalo::ForeignReadResult reread = nalo::ReadForeignBytes(text, again, nalo::ForeignFormat::Csv);
  if (!reread.Ok || reread.Table.Rows != read.Table.Rows) std::abort();
  return 0;
}
