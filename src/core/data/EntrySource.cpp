#include "core/data/EntrySource.h"
#include "core/data/EntryList.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"

#include <algorithm>
#include <climits>
#include <map>
#include <unordered_map>

#include "core/data/PairFolders.h"
#include "core/data/PairWorkspace.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
namespace sk = source_kind;
namespace {

struct IDKey {
  std::int32_t ID1, ID2, ID3;
  bool operator==(const IDKey&) const = default;
};

struct IDKeyHash {
  std::size_t operator()(const IDKey& key) const {
    const std::uint64_t a = static_cast<std::uint32_t>(key.ID1);
    const std::uint64_t b = static_cast<std::uint32_t>(key.ID2);
    const std::uint64_t c = static_cast<std::uint32_t>(key.ID3);
    return std::hash<std::uint64_t>()((a << 32 | b) ^ (c * 0x9E3779B97F4A7C15ULL));
  }
};

// The pair's tables, listed once, and the names resolved against them as FindTablePath does: without
// regard to case, the first match in ListTablePaths order.
class TableResolver {
 public:
  explicit TableResolver(LanguageRegistry& reg) {
    if (!reg.HasPair()) return;
    ListTablePaths(reg, *reg.Language1, *reg.Language2, paths_);
    for (const fs::path& path : paths_) {
      const auto name = PathNameToAnsi(path.filename());
      lowerNames_.push_back(name ? LowerAnsi(*name) : std::string());
    }
  }
  // Empty when no table has that name.
  fs::path Resolve(std::string_view name) const {
    if (name.empty()) return {};
    const std::string wanted = LowerAnsi(name);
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
    nalo::Entries Entries;  // each with its FilePath; after a damaged entry, the entries before it
    bool Ok = false;
  };
  std::map<fs::path, Table> Tables;

  // File kinds: the names that the source had when it was opened, each resolved to its table (empty when it
  // doesn't resolve).
  std::optional<std::vector<fs::path>> NamePaths;

  // Reference kinds: the pair's tables in ListTablePaths order, read one after another as far as needed, and
  // the first entry of each identifier found in the tables read so far.
  std::optional<std::vector<fs::path>> PairPaths;
  std::size_t NextPairTable = 0;
  std::unordered_map<IDKey, const Entry*, IDKeyHash> FirstByID;

  const Table& Read(LanguageRegistry& reg, const fs::path& path) {
    auto [it, inserted] = Tables.try_emplace(path);
    if (inserted) {
      it->second.Ok = ReadTable(reg, path, it->second.Entries).ok;
      const std::string pathText = path.string();
      for (Entry& entry : it->second.Entries) entry.FilePath = pathText;
    }
    return it->second;
  }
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
  return kind == sk::kEntryList || kind == sk::kCurrentEntries || kind == sk::kLastWrong || kind == sk::kLeaflet;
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
    default: break;
  }
  if (!valid) SetAllFiles();
}

void EntrySource::Assign(const EntrySource& source) {
  if (&source == this) return;
  Kind = source.Kind;
  SourceText = source.SourceText;
  if (source.FileCounts)
    CountEntries();
  else
    FileCounts.reset();
  if (source.IsOpen())
    OpenSource();
  else
    CloseSource();
}

