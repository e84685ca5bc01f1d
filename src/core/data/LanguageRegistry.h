// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The language registry: every language of langs/, and the current pair.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "core/data/FileKeeper.h"
#include "core/data/Language.h"
#include "core/io/SafeFile.h"
#include "core/text/FileNames.h"

namespace nalo {

// The order in which languages are offered to the user: by name without regard to case (LowerNameText).
[[nodiscard]] bool LanguageNameLess(std::string_view a, std::string_view b);

// The longest language name, in bytes on disk: the configuration file of a pair joins two names with "_" and
// adds ".cfg", and that must still fit in one file name whatever the other language is.
inline constexpr std::size_t kMaxLanguageNameBytes = (kMaxFileNameBytes - 5) / 2;

// How much of a language file is read: its data ends long before, and what follows it is ignored.
inline constexpr std::size_t kLanguageFileLimit = std::size_t{16} << 20;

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
  // The first language whose lower-case name (LowerNameText) equals lowerName, or -1.
  int FindLanguage(std::string_view lowerName) const;
  // Whether name may be given to a new language: it must be usable as a folder name, no other language may
  // have the same language file (without regard to case), or two languages would overwrite each other, and
  // no file of that name may lie in langs/ (its language may have another name inside). Unreadable: that
  // file is one that LoadLanguages could not read wholly. A name with a control character is unsafe. TooLong:
  // the name is longer than kMaxLanguageNameBytes on disk.
  enum class NameCheck { Ok, Unsafe, Taken, Unreadable, TooLong };
  NameCheck CheckName(std::string_view name, const Language* self = nullptr) const;
  // The file of langs/ from which LoadLanguages read lang, when it could not read it wholly; empty otherwise.
  std::filesystem::path DamagedFileOf(const Language& lang) const;
  // The file of langs/ that a language of this name would have, when it exists and could not be read wholly
  // (its language may have lost its name); empty otherwise.
  std::filesystem::path DamagedFileNamed(std::string_view name) const;
  int IndexOf(const Language* lang) const;
  [[nodiscard]] bool WriteLanguageFile(const Language& lang) const;

  // Every table, language file and pair configuration is replaced through ReplaceFile and erased through
  // EraseFile, the program and nalo-tool alike, so that Keeper, when set, keeps what they held.
  FileKeeper* Keeper = nullptr;
  [[nodiscard]] bool ReplaceFile(const std::filesystem::path& path, const StreamWriter& writer) const;
  // Keeper takes the file over; without one it is deleted. True when no file is left at path, also when there
  // was none.
  [[nodiscard]] bool EraseFile(const std::filesystem::path& path) const;

  std::size_t Count() const { return languages_.size(); }
  // Every language in LanguageNameLess order; languages of equal names keep their registry order.
  std::vector<Language*> LanguagesByName() const;
  Language& At(std::size_t i) { return *languages_[i]; }
  const Language& At(std::size_t i) const { return *languages_[i]; }

  // The current pair; either both are set or the program acts as if there were no pair.
  Language* Language1 = nullptr;
  Language* Language2 = nullptr;
  [[nodiscard]] bool HasPair() const { return Language1 != nullptr && Language2 != nullptr; }
  // How the texts of side 1 or 2 of the current pair are held; single bytes for a side without a language.
  [[nodiscard]] TextForm FormOfSide(int side) const {
    const Language* language = side == 1 ? Language1 : Language2;
    return language ? language->Form() : TextForm::SingleByte;
  }
  void ClearPair() { Language1 = Language2 = nullptr; }
  // Called when reading a table chose the pair (the pair workspace then loads the pair's configuration).
  std::function<void()> PairChosenByTable;

 private:
  // A file of the folder in langs/ whose NameFoldKey is fileNameKey; empty when none.
  std::filesystem::path LangsFileNamed(const std::string& fileNameKey) const;

  std::filesystem::path programFolder_;
  std::vector<std::unique_ptr<Language>> languages_;
  struct DamagedFile {
    const Language* Lang;
    std::filesystem::path File;
  };
  std::vector<DamagedFile> damaged_;
};

}  // namespace nalo
