#pragma once
// The item text: one entry as short lines of 8-bit text, as the clipboard and item text files carry it.

#include <string>
#include <string_view>

#include "core/Random.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"

namespace nalo {

inline constexpr std::string_view kItemTextMagic = "NALOWTABLE";

// The lines of entry's item text, language 1 of the current pair first: magic, version "1", the two
// lower-case language names, the identifier, then four counted blocks (expressions 1, expressions 2,
// description 1, description 2).
TextList WriteItemText(const LanguageRegistry& reg, const Entry& entry);

// Fills entry from the lines of an item text. The entry gets a fresh identifier; a text whose names are
// those of the pair in the other order fills the sides exchanged. False for another kind of text, a newer
// version, a missing line or a count that isn't a decimal integer; entry may then hold part of the blocks
// and is to be discarded.
[[nodiscard]] bool ReadItemText(const LanguageRegistry& reg, RandomSource& random, Entry& entry, const TextList& lines);

// Splits a text into lines at CR LF, a lone CR or a lone LF; a NUL ends the text.
TextList SplitItemLines(std::string_view text);
// Each line followed by CR LF, the last one included.
std::string JoinItemLines(const TextList& lines);

}  // namespace nalo
