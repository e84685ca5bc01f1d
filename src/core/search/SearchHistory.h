// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The search history: the terms searched for, most recent first, kept in searchhist.txt in the program
// folder.

#include <cstddef>
#include <filesystem>
#include <string_view>

#include "core/io/ByteStream.h"

namespace nalo {

inline constexpr std::size_t kSearchHistoryLimit = 100;
// The longest term the search field takes, so that a history of full items is still read whole.
inline constexpr std::size_t kLongestSearchTerm = 32767;

std::filesystem::path SearchHistoryPath(const std::filesystem::path& programFolder);

class SearchHistory {
 public:
  // Items are terms held as names are (Windows-1252 where they fit, else UTF-8), most recent first, at most
  // kSearchHistoryLimit of them.
  const TextList& Items() const { return items_; }

  // A search for term: an item equal to it without regard to case moves to the top and keeps its spelling;
  // otherwise term goes on top, and the oldest items beyond the limit are dropped.
  void Use(std::string_view term);

  // The items of a history file: one per line (a line ends at CR LF, a lone CR or a lone LF; a NUL byte ends
  // the items), the first kSearchHistoryLimit lines that aren't empty. Only as much of the file is read as
  // that many of the longest terms take; a line cut off there is dropped. A file that can't be read leaves
  // no items and answers false.
  [[nodiscard]] bool Load(const std::filesystem::path& path);
  // Replaces the file with the items, each followed by CR LF. Without items nothing is written (and the
  // answer is true).
  [[nodiscard]] bool Save(const std::filesystem::path& path) const;

 private:
  TextList items_;
};

}  // namespace nalo
