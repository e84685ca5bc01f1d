// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// KVTML, the XML vocabulary files of several trainers. Version 2: identifiers (the languages, each with a name
// and a locale) and entries of translations, one per identifier, each a text with an optional comment and
// whatever else the trainers keep (conjugations, pronunciation, examples, images, ...). Version 1: entries
// <e> of an original <o> and translations <t>, the comment and the rest as attributes.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/interchange/OtherProgramTable.h"
#include "core/io/ByteStream.h"

namespace nalo {

// Text handed over a piece at a time, from its start each time it is asked for: each piece goes to piece
// until piece answers false. False when the text can't be read.
using TextPieces = std::function<bool(const std::function<bool(std::string_view piece)>& piece)>;
// A row of a file as a reader hands it over, with its number; answers false to stop the reading.
using OtherProgramRowTaker = std::function<bool(OtherProgramRow& row, std::size_t number)>;

// Reads the languages as columns (translations, then comments) into result.Table and hands at most rowLimit
// entries to take as rows, from the document in UTF-8 (its declared encoding is not looked at). The text is
// read twice: first whole, for the languages and what the file keeps beside the entries, and for being
// well-formed; then for the entries, so that a file of any size is read in the memory of one entry. A
// translation's text holds its lines separated by "; ", as the trainers show several meanings in one field.
// What else the file keeps is counted in the table's left-out counts. Entities are never expanded beyond XML's
// own five and character references; a document type is skipped. False with result's error set on malformed
// XML, a file of another kind or no languages.
[[nodiscard]] bool ReadKvtmlRows(const TextPieces& text, std::size_t rowLimit, OtherProgramReadResult& result,
                                 const OtherProgramRowTaker& take);

// Writes a KVTML 2 document as its entries come: the identifiers named so (and with these locales, where
// given), then an entry for each row whose first columns hold the translations of the identifiers and whose
// next columns their comments. Each entry has one translation per language that has lines, the lines joined
// by "; ".
class KvtmlWriter {
 public:
  KvtmlWriter(ByteSink& out, const std::vector<std::string>& names, const std::vector<std::string>& locales);
  void Add(const OtherProgramRow& row);
  // Closes the document.
  void Finish();

 private:
  ByteSink& out_;
  std::size_t languages_;
  std::size_t entries_ = 0;
};

// The KVTML 2 document of a table laid out as ReadKvtmlRows reads one: of its columns the first half holds the
// translations of the identifiers that ColumnNames name, the second half their comments.
std::string KvtmlText(const OtherProgramTable& table);

}  // namespace nalo
