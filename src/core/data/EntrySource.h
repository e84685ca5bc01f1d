// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entry sources: which entries of the current pair a test, a show or the text search works on. A source is
// chosen (kind and text, the only part that is stored), counted, opened for drawing and reading, and closed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Random.h"
#include "core/data/Entry.h"
#include "core/data/EntryKey.h"
#include "core/data/EntryRef.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableNames.h"
#include "core/interface/TextId.h"
#include "core/io/ByteStream.h"

namespace nalo {

// The stored kind codes. Kinds 0, 3 and 4 list tables (file kinds); 1, 2, 5, 6 and 7 list references.
namespace source_kind {
inline constexpr std::uint8_t kSelectedFiles = 0;   // SourceText: table names joined by ";"
inline constexpr std::uint8_t kEntryList = 1;       // SourceText: path of an entry-list file
inline constexpr std::uint8_t kCurrentEntries = 2;  // the main window's saved references
inline constexpr std::uint8_t kAllFiles = 3;        // every table of the pair
inline constexpr std::uint8_t kFilesInList = 4;     // SourceText: name of a named file list of the pair
inline constexpr std::uint8_t kLastWrong = 5;       // the pair's lwtest.lst
inline constexpr std::uint8_t kLeaflet = 6;         // the pair's llshow.lst
inline constexpr std::uint8_t kDueForReview = 7;    // what the review log schedules for today
}  // namespace source_kind

[[nodiscard]] bool IsFileKind(std::uint8_t kind);
[[nodiscard]] bool IsReferenceKind(std::uint8_t kind);

// The text of an interface text in the current interface language.
using InterfaceTextLookup = std::function<std::string(TextId)>;

// Where an index of a counted source lies: the table number of the walk and the index within that table;
// both -1 when the index is outside the source.
struct SourcePosition {
  int Table = -1;
  int Index = -1;
  bool operator==(const SourcePosition&) const = default;
};

// An entry that falls due for review, by its identifier, with the side on which its answer is asked.
struct DueEntry {
  EntryKey Entry;
  int AnswerSide = 1;
  bool operator==(const DueEntry&) const = default;
};
// The entries that a review of the current pair asks today, in the order asked, each once. The review log
// knows them; the source of the entries due for review asks it whenever it is counted.
using DueEntriesLookup = std::function<std::vector<DueEntry>()>;

// What a source reads besides its own fields: the pair, the pair's named file lists ("name=value" lines), the
// main window's saved references, the random generator and the entries due for review (none: that kind stands
// for nothing). Each part outlives the sources that use it.
struct SourceContext {
  LanguageRegistry* Languages = nullptr;
  const TextList* FileLists = nullptr;
  const RefList* SavedRefs = nullptr;
  RandomSource* Random = nullptr;
  const DueEntriesLookup* DueForReview = nullptr;
};

class EntrySource {
 public:
  // A new source in its default state (ResetSource).
  explicit EntrySource(SourceContext context);
  ~EntrySource();
  EntrySource(const EntrySource&) = delete;
  EntrySource& operator=(const EntrySource&) = delete;

  std::string SourceText;                      // Windows-1252; see the kinds
  std::optional<std::vector<int>> FileCounts;  // after CountEntries: one per table, or one for a reference kind
  std::uint8_t Kind = source_kind::kSelectedFiles;

  // ---- Choosing ----
  // All files when the pair is set, otherwise selected files with the text kept.
  void ResetSource();
  void SetAllFiles();
  void SetSelectedFiles(std::string names);
  void SetNamedList(std::string name);
  void SetEntryList(std::string path);
  // Kinds that carry no text (current entries, last wrong answers, leaflet, due for review); SourceText stays.
  void SetKind(std::uint8_t kind) { Kind = kind; }
  // Falls back to all files when the source no longer stands for anything.
  void ValidateSource();
  // Copies kind and text, then counts and opens when source is counted and open, so both end in the same
  // state. The entries due for review are taken over as source counted them, not asked for again.
  void Assign(const EntrySource& source);
  // The label text of the source.
  std::string DescribeSource(const InterfaceTextLookup& text) const;

  // ---- Counting ----
  // ValidateSource, then the counts of the tables of the walk (or of the references). The entries due for
  // review are asked for now, and opening reads those counted.
  void CountEntries();
  // The sum of the counts (at most INT_MAX); 0 when not counted.
  int TotalEntries() const;
  SourcePosition LocateIndex(int index) const;

