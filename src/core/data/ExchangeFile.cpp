// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/ExchangeFile.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"

#include "core/data/PairFolders.h"
#include "core/io/SafeFile.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// A language taken from the file under its new name, or the registered language of that name.
Language& TakeLanguage(LanguageRegistry& reg, std::unique_ptr<Language>& imported, const std::string& name, int index,
                       bool& writeFailed) {
  // Cleared first, so a registered language, which writes no file, never counts as a failed write.
  writeFailed = false;
  if (index >= 0) {
    imported.reset();
    return reg.At(static_cast<std::size_t>(index));
  }
  Language& lang = reg.NewLanguage();
  // The assignment also copies the file's own Name and Changed, so both are set afterwards. Name
  // has to be final before WriteLanguageFile, because the language's file name is derived from it.
  if (imported) lang = *imported;
  imported.reset();
  lang.Name = name;
  lang.Changed = false;
  writeFailed = !reg.WriteLanguageFile(lang);
  return lang;
}

}  // namespace

namespace {

// The definition of a language as an exchange file holds it: without its locale, which a version-5 language
// would put between the two definitions, where a reader of the first version reads the second one. The locales
// follow the table, where such a reader stops.
bool WriteExchangeLanguage(ByteSink& out, const Language& lang) {
  if (lang.Locale.empty()) return lang.WriteLanguage(out);
  Language withoutLocale = lang;
  withoutLocale.Locale.clear();
  return withoutLocale.WriteLanguage(out);
}

bool WriteExchangeTo(ByteSink& out, const LanguageRegistry& reg, std::size_t count, const EntryAt& entryAt) {
  if (!reg.HasPair()) return false;
  WriteFixedText(out, kExchangeMagic);
  WriteVarInt(out, kExchangeVersion);
  if (!WriteExchangeLanguage(out, *reg.Language1) || !WriteExchangeLanguage(out, *reg.Language2)) return false;
  if (!WriteTableTo(out, reg, count, entryAt, false)) return false;
  if (reg.Language1->Locale.empty() && reg.Language2->Locale.empty()) return true;
  WriteFixedText(out, kExchangeLocalesMagic);
  WriteText(out, reg.Language1->Locale);
  WriteText(out, reg.Language2->Locale);
  return true;
}

// The locales after the table, when the file has them; anything else there is ignored, as it was before.
void ReadExchangeLocales(ByteReader& in, Language& language1, Language& language2) {
  try {
    if (in.Remaining() < kExchangeLocalesMagic.size() ||
        ReadFixedText(in, kExchangeLocalesMagic.size()) != kExchangeLocalesMagic)
      return;
    const std::string locale1 = ReadText(in);
    const std::string locale2 = ReadText(in);
    language1.Locale = CanonicalLocale(locale1).value_or(std::string());
    language2.Locale = CanonicalLocale(locale2).value_or(std::string());
  } catch (const StreamError&) {
    // A damaged end costs the locales, not the table.
  }
}

// The returned function keeps a reference to entries, so it must not outlive them. Both callers
// use it up within their own call.
EntryAt EntryOf(const Entries& entries) {
  return [&entries](std::size_t i) -> const Entry& { return entries[i]; };
}

}  // namespace

bool WriteExchangeTo(ByteSink& out, const LanguageRegistry& reg, const Entries& entries) {
  return WriteExchangeTo(out, reg, entries.size(), EntryOf(entries));
}

bool WriteExchange(const LanguageRegistry& reg, const fs::path& path, const Entries& entries) {
  return WriteExchange(reg, path, entries.size(), EntryOf(entries));
}

bool WriteExchange(const LanguageRegistry& reg, const fs::path& path, std::size_t count, const EntryAt& entryAt) {
  // Tested before the file is touched, so a call without a pair never reaches the path.
  if (!reg.HasPair()) return false;
  return WriteFileWith(path, [&](ByteSink& out) { return WriteExchangeTo(out, reg, count, entryAt); });
}

fs::path WithExchangeExtension(const fs::path& chosen) {
  // "list.NALOX" is kept as typed, while "list.txt" becomes "list.nalox".
  if (SameTextNoCase(chosen.extension().string(), kExchangeExtension)) return chosen;
  fs::path named = chosen;
  return named.replace_extension(kExchangeExtension);
}

std::string ExchangeImport::ProposedTableName() const {
  return ChangeFileExt(ImportFileName.filename().string(), ".dat");
}

