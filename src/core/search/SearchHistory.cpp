// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchHistory.h"

#include <algorithm>

#include "core/interface/InterfaceTexts.h"
#include "core/io/SafeFile.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace {

// Keeps a list of search terms in order of use and carries it to and from a text file with one
// term per line. This bound on the bytes read is 100 * (32767 + 2) = 3276900, the 2 being the CR
// LF after each term. Load replaces the list even when it then fails, Use reorders or extends it,
// and Save writes it out in its current order.
constexpr std::size_t kReadLimit = kSearchHistoryLimit * (kLongestSearchTerm + 2);

}  // namespace

std::filesystem::path SearchHistoryPath(const std::filesystem::path& programFolder) {
  return programFolder / "searchhist.txt";
}

void SearchHistory::Use(std::string_view term) {
  const auto same = std::find_if(items_.begin(), items_.end(), [term](const std::string& item) {
    return LowerNameText(item) == LowerNameText(term);
  });
  if (same != items_.end()) {
    // Moves the item up and shifts those before it down by one: a, b, c becomes c, a, b.
    std::rotate(items_.begin(), same, same + 1);
    return;
  }
  items_.insert(items_.begin(), std::string(term));
  if (items_.size() > kSearchHistoryLimit) items_.resize(kSearchHistoryLimit);
}

bool SearchHistory::Load(const std::filesystem::path& path) {
  items_.clear();
  FileRecords file(path);
  if (!file.IsOpen()) return false;
  std::string bytes;
  try {
    const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(file.Remaining(), kReadLimit));
    file.ReadRecord([&bytes, size](ByteReader& in) { bytes.assign(in.Take(size)); });
  } catch (const StreamError&) {
    return false;
  }
  // The line rules of the interface-language files.
  TextList lines = SplitInterfaceTexts(bytes);
  // The read stopped at the limit in the middle of a line, so the last one may be only part of a
  // term. A NUL means the items ended earlier, and then the last line is whole.
  const bool cut = bytes.size() == kReadLimit && bytes.find('\0') == std::string::npos && bytes.back() != '\r' &&
                   bytes.back() != '\n';
  if (cut && !lines.empty()) lines.pop_back();
  for (std::string& line : lines) {
    // Counts only the items kept, so empty lines don't use up the limit.
    if (items_.size() == kSearchHistoryLimit) break;
    if (!line.empty()) items_.push_back(std::move(line));
  }
  return true;
}

bool SearchHistory::Save(const std::filesystem::path& path) const {
  if (items_.empty()) return true;
  return WriteFileWith(path, [this](ByteSink& out) {
    for (const std::string& item : items_) {
      out.Put(item);
      out.Put("\r\n");
    }
    return true;
  });
}

}  // namespace nalo
