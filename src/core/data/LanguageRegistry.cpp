// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/LanguageRegistry.h"

#include <algorithm>

#include "core/io/SafeFile.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;

// Holds the languages read from langs/ and finds them by name, index or address. Each language has
// its own heap allocation, so pointers to it survive growth of the vector and end only when it is
// removed or LoadLanguages runs again. The current pair and the damaged-file records point at
// these languages, so they have to be cleared along with them. Name checks look at both the loaded
// languages and the folder, and file changes pass through Keeper when one is set.
bool LanguageNameLess(std::string_view a, std::string_view b) {
  return LowerNameText(a) < LowerNameText(b);
}

std::vector<Language*> LanguageRegistry::LanguagesByName() const {
  std::vector<Language*> sorted;
  sorted.reserve(languages_.size());
  for (const auto& lang : languages_) sorted.push_back(lang.get());
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Language* a, const Language* b) { return LanguageNameLess(a->Name, b->Name); });
  return sorted;
}

LanguageRegistry::LanguageRegistry(fs::path programFolder) : programFolder_(std::move(programFolder)) {}

fs::path LanguageRegistry::LanguageFilePath(const Language& lang) const {
  return LangsFolder() / lang.FileName();
}

// Pointers and references to languages obtained before this call dangle afterwards; look the
// languages up again.
void LanguageRegistry::LoadLanguages() {
  ClearPair();
  languages_.clear();
  damaged_.clear();
  for (const fs::path& name : ListFolder(LangsFolder(), "*.dat")) {
    Language& lang = NewLanguage();
    // A language fits in a few kilobytes; what a huge file holds beyond the limit would be ignored anyway.
    if (!ReadFileWith(
            LangsFolder() / name, [&](ByteReader& in) { return lang.ReadLanguage(in); }, kLanguageFileLimit))
      damaged_.push_back({&lang, LangsFolder() / name});
    // A name becomes a folder name: one read from a damaged or foreign file must stay inside data/.
    if (!IsSafePathName(lang.Name)) lang.Name = SafePathName(lang.Name);
  }
}

Language& LanguageRegistry::NewLanguage() {
  languages_.push_back(std::make_unique<Language>());
  return *languages_.back();
}

// An index out of range changes nothing. Languages behind the removed one move down by one index,
// while pointers to them stay valid.
void LanguageRegistry::RemoveLanguage(std::size_t index) {
  if (index >= languages_.size()) return;
  const Language* gone = languages_[index].get();
  if (Language1 == gone || Language2 == gone) ClearPair();
  // Records are matched by address, so one left behind could later match a new language allocated
  // at the same place.
  std::erase_if(damaged_, [gone](const DamagedFile& d) { return d.Lang == gone; });
  languages_.erase(languages_.begin() + static_cast<std::ptrdiff_t>(index));
}

int LanguageRegistry::FindLanguage(std::string_view lowerName) const {
  for (std::size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i]->LowerName() == lowerName) return static_cast<int>(i);
  return -1;
}

int LanguageRegistry::IndexOf(const Language* lang) const {
  for (std::size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i].get() == lang) return static_cast<int>(i);
  return -1;
}

// fileNameKey must already be folded by NameFoldKey. Listing the folder finds "German.dat" for
// "german.dat" on a case-sensitive file system too, and the answer keeps the spelling on disk.
fs::path LanguageRegistry::LangsFileNamed(const std::string& fileNameKey) const {
  for (const fs::path& listed : ListFolder(LangsFolder(), "*")) {
    const std::optional<std::string> name = PathNameToAnsi(listed);
    if (name && NameFoldKey(*name) == fileNameKey) return LangsFolder() / listed;
  }
  return {};
}

LanguageRegistry::NameCheck LanguageRegistry::CheckName(std::string_view name, const Language* self) const {
  if (!IsSafePathName(name) || HasControlChars(name)) return NameCheck::Unsafe;
  if (PathNameBytes(name) > kMaxLanguageNameBytes) return NameCheck::TooLong;
  // Asked before the Taken tests, which would also match a damaged file and hide the real reason.
  if (!DamagedFileNamed(name).empty()) return NameCheck::Unreadable;
  // Names are compared by the file they lead to: "Norsk.a" and "Norsk.b" both give "Norsk.dat", so
  // the second is Taken.
  const std::string file = NameFoldKey(ChangeFileExt(name, ".dat"));
  for (const auto& lang : languages_) {
    if (lang.get() != self && NameFoldKey(ChangeFileExt(lang->Name, ".dat")) == file) return NameCheck::Taken;
  }
  // A file whose language bears another name inside, or one that appeared since the languages were loaded.
  const fs::path existing = LangsFileNamed(file);
  if (!existing.empty() && (!self || existing != LanguageFilePath(*self))) return NameCheck::Taken;
  return NameCheck::Ok;
}

fs::path LanguageRegistry::DamagedFileOf(const Language& lang) const {
  for (const DamagedFile& d : damaged_)
    if (d.Lang == &lang) return d.File;
  return {};
}

fs::path LanguageRegistry::DamagedFileNamed(std::string_view name) const {
  const fs::path existing = LangsFileNamed(NameFoldKey(ChangeFileExt(name, ".dat")));
  for (const DamagedFile& d : damaged_)
    if (!existing.empty() && d.File == existing) return d.File;
  return {};
}

bool LanguageRegistry::WriteLanguageFile(const Language& lang) const {
  if (!IsSafePathName(lang.Name)) return false;
  std::error_code ec;
  fs::create_directories(LangsFolder(), ec);
  return ReplaceFile(LanguageFilePath(lang), [&](ByteSink& out) { return lang.WriteLanguage(out); });
}

bool LanguageRegistry::ReplaceFile(const fs::path& path, const StreamWriter& writer) const {
  // Keeper is told first, while the old content is still at path.
  if (Keeper) Keeper->BeforeReplace(path);
  return WriteFileWith(path, writer);
}

bool LanguageRegistry::EraseFile(const fs::path& path) const {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // something to erase.
  if (!fs::exists(fs::symlink_status(path, ec))) return true;
  if (Keeper) return Keeper->Erase(path);
  return fs::remove(path, ec) && !ec;
}

}  // namespace nalo