bool ExchangeImport::ReadExchangeFrom(ByteReader& in) {
  FreeImport();
  try {
    if (ReadFixedText(in, kExchangeMagic.size()) != kExchangeMagic) return false;
    if (ReadVarInt(in) > kExchangeVersion) return false;
    auto language1 = std::make_unique<Language>();
    auto language2 = std::make_unique<Language>();
    if (!language1->ReadLanguage(in) || !language2->ReadLanguage(in)) return false;
    // The file's two languages stand in for the pair of a registry of their own, so the table is read
    // against them and the program's registry and pair stay as they are.
    LanguageRegistry standIn{fs::path()};
    standIn.Language1 = language1.get();
    standIn.Language2 = language2.get();
    Entries entries;
    if (!ReadTableFrom(in, standIn, entries).ok) return false;
    ReadExchangeLocales(in, *language1, *language2);
    ImportLanguage1 = std::move(language1);
    ImportLanguage2 = std::move(language2);
    ImportEntries = std::move(entries);
    return true;
  } catch (const StreamError&) {
    return false;
  }
}

bool ExchangeImport::ReadExchange(const fs::path& path) {
  FreeImport();
  if (!ReadFileWith(path, [this](ByteReader& in) { return ReadExchangeFrom(in); })) {
    FreeImport();
    return false;
  }
  // Set only after success; an import read through ReadExchangeFrom alone has no file name.
  ImportFileName = path;
  return true;
}

void ExchangeImport::FreeImport() {
  ImportLanguage1.reset();
  ImportLanguage2.reset();
  ImportEntries.clear();
  ImportFileName.clear();
}

ImportNamesCheck PrepareImportNames(const LanguageRegistry& reg, std::string_view typed1, std::string_view typed2,
                                    ImportNames& names) {
  names.Name1 = SafePathName(typed1);
  names.Name2 = SafePathName(typed2);
  if (SameNameNoCase(names.Name1, names.Name2)) return ImportNamesCheck::SameLanguage;
  names.Index1 = reg.FindLanguage(LowerNameText(names.Name1));
  names.Index2 = reg.FindLanguage(LowerNameText(names.Name2));
  // A new language must not take over the language file of another one, nor of the other new one.
  if (names.Index1 < 0 && reg.CheckName(names.Name1) != LanguageRegistry::NameCheck::Ok)
    return ImportNamesCheck::FileTaken1;
  if (names.Index2 < 0 && reg.CheckName(names.Name2) != LanguageRegistry::NameCheck::Ok)
    return ImportNamesCheck::FileTaken2;
  if (names.Index1 < 0 && names.Index2 < 0 &&
      SameNameNoCase(ChangeFileExt(names.Name1, ".dat"), ChangeFileExt(names.Name2, ".dat")))
    return ImportNamesCheck::FileTaken2;
  return ImportNamesCheck::Ok;
}

void TakeImportLanguages(LanguageRegistry& reg, ExchangeImport& import, const ImportNames& names, bool& writeFailed1,
                         bool& writeFailed2) {
  // The first reference is still used after the second call may have added a language, so this
  // relies on the registry keeping its languages at fixed addresses.
  Language& language1 = TakeLanguage(reg, import.ImportLanguage1, names.Name1, names.Index1, writeFailed1);
  Language& language2 = TakeLanguage(reg, import.ImportLanguage2, names.Name2, names.Index2, writeFailed2);
  reg.Language1 = &language1;
  reg.Language2 = &language2;
  // A folder that can't be made shows when the imported table is written, which reports it.
  static_cast<void>(EnsurePairFolders(reg, language1, language2));
}

ImportTableResult CreateImportedTable(LanguageRegistry& reg, RandomSource& random, const Entries& imported,
                                      std::string_view name, fs::path& tablePath, Entries& view) {
  // Cleared before imported is read, so view and imported must be different objects.
  view.clear();
  if (!reg.HasPair()) return ImportTableResult::WriteFailed;
  tablePath = PairFolder(reg, *reg.Language1, *reg.Language2) / AnsiToPath(name);
  if (TableNameTaken(reg, *reg.Language1, *reg.Language2, name)) return ImportTableResult::NameExists;
  view.reserve(imported.size());
  for (const Entry& entry : imported) {
    // The copy alone is changed; the imported entries keep their identifiers. The old path and the
    // modified mark belong to the source, not to the new table.
    Entry& copy = view.emplace_back(entry);
    copy.NewEntryID(random);
    copy.FilePath.clear();
    copy.Modified = false;
  }
  static_cast<void>(EnsurePairFolders(reg, *reg.Language1, *reg.Language2));  // WriteTable reports a missing folder
  return WriteTable(reg, tablePath, view, false) ? ImportTableResult::Created : ImportTableResult::WriteFailed;
}

