#include "core/data/LanguageEdits.h"
#include "core/data/LanguageRegistry.h"

#include "core/data/PairFolders.h"
#include "core/text/AnsiText.h"

namespace nalo {
namespace fs = std::filesystem;

std::string NewLanguageName(std::string_view typed) {
  return ChangeFileExt(SafeFileName(typed), "");
}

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

LanguageErasure EraseLanguage(LanguageRegistry& reg, Language& lang) {
  LanguageErasure result;
  result.FilesDeleted = DeleteLanguageFiles(reg, lang);
  result.FoldersRemoved = RemoveLanguageFolders(reg, lang);
  // A language file that stays behind is not reported; the language is gone from the registry all the same.
  static_cast<void>(reg.EraseFile(reg.LanguageFilePath(lang)));
  // Unset first: the registry would otherwise drop the whole pair with the language.
  if (reg.Language1 == &lang) reg.Language1 = nullptr;
  if (reg.Language2 == &lang) reg.Language2 = nullptr;
  // By identity: two languages read from files may carry one name, and the object is what the caller means.
  const int index = reg.IndexOf(&lang);
  if (index >= 0) reg.RemoveLanguage(static_cast<std::size_t>(index));
  return result;
}

std::vector<fs::path> WriteChangedLanguages(LanguageRegistry& reg) {
  std::vector<fs::path> failed;
  for (std::size_t i = 0; i < reg.Count(); ++i) {
    Language& lang = reg.At(i);
    if (!lang.Changed) continue;
    if (reg.WriteLanguageFile(lang))
      lang.Changed = false;
    else
      failed.push_back(reg.LanguageFilePath(lang));
  }
  return failed;
}

}  // namespace nalo
