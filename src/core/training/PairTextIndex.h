// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entries of the pair's tables filed by the texts that their expression lines accept (SpellingKeys.h), so
// that a test finds the entries accepting a question's text (for an answer accepted elsewhere, or for what
// counts as right among offered answers) without walking every entry of the pair. The index is made a slice at
// a time, in the order of the walk over the pair's tables, while the user reads a question or when a search
// begins; a search finds the entries of the part filed so far through their keys and walks the rest as
// WalkPairTables does, and answers exactly what the walk would.
//
// Entries are filed by blocks of 64: a key of a line costs eight bytes (the key's hash and its block), and a
// block of a table that the test doesn't hold its place in the file, from where a search reads its entries
// again. Such a table that changed on disk since it was filed is walked whole again, as if it had never been.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/data/Entry.h"
#include "core/data/EntrySource.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"
#include "core/training/PairEntryWalk.h"
#include "core/training/SpellingKeys.h"

namespace nalo {

class PairTextIndex {
 public:
  // How many entries Extend files at most at a time, and how long it goes on at most: lines of many spellings
  // take far longer to file than plain ones, and a slice must stay short enough for a window not to stall.
  static constexpr std::size_t kSliceEntries = 8192;
  static constexpr std::chrono::milliseconds kSliceTime{4};

  // The pair's tables in ListTablePaths order; held holds some of them and stays open while the index lives.
  // Only the lines of the sides named in sides (1, 2 or 3 for both) are filed; a search of the other side
  // walks every entry.
  PairTextIndex(LanguageRegistry& reg, const EntrySource& held, int sides, std::size_t sliceEntries = kSliceEntries);
  ~PairTextIndex();
  PairTextIndex(const PairTextIndex&) = delete;
  PairTextIndex& operator=(const PairTextIndex&) = delete;

  // Files the next slice of entries (at least a block of them); false when nothing is left to file.
  bool Extend();
  // ForEachAcceptingEntry: visit for every entry of the pair's tables with an expression line of side that
  // accepts text, in walk order, until visit answers false; progress hears of each table that can be read as
  // it starts, and of the entries of a walk now and then. False when visit or progress stopped the search.
  bool ForEachAccepting(int side, std::string_view text, const std::function<bool(const Entry&)>& visit,
                        const SearchProgressCallback& progress = {});

  // The entries filed so far, and the bytes that the index holds for them.
  std::size_t FiledEntries() const { return filedEntries_; }
  std::size_t HeldBytes() const;

 private:
  struct Table;
  struct Block {
    std::uint32_t Table;
    std::uint32_t First;   // the index of its first entry in the table
    std::uint64_t Offset;  // of that entry in the table's file, when the test doesn't hold the table
  };
  class Search;

  // The form of the texts of side 1 or 2: that of its language of the pair.
  TextForm FormOf(int side) const;
  // Makes the next table the one being filed; false when it can't be read, and is passed over.
  bool OpenNextTable();
  // Files the entry, the next of the table being filed.
  void File(const Entry& entry, std::vector<std::uint64_t>& keys);
  // Adds the keys of a slice, sorted, and keeps the runs of keys few.
  void AddRun(std::vector<std::uint64_t>& keys);
  // The blocks whose lines of side have the keys of text, in ascending order.
  std::vector<std::uint32_t> CandidateBlocks(int side, std::string_view text) const;

  LanguageRegistry& reg_;
  const EntrySource& held_;
  int sides_;
  std::size_t sliceEntries_;
  std::vector<Table> tables_;
  std::vector<Block> blocks_;
  // Every key's hash in its high bits and its block in the low ones, in runs sorted each; runEnds_ holds where
  // each run ends, the longest first.
  std::vector<std::uint64_t> keys_;
  std::vector<std::size_t> runEnds_;
  // The table being filed (tables_.size() when all are), the entries of it filed so far, and its reader when
  // the test doesn't hold it.
  std::size_t filing_ = 0;
  bool filingOpen_ = false;
  std::size_t filed_ = 0;
  std::unique_ptr<TableReader> reader_;
  std::size_t filedEntries_ = 0;
  std::size_t expectedEntries_ = 0;  // as the tables' headers count them
  LineKeys lineKeys_;
  Entry read_;
};

}  // namespace nalo
