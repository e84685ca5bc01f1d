#pragma once
// The language registry: every language of langs/, and the current pair.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/data/Language.h"

namespace nalo {

// The order in which languages are offered to the user: by name without regard to case (Windows-1252 rules).
bool LanguageNameLess(std::string_view a, std::string_view b);

class LanguageRegistry {
 public:
  explicit LanguageRegistry(std::filesystem::path programFolder);

  const std::filesystem::path& ProgramFolder() const { return programFolder_; }
  std::filesystem::path LangsFolder() const { return programFolder_ / "langs"; }
  std::filesystem::path DataFolder() const { return programFolder_ / "data"; }
  std::filesystem::path LanguageFilePath(const Language& lang) const;

  // Empties the registry (and the pair) and loads every langs/*.dat in folder order. A file that can't be read
  // still leaves its language, with what was read before the failure.
  void LoadLanguages();
  Language& NewLanguage();
  // Frees the language at index; a pair that used it is cleared.
  void RemoveLanguage(std::size_t index);
  // The first language whose lower-case name equals lowerName, or -1.
  int FindLanguage(std::string_view lowerName) const;
  // Whether name may be given to a language: it must be usable as a folder name, and no other language may
  // have the same language file (without regard to case), or two languages would overwrite each other.
  enum class NameCheck { Ok, Unsafe, Taken };
  NameCheck CheckName(std::string_view name, const Language* self = nullptr) const;
  int IndexOf(const Language* lang) const;
  bool WriteLanguageFile(const Language& lang) const;

  std::size_t Count() const { return languages_.size(); }
  // Every language in LanguageNameLess order; languages of equal names keep their registry order.
  std::vector<Language*> LanguagesByName() const;
  Language& At(std::size_t i) { return *languages_[i]; }
  const Language& At(std::size_t i) const { return *languages_[i]; }

  // The current pair; either both are set or the program acts as if there were no pair.
  Language* Language1 = nullptr;
  Language* Language2 = nullptr;
  bool HasPair() const { return Language1 != nullptr && Language2 != nullptr; }
  void ClearPair() { Language1 = Language2 = nullptr; }
  // Called when reading a table chose the pair (the pair workspace then loads the pair's configuration).
  std::function<void()> PairChosenByTable;

 private:
  std::filesystem::path programFolder_;
  std::vector<std::unique_ptr<Language>> languages_;
};

}  // namespace nalo
