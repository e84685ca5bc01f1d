// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/EntrySource.h"
#include "core/data/EntryListFile.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "core/data/EntryIDIndex.h"

#include "core/data/PairFolders.h"
#include "core/data/PairWorkspace.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
namespace sk = source_kind;
namespace {

// The pair's tables, listed once, and the names resolved against them as FindTablePath does: without
// regard to case, the first match in ListTablePaths order.
class TableResolver {
 public:
  explicit TableResolver(LanguageRegistry& reg) {
    if (!reg.HasPair()) return;
    ListTablePaths(reg, *reg.Language1, *reg.Language2, paths_);
    for (const fs::path& path : paths_) {
      const auto name = PathNameToAnsi(path.filename());
      lowerNames_.push_back(name ? LowerNameText(*name) : std::string());
    }
  }
  // Empty when no table has that name.
  fs::path Resolve(std::string_view name) const {
    if (name.empty()) return {};
    const std::string wanted = LowerNameText(name);
    for (std::size_t i = 0; i < paths_.size(); ++i)
      if (lowerNames_[i] == wanted) return paths_[i];
    return {};
  }
  const std::vector<fs::path>& Paths() const { return paths_; }

 private:
  std::vector<fs::path> paths_;
  std::vector<std::string> lowerNames_;
};

// The tables of a walk: each name resolved in turn, up to the first name that doesn't resolve.
std::vector<fs::path> WalkTables(const TableResolver& resolver, const std::vector<std::string>& names) {
  std::vector<fs::path> walk;
  for (const std::string& name : names) {
    fs::path path = resolver.Resolve(name);
    if (path.empty()) break;
    walk.push_back(std::move(path));
  }
  return walk;
}

std::string Replaced(std::string_view text, char from, std::string_view to) {
  std::string out;
  for (const char c : text) {
    if (c == from)
      out += to;
    else
      out += c;
  }
  return out;
}

}  // namespace

// What an open source has read: every table at most once, until the source is closed.
struct EntrySource::OpenCache {
  struct Table {
    // Without their FilePath, which a million entries would each hold a copy of; after a damaged entry, the
    // entries before it.
    nalo::Entries Entries;
    std::string PathText;  // the FilePath of the table's entries
    bool Ok = false;
  };
  // Shared with another source that ShareHeldTables gave them to.
  std::map<fs::path, std::shared_ptr<Table>> Tables;

  // File kinds: the names that the source had when it was opened, each resolved to its table (empty when it
  // doesn't resolve).
  std::optional<std::vector<fs::path>> NamePaths;

  // Reference kinds: the pair's tables in ListTablePaths order, read one after another as far as needed; the
  // tables read so far that could be read, each with the number of its first entry counted across them; and
  // the first entry of each identifier in them, by its number.
  std::optional<std::vector<fs::path>> PairPaths;
  std::size_t NextPairTable = 0;
  struct Numbered {
    Table* Of;
    std::uint32_t First;
  };
  std::vector<Numbered> PairTables;
  std::uint32_t PairEntries = 0;
  EntryIDIndex FirstByID{[this](std::uint32_t number) -> const Entry& { return *PairEntry(number).Entry; }};

  Table& Read(LanguageRegistry& reg, const fs::path& path) {
    std::shared_ptr<Table>& table = Tables[path];
    if (!table) {
      table = std::make_shared<Table>();
      table->Ok = ReadTable(reg, path, table->Entries).ok;
      table->PathText = path.string();
    }
    return *table;
  }

  Held PairEntry(std::uint32_t number) const {
    const auto after = std::upper_bound(PairTables.begin(), PairTables.end(), number,
                                        [](std::uint32_t n, const Numbered& table) { return n < table.First; });
    Table& table = *std::prev(after)->Of;
    return {&table.Entries[number - std::prev(after)->First], &table.PathText};
  }

  // File kinds: the table of the t-th name of openNames, read once; null when the name doesn't resolve.
  Table* Named(LanguageRegistry& reg, const std::string& openNames, std::size_t t) {
    if (!NamePaths) {
      const TableResolver resolver(reg);
      std::vector<fs::path> paths;
      for (const std::string& name : SplitTableNames(openNames)) paths.push_back(resolver.Resolve(name));
      NamePaths = std::move(paths);
    }
    if (t >= NamePaths->size() || (*NamePaths)[t].empty()) return nullptr;
    return &Read(reg, (*NamePaths)[t]);
  }

