// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/LanguageConversion.h"

#include <memory>

#include "core/data/FileKeeper.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/io/SafeFile.h"
#include "core/text/TextEncoding.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// Each of the lines in UTF-8 (NFC), from the code page of rules.
TextList ConvertedLines(const EntryLines& lines, const TextRules& rules) {
  // The result owns its strings, so the caller can set them on the same entry whose lines were
  // passed in as views.
  TextList converted;
  converted.reserve(lines.size());
  for (const std::string_view line : lines) converted.push_back(ComposedUtf8(rules.ToUtf8(line)));
  return converted;
}

}  // namespace

std::vector<fs::path> TablesToConvert(const LanguageRegistry& reg, const Language& lang) {
  std::vector<fs::path> tables;
  for (std::size_t i = 0; i < reg.Count(); ++i) {
    const Language& other = reg.At(i);
    // Compared by address, so another language that carries the same name is still treated as a
    // partner.
    if (&other == &lang) continue;
    for (const fs::path& folder : {PairFolder(reg, lang, other), PairFolder(reg, other, lang)})
      for (const fs::path& name : TableFilesIn(folder)) tables.push_back(folder / name);
  }
  return tables;
}

UnicodeConversion ConvertLanguageToUnicode(LanguageRegistry& reg, Language& lang, WriterLock& writers) {
  using Result = UnicodeConversion::Result;
  UnicodeConversion conversion;
  if (lang.IsUnicode()) {
    conversion.Status = Result::AlreadyUnicode;
    return conversion;
  }
  // The hold lasts until the function returns, on the early returns too, so the reading, the
  // writing and the renaming happen under one lock.
  const WriterLockHold hold(writers);
  if (!hold) {
    conversion.Status = Result::WritersBusy;
    return conversion;
  }
  // This reference belongs to lang's cached rules and stays good through the loops because lang
  // itself is assigned only at the very end.
  const TextRules& rules = lang.Rules();
  FileBatch batch;
  // Gathered by the same walk over partners and folders as the loops below; the list serves the
  // keeper and the final count.
  const std::vector<fs::path> tables = TablesToConvert(reg, lang);
  for (std::size_t i = 0; i < reg.Count(); ++i) {
    Language& other = reg.At(i);
    if (&other == &lang) continue;
    // The pair (lang, other) stands in for the current pair, so that lang's texts are read on side 1 whatever
    // order a table stores; the program's current pair stays as it is.
    LanguageRegistry pair{reg.ProgramFolder()};
    pair.Language1 = &lang;
    pair.Language2 = &other;
    for (const fs::path& folder : {PairFolder(reg, lang, other), PairFolder(reg, other, lang)}) {
      for (const fs::path& name : TableFilesIn(folder)) {
        const fs::path path = folder / name;
        Entries entries;
        const TableReadResult read = ReadTable(pair, path, entries);
        // Nothing has been committed yet, so giving up here leaves the tables before this one as
        // they were, although their new content is already in the batch.
        if (!read.ok) {
          conversion.Status = Result::TableNotRead;
          conversion.FailedFile = path;
          return conversion;
        }
        for (Entry& entry : entries) {
          entry.SetLines(EntryField::Expressions1, ConvertedLines(entry.Expressions1(), rules));
          entry.SetLines(EntryField::Description1, ConvertedLines(entry.Description1(), rules));
        }
        // read.swapped hands the writer the order that ReadTable found in this table.
        if (!batch.Add(path, [&](ByteSink& out) { return WriteTableTo(out, pair, entries, read.swapped); })) {
          conversion.Status = Result::NotWritten;
          conversion.FailedFile = path;
          return conversion;
        }
      }
    }
  }
  // The conversion works on a copy, so a failed write or commit leaves lang unchanged in memory,
  // in step with its file.
  Language converted = lang;
  converted.ConvertToUnicode();
  const fs::path languageFile = reg.LanguageFilePath(lang);
  if (!batch.Add(languageFile, [&converted](ByteSink& out) { return converted.WriteLanguage(out); })) {
    conversion.Status = Result::NotWritten;
    conversion.FailedFile = languageFile;
    return conversion;
  }
  // The keeper is optional. It is told after all new content has been prepared, so a conversion
  // that fails earlier keeps no needless versions, and before Commit, while the old files are
  // still in place.
  if (reg.Keeper) {
    for (const fs::path& table : tables) reg.Keeper->BeforeReplace(table);
    reg.Keeper->BeforeReplace(languageFile);
  }
  if (!batch.Commit()) {
    conversion.Status = Result::NotWritten;
    conversion.FailedFile = batch.FailedPath();
    return conversion;
  }
  // Assigning into the existing object keeps pointers to it valid, such as those of the registry's
  // current pair.
  lang = converted;
  conversion.TablesRewritten = tables.size();
  return conversion;
}

}  // namespace nalo
