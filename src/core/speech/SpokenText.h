#pragma once
// What is said for an expression line: a spelling of its display form, never its pattern characters.

#include <string>
#include <string_view>

namespace nalo {

class Entry;

// The first spelling of the display form of line (a test or a show says the variant it shows instead).
std::string SpokenLine(std::string_view line);
// Every expression line of the side (1 or 2) of entry as SpokenLine, joined by "; ", which a voice says as a
// pause.
std::string SpokenLines(const Entry& entry, int side);

}  // namespace nalo
