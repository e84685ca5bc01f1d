// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/LanguageEdits.h"
#include "core/data/LanguageRegistry.h"

#include "core/data/PairFolders.h"
#include "core/io/ByteStream.h"
#include "core/text/AnsiText.h"

namespace nalo {
namespace fs = std::filesystem;

// The extension is dropped because Language::FileName replaces it with ".dat": a name kept as
// "Latin.new" would lose its ending in the file name and share "Latin.dat" with "Latin".
std::string NewLanguageName(std::string_view typed) {
  return ChangeFileExt(SafeFileName(typed), "");
}

// An empty result means that the name is accepted. Each enumerator has its own case; the return
// after the switch covers a value outside them.
std::optional<TextId> RefusedLanguageNameText(LanguageRegistry::NameCheck check) {
  switch (check) {
    case LanguageRegistry::NameCheck::Ok: return std::nullopt;
    case LanguageRegistry::NameCheck::Unsafe: return TextId::RefusedLanguageNameUnsafe;
    case LanguageRegistry::NameCheck::Taken: return TextId::RefusedLanguageNameTaken;
    case LanguageRegistry::NameCheck::Unreadable: return TextId::RefusedLanguageFileUnreadable;
    case LanguageRegistry::NameCheck::TooLong: return TextId::RefusedNameTooLong;
  }
  return std::nullopt;
}

namespace {

// A language's content in its file format, taken from memory, so edits not yet written count. A
// null language gives an empty string.
std::string LanguageBytes(const Language* lang) {
  StringSink bytes;
  if (lang && !lang->WriteLanguage(bytes)) bytes.Bytes.clear();
  return bytes.Bytes;
}

}  // namespace

// Keeps names and bytes instead of pointers, so the snapshot does not depend on the Language
// objects surviving the edits. Without a pair all four strings are empty.
PairBeforeEditing::PairBeforeEditing(const LanguageRegistry& reg)
    : name1_(reg.HasPair() ? reg.Language1->LowerName() : std::string()),
      name2_(reg.HasPair() ? reg.Language2->LowerName() : std::string()),
      bytes1_(LanguageBytes(reg.HasPair() ? reg.Language1 : nullptr)),
      bytes2_(LanguageBytes(reg.HasPair() ? reg.Language2 : nullptr)) {}

bool PairBeforeEditing::Unchanged(const LanguageRegistry& reg) const {
  // With no pair now, nothing has changed only if there was none before, which an empty first name
  // stands for.
  if (!reg.HasPair()) return name1_.empty();
  // The bytes reveal an edit under an unchanged name, and also a name that differs only in letter
  // case, which the lower-case comparison lets pass.
  return reg.Language1->LowerName() == name1_ && reg.Language2->LowerName() == name2_ &&
         LanguageBytes(reg.Language1) == bytes1_ && LanguageBytes(reg.Language2) == bytes2_;
}

void PairBeforeEditing::Restore(LanguageRegistry& reg) const {
  // Cleared first so that the result is both languages or none: if either was renamed or removed,
  // its old name is not found and no pair remains.
  reg.ClearPair();
  const int i1 = reg.FindLanguage(name1_);
  const int i2 = reg.FindLanguage(name2_);
  if (name1_.empty() || i1 < 0 || i2 < 0) return;
  reg.Language1 = &reg.At(static_cast<std::size_t>(i1));
  reg.Language2 = &reg.At(static_cast<std::size_t>(i2));
}

LanguageErasure EraseLanguage(LanguageRegistry& reg, Language& lang) {
  LanguageErasure result;
  // The files and folders go first, while lang is still in the registry and can be used to find
  // them.
  result.FilesDeleted = DeleteLanguageFiles(reg, lang);
  result.FoldersRemoved = RemoveLanguageFolders(reg, lang);
  // A language file that stays behind is not reported; the language is gone from the registry all the same.
  static_cast<void>(reg.EraseFile(reg.LanguageFilePath(lang)));
  // Unset first: the registry would otherwise drop the whole pair with the language.
  if (reg.Language1 == &lang) reg.Language1 = nullptr;
  // The partner stays selected, so erasing one language of the pair leaves the other in its place.
  if (reg.Language2 == &lang) reg.Language2 = nullptr;
  // By identity: two languages read from files may carry one name, and the object is what the caller means.
  const int index = reg.IndexOf(&lang);
  // A language that the registry doesn't hold has no index and is not removed from it. After the
  // removal lang must not be used, since the registry owns its languages.
  if (index >= 0) reg.RemoveLanguage(static_cast<std::size_t>(index));
  return result;
}

std::vector<fs::path> WriteChangedLanguages(LanguageRegistry& reg) {
  std::vector<fs::path> failed;
  for (std::size_t i = 0; i < reg.Count(); ++i) {
    Language& lang = reg.At(i);
    // A failed language keeps its Changed mark, so a later call tries it again, and the loop goes
    // on to the remaining languages.
    if (!lang.Changed) continue;
    if (reg.WriteLanguageFile(lang))
      lang.Changed = false;
    else
      failed.push_back(reg.LanguageFilePath(lang));
  }
  return failed;
}

}  // namespace nalo