namespace {

// Takes back the languages that an import created: their folders, the files that were written, and their
// places in the registry (which clears the pair).
void UndoImportLanguages(LanguageRegistry& reg, const ImportNames& names, bool writeFailed1, bool writeFailed2) {
  // The pointers are collected up front because removing a language clears the pair. A language
  // that was registered before the import gets null here and is left alone.
  const std::pair<Language*, bool> created[] = {{names.Index1 < 0 ? reg.Language1 : nullptr, !writeFailed1},
                                                {names.Index2 < 0 ? reg.Language2 : nullptr, !writeFailed2}};
  for (const auto& [lang, written] : created) {
    if (!lang) continue;
    // Undoing is done as far as it goes: what stays behind is empty folders, which harm nothing.
    static_cast<void>(RemoveLanguageFolders(reg, *lang));
    std::error_code ec;
    if (written) fs::remove(reg.LanguageFilePath(*lang), ec);
  }
  // Removal comes last, since the folders and files above are found through the language object.
  // The index is looked up anew each time because a removal shifts the later ones: of two new
  // languages at 5 and 6, the second is at 5 once the first is gone.
  for (const auto& entry : created)
    if (entry.first) reg.RemoveLanguage(static_cast<std::size_t>(reg.IndexOf(entry.first)));
}

}  // namespace

ImportOutcome ImportExchangeTable(LanguageRegistry& reg, RandomSource& random, ExchangeImport& import,
                                  std::string_view typed1, std::string_view typed2, std::string_view typedTable) {
  using Result = ImportOutcome::Result;
  ImportOutcome outcome;
  outcome.NamesCheck = PrepareImportNames(reg, typed1, typed2, outcome.Names);
  // This return and the one for a taken table name leave the import unfreed, so it is still
  // pending and can be tried again with other names.
  if (outcome.NamesCheck != ImportNamesCheck::Ok) {
    outcome.Status = Result::NamesRefused;
    return outcome;
  }
  const ImportNames& names = outcome.Names;
  // Unregistered languages that carry only a name are enough to work out the table's path, so a
  // taken table name is found before the registry or the disk changes.
  Language newLanguage1, newLanguage2;
  newLanguage1.Name = names.Name1;
  newLanguage2.Name = names.Name2;
  const Language& a = names.Index1 >= 0 ? reg.At(static_cast<std::size_t>(names.Index1)) : newLanguage1;
  const Language& b = names.Index2 >= 0 ? reg.At(static_cast<std::size_t>(names.Index2)) : newLanguage2;
  const NewTableFile table = NewTableFileOf(reg, a, b, typedTable);
  outcome.TablePath = table.Path;
  if (table.Taken) {
    outcome.Status = Result::TableExists;
    return outcome;
  }

  bool writeFailed1 = false, writeFailed2 = false;
  TakeImportLanguages(reg, import, names, writeFailed1, writeFailed2);
  if (writeFailed1 || writeFailed2) {
    // When both writes failed, only the first language's file is reported.
    outcome.UnwrittenLanguageFile = reg.LanguageFilePath(writeFailed1 ? *reg.Language1 : *reg.Language2);
    outcome.Status = Result::LanguageNotWritten;
  } else {
    // The checked file name is passed on, not the typed one. The function tests the name again and
    // sets TablePath from the pair that is now current.
    const ImportTableResult created =
        CreateImportedTable(reg, random, import.ImportEntries, table.FileName, outcome.TablePath, outcome.Created);
    switch (created) {
      case ImportTableResult::Created: break;
      case ImportTableResult::NameExists: outcome.Status = Result::TableExists; break;
      case ImportTableResult::WriteFailed: outcome.Status = Result::TableNotWritten; break;
    }
  }
  // Must run while the pair is still the one TakeImportLanguages set, because the undo reads the
  // new languages from it.
  if (outcome.Status != Result::Created) UndoImportLanguages(reg, names, writeFailed1, writeFailed2);
  import.FreeImport();
  return outcome;
}

}  // namespace nalo
