// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The item text: one entry as short lines of text, as the clipboard and item text files carry it. It is UTF-8,
// as every text on the clipboard and every text file of the system: each side's texts converted from their
// language's encoding. An older item text is 8-bit text, its texts the stored bytes of their code pages.

#include <string>
#include <string_view>

#include "core/Random.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"

namespace nalo {

inline constexpr std::string_view kItemTextMagic = "NALOWTABLE";

// The lines of entry's item text (UTF-8), language 1 of the current pair first: magic, version "1", the two
// lower-case language names, the identifier, then four counted blocks (expressions 1, expressions 2,
// description 1, description 2).
TextList WriteItemText(const LanguageRegistry& reg, const Entry& entry);

// How the lines of an item text hold their texts: UTF-8, or the stored bytes of an older item text.
enum class ItemTextForm { Utf8, StoredBytes };
// The form of an item text as a file or the clipboard holds it: UTF-8 when it is valid UTF-8, else the older
// form (whose texts are read as they are by a code-page language, and as Windows-1252 by a Unicode one).
ItemTextForm ItemTextFormOf(std::string_view text);

// Fills entry from the lines of an item text. The entry gets a fresh identifier; a text whose names are
// those of the pair in the other order fills the sides exchanged. False for another kind of text, a newer
// version, a missing line or a count that isn't a decimal integer, and for a text that a side's language can't
// hold (rejected, when given, then receives its first character that can't be held, else stays); entry may
// then hold part of the blocks and is to be discarded.
[[nodiscard]] bool ReadItemText(const LanguageRegistry& reg, RandomSource& random, Entry& entry, const TextList& lines,
                                ItemTextForm form = ItemTextForm::Utf8, char32_t* rejected = nullptr);

// Splits a text into lines at CR LF, a lone CR or a lone LF; a NUL ends the text.
TextList SplitItemLines(std::string_view text);
// Each line followed by CR LF, the last one included.
std::string JoinItemLines(const TextList& lines);

}  // namespace nalo
