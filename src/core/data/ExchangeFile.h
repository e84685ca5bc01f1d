// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Exchange files (*.nalox): one table together with the complete definitions of its two languages, so that
// another installation can import it without knowing those languages. Also the decisions of an import that
// need no dialog: which languages exist, the new table's name and path, and fresh identifiers.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/Random.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"
#include "core/io/ByteStream.h"

namespace nalo {

inline constexpr std::string_view kExchangeMagic = "NALOXTABLE";
inline constexpr std::int32_t kExchangeVersion = 1;
inline constexpr std::string_view kExchangeExtension = ".nalox";
// After the table, when a language has a locale: this magic and the locales of language 1 and 2 (texts).
inline constexpr std::string_view kExchangeLocalesMagic = "NALOXLOCALE";

// Writes the exchange file of entries for the current pair: magic, version, the definitions of language 1
// and language 2 (their character sets among them, their locales after the table), and the table of the
// entries, unswapped. False without a pair or when it can't be written.
[[nodiscard]] bool WriteExchange(const LanguageRegistry& reg, const std::filesystem::path& path,
                                 const Entries& entries);
// The same for count entries that entryAt(i) hands over in order, without copying them.
[[nodiscard]] bool WriteExchange(const LanguageRegistry& reg, const std::filesystem::path& path, std::size_t count,
                                 const EntryAt& entryAt);
[[nodiscard]] bool WriteExchangeTo(ByteSink& out, const LanguageRegistry& reg, const Entries& entries);
// The name of a file chosen as an exchange file: its extension becomes ".nalox" (in any case it already has).
std::filesystem::path WithExchangeExtension(const std::filesystem::path& chosen);

// The state of one import, from reading the file to the end of the command.
class ExchangeImport {
 public:
  // The two language definitions of the file, not registered; empty after they were taken over or freed.
  std::unique_ptr<Language> ImportLanguage1;
  std::unique_ptr<Language> ImportLanguage2;
  Entries ImportEntries;
  std::filesystem::path ImportFileName;

  // Reads an exchange file. The embedded table is read against the file's own two languages (swapped when it
  // stores them in the other order); the registry, the current pair and the pair workspace are not touched.
  // Any failure answers false and leaves nothing read.
  [[nodiscard]] bool ReadExchange(const std::filesystem::path& path);
  [[nodiscard]] bool ReadExchangeFrom(ByteReader& in);
  void FreeImport();
  // The name that the import proposes for the new table: the file's name with the extension ".dat", spelt as
  // the file system spells it (UTF-8).
  std::string ProposedTableName() const;
  // A file was read and its contents wait to be imported; an import that took them over, or freed them, ends it.
  [[nodiscard]] bool Pending() const { return ImportLanguage1 && ImportLanguage2; }
};

// The two language names chosen for an import, made safe for use as folder names.
struct ImportNames {
  std::string Name1, Name2;
  int Index1 = -1, Index2 = -1;  // the registered languages of these names, -1 for a language still to create
};

enum class ImportNamesCheck {
  Ok,
  SameLanguage,  // both names stand for the same language
  // A new language of this name would share its language file with a registered language of another name
  // ("english.x" and "english" both write langs/english.dat).
  FileTaken1,
  FileTaken2,
};

// Makes both typed names safe (SafeFileName; a name made only of dots becomes underscores) and finds the
// registered languages of these names.
ImportNamesCheck PrepareImportNames(const LanguageRegistry& reg, std::string_view typed1, std::string_view typed2,
                                    ImportNames& names);

// Makes the chosen languages the current pair: a registered language is used as it is and the file's
// definition dropped; otherwise the file's definition, renamed, is appended to the registry and written as
// its language file (writeFailed1/2 tell which of these writes failed; the import goes on). Creates both pair
// folders.
void TakeImportLanguages(LanguageRegistry& reg, ExchangeImport& import, const ImportNames& names, bool& writeFailed1,
                         bool& writeFailed2);

enum class ImportTableResult { Created, NameExists, WriteFailed };

// Creates the imported table in the current pair: tablePath := PairFolder(language 1, language 2) + name.
// When the name is free, the imported entries, each with a fresh identifier, are written there as a new
// unswapped table and copied into view; otherwise nothing is written.
ImportTableResult CreateImportedTable(LanguageRegistry& reg, RandomSource& random, const Entries& imported,
                                      std::string_view name, std::filesystem::path& tablePath, Entries& view);

struct ImportOutcome {
  enum class Result { Created, NamesRefused, TableExists, LanguageNotWritten, TableNotWritten };
  Result Status = Result::Created;
  ImportNamesCheck NamesCheck = ImportNamesCheck::Ok;  // why the names were refused
  ImportNames Names;
  std::filesystem::path TablePath;
  // The file of a new language that couldn't be written (LanguageNotWritten).
  std::filesystem::path UnwrittenLanguageFile;
  Entries Created;  // the new table's entries, each with a fresh identifier
};

// The whole import of a read exchange file under the typed language and table names: the names are checked and
// made safe, and the table name is checked before anything is created, so a refused import leaves nothing
// behind; then the languages are taken over (the pair becomes current) and the table is written. A language or
// table that can't be written stops the import, and what it created is taken back: the new languages' files,
// folders and registry entries.
ImportOutcome ImportExchangeTable(LanguageRegistry& reg, RandomSource& random, ExchangeImport& import,
                                  std::string_view typed1, std::string_view typed2, std::string_view typedTable);

}  // namespace nalo