  // ---- Reading ----
  // Prepares reading and drawing; the tables read while the source is open are read once and kept until
  // CloseSource.
  void OpenSource();
  void CloseSource();
  [[nodiscard]] bool IsOpen() const { return used_.has_value(); }
  // A copy of the entry at index with its FilePath, or nullopt (out of range, gone, unreadable). Needs
  // CountEntries and OpenSource. A table damaged after its first entries yields those entries, unless
  // wholeTablesOnly asks to skip such a table as ForEachEntry does.
  std::optional<Entry> EntryAt(int index, bool wholeTablesOnly = false);
  // The entry that EntryAt copies, as the open source holds it: valid until the source closes, with an empty
  // FilePath. Null where EntryAt answers nullopt.
  const Entry* HeldEntryAt(int index, bool wholeTablesOnly = false);
  // Calls visit(index, HeldEntryAt(index, wholeTablesOnly)) for every index below TotalEntries in order, until
  // visit answers false; true when every index was visited. A walk costs no search per index.
  bool ForEachHeldEntry(bool wholeTablesOnly, const std::function<bool(int index, const Entry* entry)>& visit);
  // The same walk a run of indices at a time: visit(first, entries, count) stands for the indices first to
  // first + count - 1, whose entries are entries[0] to entries[count - 1], or none of them (entries null). A
  // held table is one run, so that a walk over a million entries makes a call for each table.
  bool ForEachHeldRun(bool wholeTablesOnly,
                      const std::function<bool(int first, const Entry* entries, int count)>& visit);
  // All entries of the table at path when the open source holds them (read without damage); null otherwise.
  const Entries* HeldTable(const std::filesystem::path& path) const;
  // The open source holds the tables that other holds as well, without reading them again, until it closes.
  void ShareHeldTables(const EntrySource& other);
  // Calls visit for every entry of the open source (each with its FilePath) until visit sets stop; true when
  // every entry was visited. Unreadable tables and references whose entry is gone are skipped. Tables that the
  // source doesn't hold are read one entry at a time and not kept.
  bool ForEachEntry(const std::function<void(const Entry& entry, bool& stop)>& visit);
  // The tables that the last ForEachEntry skipped, in walk order: they could not be read wholly.
  const std::vector<std::filesystem::path>& UnreadTables() const { return unreadTables_; }

  // ---- How a test asks ----
  // The entries due for review are asked in their order, most overdue first; a test draws those of the other
  // kinds.
  [[nodiscard]] bool AsksInOrder() const { return Kind == source_kind::kDueForReview; }
  // The side on which the open source asks for the answer to entry: the side due for the entries due for
  // review (each stands there once), 0 for the other kinds, whose tests draw it.
  int AnswerSideOf(const Entry& entry) const;

  // ---- Drawing without repetition ----
  void MarkUsed(int index);
  [[nodiscard]] bool IsUsed(int index) const;
  std::size_t UsedCount() const { return used_ ? used_->size() : 0; }
  void ClearUsed();
  // A uniformly drawn index below TotalEntries that is not used, or -1 when none is left. Doesn't mark it.
  int PickUnused();

  // ---- Stream form: version, kind, and the text of the kinds 0, 1 and 4 ----
  [[nodiscard]] bool WriteSource(ByteSink& out) const;
  // ValidateSource runs afterwards, also after a failed read.
  [[nodiscard]] bool ReadSource(ByteReader& in);

 private:
  struct OpenCache;
  class UnusedTree;
  // An entry as the cache holds it, and the FilePath of its table.
  struct Held {
    nalo::Entry* Entry = nullptr;
    const std::string* PathText = nullptr;
  };
  // OpenRefs: only the identifiers of the references, a quarter of their size.
  struct RefID {
    std::int32_t ID1, ID2, ID3;
  };

  void AskDueEntries();
  std::optional<std::string> NamesOfKind() const;
  [[nodiscard]] bool AnyNameResolves(const std::vector<std::string>& names) const;
  std::filesystem::path RefListPath() const;
  OpenCache& Cache();
  Held HeldAt(int index, bool wholeTablesOnly);
  Held FileEntryAt(int index, bool wholeTablesOnly);
  Held ReferenceEntryAt(int index);

  SourceContext context_;
  std::optional<std::unordered_set<int>> used_;  // UsedIndices
  std::string openNames_;
  std::optional<std::vector<RefID>> openRefs_;
  std::unique_ptr<OpenCache> cache_;
  std::unique_ptr<UnusedTree> unused_;
  std::vector<std::filesystem::path> unreadTables_;
  // The entries due for review as last counted, and the sides of those opened.
  std::shared_ptr<const std::vector<DueEntry>> due_;
  std::unique_ptr<std::unordered_map<EntryKey, int, EntryKeyHash>> openSides_;
};

}  // namespace nalo
