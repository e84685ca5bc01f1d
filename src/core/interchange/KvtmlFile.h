#pragma once
// KVTML, the XML vocabulary files of several trainers. Version 2: identifiers (the languages, each with a name
// and a locale) and entries of translations, one per identifier, each a text with an optional comment and
// whatever else the trainers keep (conjugations, pronunciation, examples, images, ...). Version 1: entries
// <e> of an original <o> and translations <t>, the comment and the rest as attributes.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/interchange/OtherProgramTable.h"

namespace nalo {

// Reads the languages as columns (translations, then comments) and at most rowLimit entries as rows into
// result.Table, from the document in UTF-8 (its declared encoding is not looked at). A translation's text
// holds its lines separated by "; ", as the trainers show several meanings in one field. What else the file
// keeps is counted in the table's left-out counts. Entities are never expanded beyond XML's own five and
// character references; a document type is skipped. False with result's error set on malformed XML, a file
// of another kind or no languages.
[[nodiscard]] bool ReadKvtml(std::string_view text, std::size_t rowLimit, OtherProgramReadResult& result);

// The KVTML 2 document of a table laid out as ReadKvtml reads one: of its columns the first half holds the
// translations of the identifiers that ColumnNames name, the second half their comments. Each entry has one
// translation per language that has lines, the lines joined by "; ".
std::string KvtmlText(const OtherProgramTable& table);

}  // namespace nalo