  // Reads the next pair table and numbers its entries; false when none is left.
  bool ReadNextPairTable(LanguageRegistry& reg) {
    if (NextPairTable >= PairPaths->size()) return false;
    Table& table = Read(reg, (*PairPaths)[NextPairTable++]);
    if (!table.Ok || table.Entries.empty()) return true;
    PairTables.push_back({&table, PairEntries});
    const std::uint32_t first = PairEntries;
    PairEntries += static_cast<std::uint32_t>(table.Entries.size());
    FirstByID.InsertAll(first, PairEntries - first);
    return true;
  }
};

// A visit of a held entry borrows its table's path for FilePath and gives it back afterwards.
class LentPath {
 public:
  LentPath(Entry& entry, std::string& path) : entry_(entry), path_(path) { entry_.FilePath.swap(path_); }
  ~LentPath() { entry_.FilePath.swap(path_); }
  LentPath(const LentPath&) = delete;
  LentPath& operator=(const LentPath&) = delete;

 private:
  Entry& entry_;
  std::string& path_;
};

// Counts the used indices below a size in a Fenwick tree, so finding the k-th unused index takes one descent
// instead of a scan. Up to a few million indices the tree is an array; beyond that (only header counts of
// damaged tables claim so many) it stores just the nodes that a used index touched.
class EntrySource::UnusedTree {
 public:
  explicit UnusedTree(std::uint32_t size) : size_(size) {
    while (top_ * 2 <= size_) top_ *= 2;
    if (size_ <= kDenseLimit) dense_.assign(std::size_t{size_} + 1, 0);
  }
  std::uint32_t Size() const { return size_; }

  void MarkUsed(std::uint32_t index) {
    for (std::uint64_t i = std::uint64_t{index} + 1; i <= size_; i += i & (~i + 1)) {
      const auto node = static_cast<std::uint32_t>(i);
      if (dense_.empty())
        ++sparse_[node];
      else
        ++dense_[node];
    }
  }

  // The 0-based position of the k-th unused index (k >= 1); there must be at least k.
  std::uint32_t FindUnused(std::uint32_t k) const {
    std::uint64_t pos = 0;
    for (std::uint64_t step = size_ == 0 ? 0 : top_; step > 0; step /= 2) {
      const std::uint64_t next = pos + step;
      if (next > size_) continue;
      const std::uint64_t unused = step - UsedBelow(static_cast<std::uint32_t>(next));
      if (unused < k) {
        pos = next;
        k -= static_cast<std::uint32_t>(unused);
      }
    }
    return static_cast<std::uint32_t>(pos);
  }

 private:
  static constexpr std::uint32_t kDenseLimit = 1u << 23;

  std::uint32_t UsedBelow(std::uint32_t node) const {
    if (!dense_.empty()) return dense_[node];
    const auto found = sparse_.find(node);
    return found == sparse_.end() ? 0 : found->second;
  }

  std::uint32_t size_;
  std::uint64_t top_ = 1;
  std::vector<std::uint32_t> dense_;
  std::unordered_map<std::uint32_t, std::uint32_t> sparse_;
};

bool IsFileKind(std::uint8_t kind) {
  return kind == sk::kSelectedFiles || kind == sk::kAllFiles || kind == sk::kFilesInList;
}

bool IsReferenceKind(std::uint8_t kind) {
  return kind == sk::kEntryList || kind == sk::kCurrentEntries || kind == sk::kLastWrong || kind == sk::kLeaflet ||
         kind == sk::kDueForReview;
}

EntrySource::EntrySource(SourceContext context) : context_(context) {
  ResetSource();
}

EntrySource::~EntrySource() = default;

void EntrySource::ResetSource() {
  if (context_.Languages->HasPair())
    SetAllFiles();
  else
    Kind = sk::kSelectedFiles;
}

void EntrySource::SetAllFiles() {
  Kind = sk::kAllFiles;
  SourceText.clear();
}

void EntrySource::SetSelectedFiles(std::string names) {
  Kind = sk::kSelectedFiles;
  SourceText = std::move(names);
}

void EntrySource::SetNamedList(std::string name) {
  Kind = sk::kFilesInList;
  SourceText = std::move(name);
}

void EntrySource::SetEntryList(std::string path) {
  Kind = sk::kEntryList;
  SourceText = std::move(path);
}

