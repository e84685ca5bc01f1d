// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/PairWorkspace.h"
#include "core/data/LanguageRegistry.h"

#include <algorithm>

#include "core/data/EntryListFile.h"
#include "core/data/PairFolders.h"
#include "core/io/SafeFile.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

bool ListHasEntries(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) return false;
  const std::optional<int> count = ReadRefCount(path);
  return count && *count > 0;
}

// The search language (0 both, 1 language 1, 2 language 2) in the other order.
std::uint8_t SwappedSearchLanguage(std::uint8_t value) {
  if (value == 1) return 2;
  if (value == 2) return 1;
  return 0;
}

}  // namespace

namespace {

SourceContext ContextOf(LanguageRegistry& languages, RandomSource& random, const RefList& savedRefs,
                        const TextList& fileLists, const DueEntriesLookup* dueForReview) {
  return SourceContext{&languages, &fileLists, &savedRefs, &random, dueForReview};
}

}  // namespace

PairWorkspace::PairWorkspace(LanguageRegistry& languages, RandomSource& random, const RefList& savedRefs,
                             WriterLock& writers, const DueEntriesLookup* dueForReview)
    : TestProfile(ContextOf(languages, random, savedRefs, FileLists, dueForReview)),
      ShowProfile(ContextOf(languages, random, savedRefs, FileLists, dueForReview)),
      FindSource(ContextOf(languages, random, savedRefs, FileLists, dueForReview)),
      languages_(languages),
      writers_(writers) {
  FindSource.SetAllFiles();
  // A damaged configuration keeps what was read before the damage, as when the pair is chosen by hand.
  languages_.PairChosenByTable = [this] { static_cast<void>(LoadWorkspace()); };
}

PairWorkspace::~PairWorkspace() {
  languages_.PairChosenByTable = nullptr;
}

void PairWorkspace::FileListNames(TextList& list) const {
  list.clear();
  for (const std::string& line : FileLists) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) list.push_back(line.substr(0, equals));
  }
}

std::optional<std::string> PairWorkspace::FileListValue(std::string_view name) const {
  return nalo::FileListValue(FileLists, name);
}

void PairWorkspace::SetSwapped(bool flag) {
  Swapped = flag;
  TestProfile.Swapped = flag;
  ShowProfile.Swapped = flag;
}

std::string ForwardCfgName(const Language& a, const Language& b) {
  return SafeFileName(a.Name + "_" + b.Name) + ".cfg";
}

bool PairWorkspace::LoadWorkspace() {
  const LanguageRegistry& reg = languages_;
  std::error_code ec;
  const fs::path path = reg.HasPair() ? CfgPath(reg, *reg.Language1, *reg.Language2) : fs::path();
  if (path.empty() || !fs::exists(path, ec)) {
    SetSwapped(false);
    return true;
  }
  // A file named with language 1 first stores the pair as (language 2, language 1).
  const std::optional<std::string> fileName = PathNameToAnsi(path.filename());
  SetSwapped(fileName && LowerNameText(*fileName) == LowerNameText(ForwardCfgName(*reg.Language1, *reg.Language2)));
  return ReadFileWith(
      path, [this](ByteReader& in) { return in.Remaining() <= kConfigFileLimit && ReadConfig(in); },
      kConfigFileLimit + 1);
}

bool PairWorkspace::SaveWorkspace() {
  const LanguageRegistry& reg = languages_;
  if (!reg.HasPair()) return true;
  const WriterLockHold hold(writers_);
  if (!hold) return false;
  const fs::path path = CfgPath(reg, *reg.Language1, *reg.Language2);
  // The orientation follows the name of the file written, as the next load will read it. It equals the
  // orientation loaded unless the file appeared or vanished since.
  const std::optional<std::string> fileName = PathNameToAnsi(path.filename());
  SetSwapped(fileName && LowerNameText(*fileName) == LowerNameText(ForwardCfgName(*reg.Language1, *reg.Language2)));
  std::error_code ec;
  // A folder that can't be made makes the write below fail, which answers false.
  if (!fs::is_directory(path.parent_path(), ec))
    static_cast<void>(EnsurePairFolders(reg, *reg.Language1, *reg.Language2));
  return reg.ReplaceFile(path, [this](ByteSink& out) { return WriteConfig(out); });
}

bool PairWorkspace::ReadConfig(ByteReader& in) {
  FindSource.ResetSource();
  try {
    const std::int32_t version = ReadVarInt(in);
    ReadTextList(in, FileLists, kFileListKey);
    if (version < 2) {
      TestProfile.EntrySource.SetAllFiles();
      ShowProfile.EntrySource.SetAllFiles();
      return true;
    }
    if (version < 12) return true;
    const std::int32_t firstWidth = ReadVarInt(in);
    (Swapped ? ColumnWidth2 : ColumnWidth1) = firstWidth;
    const std::int32_t secondWidth = ReadVarInt(in);
    (Swapped ? ColumnWidth1 : ColumnWidth2) = secondWidth;

    TestProfile.EntrySource.ResetSource();
    bool ok = ReadTestProfile(TestProfile, in);
    if (ok) {
      ShowProfile.EntrySource.ResetSource();
      ok = ReadShowProfile(ShowProfile, in);
    }
    if (version < 13) return ok;
    // A search source that can't be read ends the load with the answer of the profiles: what came before it
    // is whole, and the column widths are applied.
    if (!FindSource.ReadSource(in)) return ok;
    FindCaseSensitive = ReadByte(in) != 0;
    FindComplete = ReadByte(in) != 0;
    FindDescriptions = ReadByte(in) != 0;
    const std::uint8_t language = ReadByte(in);
    // Unswapped, the byte is kept as it is, and written back so; in the other order only 1 and 2 have a
    // counterpart, and every other value means both languages.
    FindInLanguage = Swapped ? SwappedSearchLanguage(language) : language;
    return ok;
  } catch (const StreamError&) {
    return false;
  }
}

bool PairWorkspace::WriteConfig(ByteSink& out) const {
  try {
    WriteVarInt(out, kConfigVersion);
    WriteTextList(out, FileLists, kFileListKey);
    WriteVarInt(out, Swapped ? ColumnWidth2 : ColumnWidth1);
    WriteVarInt(out, Swapped ? ColumnWidth1 : ColumnWidth2);
    const bool testWritten = WriteTestProfile(TestProfile, out);
    const bool showWritten = WriteShowProfile(ShowProfile, out);
    if (!FindSource.WriteSource(out)) return false;
    WriteByte(out, FindCaseSensitive ? 1 : 0);
    WriteByte(out, FindComplete ? 1 : 0);
    WriteByte(out, FindDescriptions ? 1 : 0);
    WriteByte(out, Swapped ? SwappedSearchLanguage(FindInLanguage) : FindInLanguage);
    return testWritten && showWritten;
  } catch (const StreamError&) {
    return false;
  }
}

bool HasLastWrong(const LanguageRegistry& reg, const Language& a, const Language& b) {
  return ListHasEntries(LastWrongPath(reg, a, b));
}

bool HasLeaflet(const LanguageRegistry& reg, const Language& a, const Language& b) {
  return ListHasEntries(LeafletPath(reg, a, b));
}

}  // namespace nalo