std::string EntrySource::DescribeSource(const InterfaceTextLookup& text) const {
  switch (Kind) {
    case sk::kSelectedFiles: return Replaced(SourceText, ';', "; ");
    case sk::kEntryList: {
      const std::size_t slash = SourceText.find_last_of('/');
      const std::string name = slash == std::string::npos ? SourceText : SourceText.substr(slash + 1);
      std::string folder = slash == std::string::npos ? std::string() : SourceText.substr(0, slash);
      folder = Replaced(folder, '/', " / ");
      // A folder below the root starts with the separator; its blank would stand doubled after the text.
      folder.erase(0,
                   folder.find_first_not_of(' ') == std::string::npos ? folder.size() : folder.find_first_not_of(' '));
      return name + "\r\n(" + text(TextId::SourceDescriptionFolder) + " " + folder + ")";
    }
    case sk::kCurrentEntries: return text(TextId::SourceDescriptionCurrentEntries);
    case sk::kAllFiles: return text(TextId::SourceDescriptionAllTables);
    case sk::kFilesInList: return "\"" + SourceText + "\"";
    case sk::kLastWrong: return text(TextId::SourceDescriptionLastWrong);
    case sk::kLeaflet: return text(TextId::SourceDescriptionLeaflet);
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
  if (IsFileKind(Kind)) {
    openNames_ = NamesOfKind().value_or(std::string());
  } else if (Kind == sk::kCurrentEntries) {
    openRefs_ = *context_.SavedRefs;
  } else if (IsReferenceKind(Kind)) {
    RefList refs;
    if (!ReadRefList(refs, RefListPath())) refs.clear();
    openRefs_ = std::move(refs);
  }
}

void EntrySource::CloseSource() {
  openRefs_.reset();
  used_.reset();
  openNames_.clear();
  cache_.reset();
  unused_.reset();
}

std::optional<Entry> EntrySource::EntryAt(int index, bool wholeTablesOnly) {
  if (IsFileKind(Kind)) return FileEntryAt(index, wholeTablesOnly);
  if (IsReferenceKind(Kind)) return ReferenceEntryAt(index);
  return std::nullopt;
}

// The entry is the one that reading its table up to it would give: the tables are read whole once instead,
// and a damaged table still yields the entries before the damage.
std::optional<Entry> EntrySource::FileEntryAt(int index, bool wholeTablesOnly) {
  const SourcePosition at = LocateIndex(index);
  if (at.Table < 0 || at.Index < 0) return std::nullopt;
  if (!cache_) cache_ = std::make_unique<OpenCache>();
  LanguageRegistry& reg = *context_.Languages;
  if (!cache_->NamePaths) {
    const TableResolver resolver(reg);
    std::vector<fs::path> paths;
    for (const std::string& name : SplitTableNames(openNames_)) paths.push_back(resolver.Resolve(name));
    cache_->NamePaths = std::move(paths);
  }
  const auto table = static_cast<std::size_t>(at.Table);
  if (table >= cache_->NamePaths->size() || (*cache_->NamePaths)[table].empty()) return std::nullopt;
  const OpenCache::Table& read = cache_->Read(reg, (*cache_->NamePaths)[table]);
  if (wholeTablesOnly && !read.Ok) return std::nullopt;
  const Entries& entries = read.Entries;
  const auto k = static_cast<std::size_t>(at.Index);
  if (k >= entries.size()) return std::nullopt;
  return entries[k];
}

// The first entry with the reference's identifier in the pair's tables in ListTablePaths order, found by
// reading further tables only while the tables read so far don't hold it.
std::optional<Entry> EntrySource::ReferenceEntryAt(int index) {
  if (!openRefs_ || index < 0 || static_cast<std::size_t>(index) >= openRefs_->size()) return std::nullopt;
  if (!cache_) cache_ = std::make_unique<OpenCache>();
  LanguageRegistry& reg = *context_.Languages;
  if (!cache_->PairPaths) {
    std::vector<fs::path> paths;
    if (reg.HasPair()) ListTablePaths(reg, *reg.Language1, *reg.Language2, paths);
    cache_->PairPaths = std::move(paths);
  }
  const EntryRef& ref = (*openRefs_)[static_cast<std::size_t>(index)];
  const IDKey key{ref.ID1, ref.ID2, ref.ID3};
  auto found = cache_->FirstByID.find(key);
  while (found == cache_->FirstByID.end() && cache_->NextPairTable < cache_->PairPaths->size()) {
    const OpenCache::Table& table = cache_->Read(reg, (*cache_->PairPaths)[cache_->NextPairTable++]);
    if (!table.Ok) continue;
    for (const Entry& entry : table.Entries) cache_->FirstByID.try_emplace({entry.ID1, entry.ID2, entry.ID3}, &entry);
    found = cache_->FirstByID.find(key);
  }
  if (found == cache_->FirstByID.end()) return std::nullopt;
  return *found->second;
}

bool EntrySource::ForEachEntry(const std::function<void(const Entry& entry, bool& stop)>& visit) {
  LanguageRegistry& reg = *context_.Languages;
  if (IsFileKind(Kind)) {
    const TableResolver resolver(reg);
    Entries read;
    for (const fs::path& path : WalkTables(resolver, SplitTableNames(openNames_))) {
      // A table that EntryAt already holds is not read again; others are read for this walk only.
      const Entries* entries = nullptr;
      if (cache_ && cache_->Tables.contains(path)) {
        const OpenCache::Table& table = cache_->Tables.at(path);
        if (!table.Ok) continue;
        entries = &table.Entries;
      } else {
        if (!ReadTable(reg, path, read).ok) continue;
        const std::string pathText = path.string();
        for (Entry& entry : read) entry.FilePath = pathText;
        entries = &read;
      }
      for (const Entry& entry : *entries) {
        bool stop = false;
        visit(entry, stop);
        if (stop) return false;
      }
    }
    return true;
  }
  if (IsReferenceKind(Kind) && openRefs_) {
    Entries found;
    ResolveRefs(reg, *openRefs_, found);
    for (const Entry& entry : found) {
      bool stop = false;
      visit(entry, stop);
      if (stop) return false;
    }
  }
  return true;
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