bool EntrySource::AnyNameResolves(const std::vector<std::string>& names) const {
  const TableResolver resolver(*context_.Languages);
  return std::any_of(names.begin(), names.end(),
                     [&resolver](const std::string& name) { return !resolver.Resolve(name).empty(); });
}

fs::path EntrySource::RefListPath() const {
  const LanguageRegistry& reg = *context_.Languages;
  switch (Kind) {
    case sk::kEntryList: return AnsiToPath(SourceText);
    case sk::kLastWrong: return reg.HasPair() ? LastWrongPath(reg, *reg.Language1, *reg.Language2) : fs::path();
    case sk::kLeaflet: return reg.HasPair() ? LeafletPath(reg, *reg.Language1, *reg.Language2) : fs::path();
    default: return {};
  }
}

void EntrySource::ValidateSource() {
  const LanguageRegistry& reg = *context_.Languages;
  bool valid = false;
  switch (Kind) {
    case sk::kSelectedFiles: valid = AnyNameResolves(SplitTableNames(SourceText)); break;
    case sk::kFilesInList: {
      const auto value = FileListValue(*context_.FileLists, SourceText);
      valid = value && AnyNameResolves(SplitTableNames(*value));
      break;
    }
    case sk::kEntryList: {
      std::error_code ec;
      valid = !SourceText.empty() && fs::exists(RefListPath(), ec);
      break;
    }
    case sk::kCurrentEntries: valid = !context_.SavedRefs->empty(); break;
    case sk::kAllFiles: valid = true; break;
    case sk::kLastWrong: valid = reg.HasPair() && HasLastWrong(reg, *reg.Language1, *reg.Language2); break;
    case sk::kLeaflet: valid = reg.HasPair() && HasLeaflet(reg, *reg.Language1, *reg.Language2); break;
    case sk::kDueForReview: valid = context_.DueForReview && *context_.DueForReview; break;
    default: break;
  }
  if (!valid) SetAllFiles();
}

void EntrySource::Assign(const EntrySource& source) {
  if (&source == this) return;
  Kind = source.Kind;
  SourceText = source.SourceText;
  due_ = source.due_;
  if (Kind == sk::kDueForReview && source.FileCounts && due_)
    FileCounts = source.FileCounts;
  else if (source.FileCounts)
    CountEntries();
  else
    FileCounts.reset();
  if (source.IsOpen())
    OpenSource();
  else
    CloseSource();
}

namespace {

// A folder as a path, the user's home folder as ~ in front of it; the root stays /.
std::string FolderAsShown(const std::string& folder) {
  if (folder.empty()) return "/";
  const char* home = std::getenv("HOME");
  const std::string_view prefix = home ? std::string_view(home) : std::string_view();
  if (prefix.size() > 1 && folder.starts_with(prefix) &&
      (folder.size() == prefix.size() || folder[prefix.size()] == '/'))
    return "~" + folder.substr(prefix.size());
  return folder;
}

}  // namespace

std::string EntrySource::DescribeSource(const InterfaceTextLookup& text) const {
  switch (Kind) {
    case sk::kSelectedFiles: return Replaced(SourceText, ';', "; ");
    case sk::kEntryList: {
      const std::size_t slash = SourceText.find_last_of('/');
      const std::string name = slash == std::string::npos ? SourceText : SourceText.substr(slash + 1);
      const std::string folder = slash == std::string::npos ? std::string() : SourceText.substr(0, slash);
      return name + "\r\n(" + text(TextId::SourceDescriptionFolder) + " " + FolderAsShown(folder) + ")";
    }
    case sk::kCurrentEntries: return text(TextId::SourceDescriptionCurrentEntries);
    case sk::kAllFiles: return text(TextId::SourceDescriptionAllTables);
    case sk::kFilesInList: return "\"" + SourceText + "\"";
    case sk::kLastWrong: return text(TextId::SourceDescriptionLastWrong);
    case sk::kLeaflet: return text(TextId::SourceDescriptionLeaflet);
    case sk::kDueForReview: return text(TextId::SourceDescriptionDueForReview);
    default: return text(TextId::SourceDescriptionUnknown);
  }
}

