// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What is said for an expression line: a spelling of its display form, never its pattern characters.

#include <string>
#include <string_view>

#include "core/text/TextRules.h"

namespace nalo {

class Entry;
struct EntryListRow;

// The first spelling of the display form of line, stored in form (a test or a show says the variant it shows
// instead).
std::string SpokenLine(std::string_view line, TextForm form = TextForm::SingleByte);
// Every expression line of the side (1 or 2) of entry as SpokenLine, joined by "; ", which a voice says as a
// pause.
std::string SpokenLines(const Entry& entry, int side, TextForm form = TextForm::SingleByte);
// What a row of the entry list says for side, as its cell shows it: in the column of the language the list is
// sorted by (sortColumn, a SortColumn) the row's own expression, elsewhere every expression of the side.
std::string SpokenRow(const EntryListRow& row, int sortColumn, int side, TextForm form = TextForm::SingleByte);

}  // namespace nalo
