// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the language editor does to the registry and the files: naming a new language, erasing a language with
// the data of its pairs, and writing the languages that were changed.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/LanguageRegistry.h"
#include "core/interface/TextId.h"

namespace nalo {

// The name that a typed text gives a new language: made safe as a file name, then without its extension (the
// part from the last dot on). The result may still be refused by LanguageRegistry::CheckName.
std::string NewLanguageName(std::string_view typed);
// The interface text that tells why a new language can't have a name (LanguageRegistry::CheckName); none for Ok.
std::optional<TextId> RefusedLanguageNameText(LanguageRegistry::NameCheck check);

// Which steps of erasing a language failed; the erasing goes on after each.
struct LanguageErasure {
  bool FilesDeleted = true;    // the tables, configuration files and last wrong answers of its pairs are gone
  bool FoldersRemoved = true;  // its pair folders and its own folder below data/
};

// Erases the data of every pair of lang and its language file (LanguageRegistry::EraseFile: the registry's
// keeper takes them over), removes its folders, unsets it where it is language 1 or language 2 of the pair (the
// other stays), and removes it from the registry, which frees it. A language file that stays isn't reported.
LanguageErasure EraseLanguage(LanguageRegistry& reg, Language& lang);

// The current pair as it stood before the language editor opened, to tell afterwards whether a view of that pair
// can stay open: the editor may change or erase its languages, and a cancelled editor reads every language again.
class PairBeforeEditing {
 public:
  explicit PairBeforeEditing(const LanguageRegistry& reg);
  // Whether the registry's pair is that pair still, with both languages as they would have been written.
  [[nodiscard]] bool Unchanged(const LanguageRegistry& reg) const;
  // After the languages were read again: makes that pair current again when both languages are still there.
  void Restore(LanguageRegistry& reg) const;

 private:
  std::string name1_;
  std::string name2_;
  std::string bytes1_;
  std::string bytes2_;
};

// Writes every language marked changed and unmarks it; a language that could not be written stays marked, and
// the path of its file is answered, in registry order.
std::vector<std::filesystem::path> WriteChangedLanguages(LanguageRegistry& reg);

}  // namespace nalo