std::optional<std::string> EntrySource::NamesOfKind() const {
  LanguageRegistry& reg = *context_.Languages;
  switch (Kind) {
    case sk::kSelectedFiles: return SourceText;
    case sk::kAllFiles:
      if (!reg.HasPair()) return std::string();
      return TableNamesText(reg, *reg.Language1, *reg.Language2);
    case sk::kFilesInList: return FileListValue(*context_.FileLists, SourceText).value_or(std::string());
    default: return std::nullopt;
  }
}

void EntrySource::CountEntries() {
  ValidateSource();
  FileCounts.reset();
  if (IsFileKind(Kind)) {
    const TableResolver resolver(*context_.Languages);
    std::vector<int> counts;
    for (const fs::path& path : WalkTables(resolver, SplitTableNames(NamesOfKind().value_or(std::string()))))
      counts.push_back(std::max(ReadTableCount(path), 0));
    FileCounts = std::move(counts);
  } else if (Kind == sk::kCurrentEntries) {
    FileCounts = std::vector<int>{static_cast<int>(std::min<std::size_t>(context_.SavedRefs->size(), INT_MAX))};
  } else if (Kind == sk::kDueForReview) {
    AskDueEntries();
    FileCounts = std::vector<int>{static_cast<int>(std::min<std::size_t>(due_->size(), INT_MAX))};
  } else if (IsReferenceKind(Kind)) {
    if (const auto count = ReadRefCount(RefListPath())) FileCounts = std::vector<int>{*count};
  }
}

int EntrySource::TotalEntries() const {
  if (!FileCounts) return 0;
  std::int64_t total = 0;
  for (const int count : *FileCounts) total += std::max(count, 0);
  return static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
}

SourcePosition EntrySource::LocateIndex(int index) const {
  if (!FileCounts || index < 0) return {};
  std::int64_t start = 0;
  for (std::size_t t = 0; t < FileCounts->size(); ++t) {
    const std::int64_t count = std::max((*FileCounts)[t], 0);
    if (index < start + count) return {static_cast<int>(t), static_cast<int>(index - start)};
    start += count;
  }
  return {};
}

void EntrySource::OpenSource() {
  CloseSource();
  used_.emplace();
  cache_ = std::make_unique<OpenCache>();
  const auto identifiers = [](const RefList& refs) {
    std::vector<RefID> ids;
    ids.reserve(refs.size());
    for (const EntryRef& ref : refs) ids.push_back({ref.ID1, ref.ID2, ref.ID3});
    return ids;
  };
  if (IsFileKind(Kind)) {
    openNames_ = NamesOfKind().value_or(std::string());
  } else if (Kind == sk::kCurrentEntries) {
    openRefs_ = identifiers(*context_.SavedRefs);
  } else if (Kind == sk::kDueForReview) {
    if (!due_) AskDueEntries();
    openRefs_.emplace();
    openSides_ = std::make_unique<std::unordered_map<EntryKey, int, EntryKeyHash>>();
    for (const DueEntry& due : *due_) {
      openRefs_->push_back({due.Entry.ID1, due.Entry.ID2, due.Entry.ID3});
      openSides_->try_emplace(due.Entry, due.AnswerSide);
    }
  } else if (IsReferenceKind(Kind)) {
    RefList refs;
    if (!ReadRefList(refs, RefListPath())) refs.clear();
    openRefs_ = identifiers(refs);
  }
}

void EntrySource::CloseSource() {
  openRefs_.reset();
  openSides_.reset();
  used_.reset();
  openNames_.clear();
  cache_.reset();
  unused_.reset();
}

EntrySource::OpenCache& EntrySource::Cache() {
  if (!cache_) cache_ = std::make_unique<OpenCache>();
  return *cache_;
}

EntrySource::Held EntrySource::HeldAt(int index, bool wholeTablesOnly) {
  if (IsFileKind(Kind)) return FileEntryAt(index, wholeTablesOnly);
  if (IsReferenceKind(Kind)) return ReferenceEntryAt(index);
  return {};
}

std::optional<Entry> EntrySource::EntryAt(int index, bool wholeTablesOnly) {
  const Held held = HeldAt(index, wholeTablesOnly);
  if (!held.Entry) return std::nullopt;
  Entry copy = *held.Entry;
  copy.FilePath = *held.PathText;
  return copy;
}

const Entry* EntrySource::HeldEntryAt(int index, bool wholeTablesOnly) {
  return HeldAt(index, wholeTablesOnly).Entry;
}

