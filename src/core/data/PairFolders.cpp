// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/PairFolders.h"
#include "core/data/LanguageRegistry.h"

#include <algorithm>

#include "core/data/TableNames.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// Treats the folders data/A/B and data/B/A as one store for the pair of A and B. Tables are
// gathered from both, the folder of the first argument's language leading, so swapping the
// arguments changes the listing order. The configuration, lists and settings are single files,
// looked for in both folders with a fixed place as the answer when none exists. Nothing is cached:
// each call reads the disk again, and listing a pair's tables also creates its missing folders. To
// erase a language, its files must go before its folders, since only empty folders are removed.
constexpr std::string_view kTablePattern = "*.dat";

// A path that can't be examined counts as missing, because the error is dropped and the answer is
// false.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Removes an empty folder; a folder that is missing needs no removal.
bool RemoveEmptyFolder(const fs::path& folder, bool& ok) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return true;
  // fs::remove takes a folder only when it is empty, so a leftover file keeps it and lowers ok.
  // Nothing here raises ok again, which lets one variable collect the failures of many calls.
  if (!fs::remove(folder, ec) || ec) ok = false;
  return ok;
}

// The fallback is returned unchecked, so the result may name a file that doesn't exist yet;
// SaveWorkspace creates a new configuration there.
fs::path FirstExisting(std::initializer_list<fs::path> candidates, const fs::path& fallback) {
  for (const fs::path& p : candidates)
    if (Exists(p)) return p;
  return fallback;
}

}  // namespace

std::vector<fs::path> TableFilesIn(const fs::path& folder) {
  // Regular files only, so that a folder or a pipe named *.dat is none.
  std::vector<fs::path> names = ListFolder(folder, kTablePattern);
  std::erase_if(names, [&folder](const fs::path& name) {
    // A file whose type can't be determined is dropped from the list too.
    std::error_code ec;
    return !fs::is_regular_file(folder / name, ec);
  });
  return names;
}

// "words" and "words.txt" both become "words.dat" and so name the same table.
std::string TableFileNameOf(std::string_view typedName) {
  return ChangeFileExt(SafePathName(typedName), ".dat");
}

// The order decides the answer: a lone tab is Empty, not ControlChars. Length is measured on the
// finished file name, extension included.
TableNameCheck CheckTableName(std::string_view typedName) {
  if (TrimBlanksAndControls(typedName).empty()) return TableNameCheck::Empty;
  if (HasControlChars(typedName)) return TableNameCheck::ControlChars;
  if (PathNameBytes(TableFileNameOf(typedName)) > kMaxFileNameBytes) return TableNameCheck::TooLong;
  return TableNameCheck::Ok;
}

std::optional<TextId> RefusedTableNameText(std::string_view typedName) {
  switch (CheckTableName(typedName)) {
    case TableNameCheck::Ok: return std::nullopt;
    case TableNameCheck::Empty: return TextId::RefusedTableNameBlank;
    case TableNameCheck::ControlChars: return TextId::RefusedTableNameControlChar;
    case TableNameCheck::TooLong: return TextId::RefusedNameTooLong;
  }
  // Reached only by a value outside the enumeration.
  return std::nullopt;
}

// The path lies in PairFolder(a, b), but Taken covers both folders. The typed name isn't judged
// here; CheckTableName does that.
NewTableFile NewTableFileOf(const LanguageRegistry& reg, const Language& a, const Language& b,
                            std::string_view typedName) {
  NewTableFile table;
  table.FileName = TableFileNameOf(typedName);
  table.Path = PairFolder(reg, a, b) / AnsiToPath(table.FileName);
  table.Taken = TableNameTaken(reg, a, b, table.FileName);
  return table;
}

bool TableNameTaken(const LanguageRegistry& reg, const Language& a, const Language& b, std::string_view name) {
  return NameTakenInFolders(PairFolder(reg, a, b), PairFolder(reg, b, a), name);
}

