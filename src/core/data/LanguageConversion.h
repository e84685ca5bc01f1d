// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Converting a language of a code page to Unicode: its own texts, and the texts of its side in every table of
// every one of its pairs, become UTF-8 in NFC. Every character of a code page has its place in Unicode, so
// nothing is lost. Its entry lists hold identifiers only and stay as they are.

#include <cstddef>
#include <filesystem>
#include <vector>

#include "core/WriterLock.h"
#include "core/data/LanguageRegistry.h"

namespace nalo {

// The tables that converting lang rewrites: those of the folders of every pair of lang, both orders, in
// registry order of the other language. Creates no folder.
std::vector<std::filesystem::path> TablesToConvert(const LanguageRegistry& reg, const Language& lang);

struct UnicodeConversion {
  enum class Result {
    Converted,
    AlreadyUnicode,  // nothing to do
    WritersBusy,     // another writer kept the program folder for longer than a writer waits
    TableNotRead,    // FailedFile can't be read wholly (damaged, or no table of the pair)
    NotWritten,      // FailedFile (a table or the language file) could not be written or replaced
  };
  Result Status = Result::Converted;
  std::filesystem::path FailedFile;
  std::size_t TablesRewritten = 0;
};

// Converts lang and every table of TablesToConvert, holding the writers' lock throughout. Every table is read
// and converted, and its new content and that of the language file are written to temporary files; only when
// all of them were written are they renamed over the files, and a rename that fails puts the files renamed
// before it back. On any failure every file stays as it was, and so does lang; on success lang in the
// registry is the converted language. The registry's keeper sees every file before it is replaced.
UnicodeConversion ConvertLanguageToUnicode(LanguageRegistry& reg, Language& lang, WriterLock& writers);

}  // namespace nalo