// The entry is the one that reading its table up to it would give: the tables are read whole once instead,
// and a damaged table still yields the entries before the damage.
EntrySource::Held EntrySource::FileEntryAt(int index, bool wholeTablesOnly) {
  const SourcePosition at = LocateIndex(index);
  if (at.Table < 0 || at.Index < 0) return {};
  OpenCache::Table* table = Cache().Named(*context_.Languages, openNames_, static_cast<std::size_t>(at.Table));
  if (!table || (wholeTablesOnly && !table->Ok)) return {};
  const auto k = static_cast<std::size_t>(at.Index);
  if (k >= table->Entries.size()) return {};
  return {&table->Entries[k], &table->PathText};
}

// The first entry with the reference's identifier in the pair's tables in ListTablePaths order, found by
// reading further tables only while the tables read so far don't hold it.
EntrySource::Held EntrySource::ReferenceEntryAt(int index) {
  if (!openRefs_ || index < 0 || static_cast<std::size_t>(index) >= openRefs_->size()) return {};
  OpenCache& cache = Cache();
  LanguageRegistry& reg = *context_.Languages;
  if (!cache.PairPaths) {
    std::vector<fs::path> paths;
    if (reg.HasPair()) ListTablePaths(reg, *reg.Language1, *reg.Language2, paths);
    cache.PairPaths = std::move(paths);
  }
  const RefID& ref = (*openRefs_)[static_cast<std::size_t>(index)];
  std::optional<std::uint32_t> found = cache.FirstByID.Find(ref.ID1, ref.ID2, ref.ID3);
  while (!found && cache.ReadNextPairTable(reg)) found = cache.FirstByID.Find(ref.ID1, ref.ID2, ref.ID3);
  if (!found) return {};
  return cache.PairEntry(*found);
}

bool EntrySource::ForEachHeldEntry(bool wholeTablesOnly,
                                   const std::function<bool(int index, const Entry* entry)>& visit) {
  return ForEachHeldRun(wholeTablesOnly, [&visit](int first, const Entry* entries, int count) {
    for (int k = 0; k < count; ++k)
      if (!visit(first + k, entries ? entries + k : nullptr)) return false;
    return true;
  });
}

bool EntrySource::ForEachHeldRun(bool wholeTablesOnly,
                                 const std::function<bool(int first, const Entry* entries, int count)>& visit) {
  const int total = TotalEntries();
  if (!IsFileKind(Kind)) {
    // The identifiers are looked up in turn; the slot of one a little ahead is already asked for.
    constexpr int kAhead = 16;
    for (int i = 0; i < total; ++i) {
      if (openRefs_ && cache_ && static_cast<std::size_t>(i + kAhead) < openRefs_->size()) {
        const RefID& ahead = (*openRefs_)[static_cast<std::size_t>(i + kAhead)];
        cache_->FirstByID.Prefetch(ahead.ID1, ahead.ID2, ahead.ID3);
      }
      if (!visit(i, HeldEntryAt(i, wholeTablesOnly), 1)) return false;
    }
    return true;
  }
  // Table by table as LocateIndex walks the counts, each table looked up once; the indices that a table's
  // count names beyond the entries it holds are a run without entries.
  int index = 0;
  for (std::size_t t = 0; t < FileCounts->size() && index < total; ++t) {
    const OpenCache::Table* table = Cache().Named(*context_.Languages, openNames_, t);
    const bool usable = table && (table->Ok || !wholeTablesOnly);
    const int count = std::min(std::max((*FileCounts)[t], 0), total - index);
    const int held = usable ? static_cast<int>(std::min<std::size_t>(table->Entries.size(), count)) : 0;
    if (held > 0 && !visit(index, table->Entries.data(), held)) return false;
    if (held < count && !visit(index + held, nullptr, count - held)) return false;
    index += count;
  }
  return true;
}

void EntrySource::ShareHeldTables(const EntrySource& other) {
  if (!other.cache_ || &other == this) return;
  for (const auto& [path, table] : other.cache_->Tables) Cache().Tables.try_emplace(path, table);
}

const Entries* EntrySource::HeldTable(const fs::path& path) const {
  if (!cache_) return nullptr;
  const auto found = cache_->Tables.find(path);
  return found != cache_->Tables.end() && found->second->Ok ? &found->second->Entries : nullptr;
}