bool NameTakenInFolders(const fs::path& folder1, const fs::path& folder2, std::string_view name) {
  const std::string wanted = NameFoldKey(name);
  for (const fs::path& folder : {folder1, folder2}) {
    std::error_code ec;
    // Asks the file system by its own rules first; the listing below then finds "Words.dat" for
    // "words.dat" where case matters on disk.
    if (fs::exists(folder / AnsiToPath(name), ec)) return true;
    for (const fs::path& listed : ListFolder(folder, "*")) {
      const auto listedName = PathNameToAnsi(listed);
      if (listedName && NameFoldKey(*listedName) == wanted) return true;
    }
  }
  return false;
}

fs::path PairFolder(const LanguageRegistry& reg, const Language& a, const Language& b) {
  return reg.DataFolder() / AnsiToPath(a.Name) / AnsiToPath(b.Name);
}

bool EnsurePairFolders(const LanguageRegistry& reg, const Language& a, const Language& b) {
  bool ok = true;
  for (const fs::path& folder : {PairFolder(reg, a, b), PairFolder(reg, b, a)}) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The second folder is still tried after the first one failed.
    if (ec) ok = false;
  }
  return ok;
}

// Appends to list without clearing it. The two languages must differ, or the same folder is listed
// twice.
void ListTablePaths(const LanguageRegistry& reg, const Language& a, const Language& b, std::vector<fs::path>& list) {
  // Listing a folder that couldn't be made finds nothing, which is the answer.
  static_cast<void>(EnsurePairFolders(reg, a, b));
  for (const fs::path& folder : {PairFolder(reg, a, b), PairFolder(reg, b, a)})
    for (const fs::path& name : TableFilesIn(folder)) list.push_back(folder / name);
}

void ListTableNames(const LanguageRegistry& reg, const Language& a, const Language& b, std::vector<std::string>& list) {
  std::vector<fs::path> paths;
  ListTablePaths(reg, a, b, paths);
  // A name that is no UTF-8 on disk has no stored form, so it isn't offered.
  for (const fs::path& path : paths)
    if (auto name = PathNameToAnsi(path.filename())) list.push_back(std::move(*name));
}

std::vector<std::string> SortedTableNames(const LanguageRegistry& reg, const Language& a, const Language& b) {
  std::vector<std::string> names;
  ListTableNames(reg, a, b, names);
  std::stable_sort(names.begin(), names.end(),
                   [](const std::string& x, const std::string& y) { return LowerNameText(x) < LowerNameText(y); });
  return names;
}

// Keeps the listing order, unlike SortedTableNames.
std::string TableNamesText(const LanguageRegistry& reg, const Language& a, const Language& b) {
  std::vector<std::string> names;
  ListTableNames(reg, a, b, names);
  return JoinTableNames(names);
}

// The exact search covers both folders before case is ignored. With "Words.dat" in the first
// folder and "words.dat" in the second, asking for "words.dat" gives the second.
fs::path FindTablePath(const LanguageRegistry& reg, const Language& a, std::string_view name, const Language& b) {
  std::vector<fs::path> paths;
  ListTablePaths(reg, a, b, paths);
  // With words.dat and Words.dat side by side, each is reached by its own spelling.
  for (const fs::path& path : paths)
    if (PathNameToAnsi(path.filename()) == name) return path;
  const std::string wanted = LowerNameText(name);
  for (const fs::path& path : paths) {
    const auto fileName = PathNameToAnsi(path.filename());
    if (fileName && LowerNameText(*fileName) == wanted) return path;
  }
  return {};
}

bool PairHasTables(const LanguageRegistry& reg, const Language& a, const Language& b) {
  if (&a == &b) return false;
  static_cast<void>(EnsurePairFolders(reg, a, b));  // a folder that couldn't be made holds no table
  return !TableFilesIn(PairFolder(reg, a, b)).empty() || !TableFilesIn(PairFolder(reg, b, a)).empty();
}

