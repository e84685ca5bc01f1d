#pragma once
// KVTML 2.0, the XML vocabulary files of several trainers: identifiers (the languages, each with a name and a
// locale) and entries of translations, one per identifier, each a text with an optional comment.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/interchange/ForeignTable.h"

namespace nalo {

// Reads the identifiers as columns (translations, then comments) and at most rowLimit entries as rows into
// result.Table. Entities are never expanded beyond XML's own five and character references; a document type
// is skipped. False with result's error set on malformed XML, a file of another kind or no identifiers.
[[nodiscard]] bool ReadKvtml(std::string_view bytes, std::size_t rowLimit, ForeignReadResult& result);

// The document of a table laid out as ReadKvtml reads one: of its columns the first half holds the
// translations of the identifiers that ColumnNames name (one element per line), the second half their comments.
std::string KvtmlText(const ForeignTable& table);

}  // namespace nalo
