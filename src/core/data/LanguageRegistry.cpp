#include "core/data/LanguageRegistry.h"

#include <algorithm>

#include "core/io/SafeFile.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;

bool LanguageNameLess(std::string_view a, std::string_view b) {
  return LowerAnsi(a) < LowerAnsi(b);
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

void LanguageRegistry::LoadLanguages() {
  ClearPair();
  languages_.clear();
  for (const fs::path& name : ListFolder(LangsFolder(), "*.dat")) {
    Language& lang = NewLanguage();
    ReadFileWith(LangsFolder() / name, [&](ByteReader& in) { return lang.ReadLanguage(in); });
    // A name becomes a folder name: one read from a damaged or foreign file must stay inside data/.
    if (!IsSafePathName(lang.Name)) lang.Name = SafePathName(lang.Name);
  }
}

Language& LanguageRegistry::NewLanguage() {
  languages_.push_back(std::make_unique<Language>());
  return *languages_.back();
}

void LanguageRegistry::RemoveLanguage(std::size_t index) {
  if (index >= languages_.size()) return;
  const Language* gone = languages_[index].get();
  if (Language1 == gone || Language2 == gone) ClearPair();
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

LanguageRegistry::NameCheck LanguageRegistry::CheckName(std::string_view name, const Language* self) const {
  if (!IsSafePathName(name)) return NameCheck::Unsafe;
  const std::string file = LowerAnsi(ChangeFileExt(name, ".dat"));
  for (const auto& lang : languages_) {
    if (lang.get() != self && LowerAnsi(ChangeFileExt(lang->Name, ".dat")) == file) return NameCheck::Taken;
  }
  return NameCheck::Ok;
}

bool LanguageRegistry::WriteLanguageFile(const Language& lang) const {
  if (!IsSafePathName(lang.Name)) return false;
  std::error_code ec;
  fs::create_directories(LangsFolder(), ec);
  return WriteFileWith(LanguageFilePath(lang), [&](ByteSink& out) { return lang.WriteLanguage(out); });
}

}  // namespace nalo