// Stops at the first pair with a table; the folders of the pairs examined until then have been
// created.
bool LanguageHasTables(const LanguageRegistry& reg, const Language& a) {
  for (std::size_t i = 0; i < reg.Count(); ++i)
    if (&reg.At(i) != &a && PairHasTables(reg, a, reg.At(i))) return true;
  return false;
}

bool DeletePairFiles(const LanguageRegistry& reg, const Language& a, const Language& b) {
  std::vector<fs::path> paths;
  ListTablePaths(reg, a, b, paths);
  // These paths are added whether or not the files exist, since EraseFile answers true for a
  // missing one.
  paths.push_back(CfgPath(reg, a, b));
  paths.push_back(LastWrongPath(reg, a, b));
  paths.push_back(TrainingSettingsPath(reg, a, b));
  bool ok = true;
  for (const fs::path& path : paths)
    if (!reg.EraseFile(path)) ok = false;
  return ok;
}

// Listing the tables creates missing pair folders, so RemoveLanguageFolders has to run after this,
// not before.
bool DeleteLanguageFiles(const LanguageRegistry& reg, const Language& a) {
  bool ok = true;
  for (std::size_t i = 0; i < reg.Count(); ++i)
    if (&reg.At(i) != &a && !DeletePairFiles(reg, a, reg.At(i))) ok = false;
  return ok;
}

bool RemoveLanguageFolders(const LanguageRegistry& reg, const Language& a) {
  bool ok = true;
  for (std::size_t i = 0; i < reg.Count(); ++i) {
    RemoveEmptyFolder(PairFolder(reg, a, reg.At(i)), ok);
    RemoveEmptyFolder(PairFolder(reg, reg.At(i), a), ok);
  }
  // Comes last because the language's folder is empty only once its pair folders are gone. A
  // subfolder for a language that isn't in the registry keeps it in place, and the answer is then
  // false.
  RemoveEmptyFolder(reg.DataFolder() / AnsiToPath(a.Name), ok);
  return ok;
}

// For German and English the order is German_English.cfg, then English_German.cfg in
// data/German/English, then the same two names in data/English/German. A new file is thus
// data/English/German/English_German.cfg. The name matters beyond finding the file: PairWorkspace
// takes the stored order of the two languages from it.
fs::path CfgPath(const LanguageRegistry& reg, const Language& a, const Language& b) {
  const fs::path forward = AnsiToPath(SafeFileName(a.Name + "_" + b.Name) + ".cfg");
  const fs::path backward = AnsiToPath(SafeFileName(b.Name + "_" + a.Name) + ".cfg");
  const fs::path ab = PairFolder(reg, a, b);
  const fs::path ba = PairFolder(reg, b, a);
  return FirstExisting({ab / forward, ab / backward, ba / forward}, ba / backward);
}

// A file in PairFolder(a, b) wins; otherwise the path in PairFolder(b, a) is answered even if
// nothing is there, so HasLastWrong tests for existence itself.
fs::path LastWrongPath(const LanguageRegistry& reg, const Language& a, const Language& b) {
  return FirstExisting({PairFolder(reg, a, b) / "lwtest.lst"}, PairFolder(reg, b, a) / "lwtest.lst");
}

fs::path LeafletPath(const LanguageRegistry& reg, const Language& a, const Language& b) {
  return FirstExisting({PairFolder(reg, a, b) / "llshow.lst"}, PairFolder(reg, b, a) / "llshow.lst");
}

// Without an existing file the answer lies in PairFolder(b, a), the same folder that CfgPath falls
// back to.
fs::path TrainingSettingsPath(const LanguageRegistry& reg, const Language& a, const Language& b) {
  return FirstExisting({PairFolder(reg, a, b) / "training.ini"}, PairFolder(reg, b, a) / "training.ini");
}

}  // namespace nalo