bool EntrySource::ForEachEntry(const std::function<void(const Entry& entry, bool& stop)>& visit) {
  LanguageRegistry& reg = *context_.Languages;
  unreadTables_.clear();
  bool stop = false;
  if (IsFileKind(Kind)) {
    const TableResolver resolver(reg);
    for (const fs::path& path : WalkTables(resolver, SplitTableNames(openNames_))) {
      std::string pathText = path.string();
      // A table that EntryAt already holds is not read again; others are read for this walk only.
      if (cache_ && cache_->Tables.contains(path)) {
        OpenCache::Table& table = *cache_->Tables.at(path);
        if (!table.Ok) {
          unreadTables_.push_back(path);
          continue;
        }
        for (Entry& entry : table.Entries) {
          const LentPath lent(entry, pathText);
          visit(entry, stop);
          if (stop) return false;
        }
        continue;
      }
      TableReader reader(reg, path);
      Entry entry;
      entry.FilePath = std::move(pathText);
      while (reader.Next(entry)) {
        visit(entry, stop);
        if (stop) return false;
      }
      if (!reader.IsOpen() || reader.Failed()) unreadTables_.push_back(path);
    }
    return true;
  }
  if (IsReferenceKind(Kind) && openRefs_) {
    std::string pathText;
    const std::string* pathOf = nullptr;
    for (std::size_t i = 0; i < openRefs_->size(); ++i) {
      const Held held = ReferenceEntryAt(static_cast<int>(i));
      if (!held.Entry) continue;
      if (held.PathText != pathOf) pathText = *(pathOf = held.PathText);
      const LentPath lent(*held.Entry, pathText);
      visit(*held.Entry, stop);
      if (stop) return false;
    }
  }
  return true;
}

void EntrySource::AskDueEntries() {
  const DueEntriesLookup* lookup = context_.DueForReview;
  due_ = std::make_shared<const std::vector<DueEntry>>(lookup && *lookup ? (*lookup)() : std::vector<DueEntry>());
}

int EntrySource::AnswerSideOf(const Entry& entry) const {
  if (!openSides_) return 0;
  const auto found = openSides_->find(EntryKey::Of(entry));
  return found == openSides_->end() ? 0 : found->second;
}

void EntrySource::MarkUsed(int index) {
  if (!used_) used_.emplace();
  if (!used_->insert(index).second) return;
  if (unused_ && index >= 0 && static_cast<std::uint32_t>(index) < unused_->Size())
    unused_->MarkUsed(static_cast<std::uint32_t>(index));
}

bool EntrySource::IsUsed(int index) const {
  return used_ && used_->contains(index);
}

void EntrySource::ClearUsed() {
  if (used_) used_->clear();
  unused_.reset();
}

int EntrySource::PickUnused() {
  const int total = TotalEntries();
  const std::int64_t left = std::int64_t{total} - static_cast<std::int64_t>(UsedCount());
  if (left <= 0) return -1;
  const int b = context_.Random->Random(static_cast<int>(left));
  // Used indices outside 0 .. total - 1 lower the number left, so at least b + 1 indices below total are
  // unused and the answer lies below total.
  if (!unused_ || unused_->Size() != static_cast<std::uint32_t>(total)) {
    unused_ = std::make_unique<UnusedTree>(static_cast<std::uint32_t>(total));
    if (used_)
      for (const int index : *used_)
        if (index >= 0 && index < total) unused_->MarkUsed(static_cast<std::uint32_t>(index));
  }
  return static_cast<int>(unused_->FindUnused(static_cast<std::uint32_t>(b) + 1));
}

bool EntrySource::WriteSource(ByteSink& out) const {
  try {
    WriteVarInt(out, 1);
    WriteByte(out, Kind);
    if (Kind == sk::kSelectedFiles || Kind == sk::kEntryList || Kind == sk::kFilesInList) WriteText(out, SourceText);
    return true;
  } catch (const StreamError&) {
    return false;
  }
}

bool EntrySource::ReadSource(ByteReader& in) {
  bool ok = true;
  try {
    ReadVarInt(in);
    Kind = ReadByte(in);
    if (Kind == sk::kSelectedFiles || Kind == sk::kEntryList || Kind == sk::kFilesInList) SourceText = ReadText(in);
  } catch (const StreamError&) {
    ok = false;
  }
  ValidateSource();
  return ok;
}

}  // namespace nalo
