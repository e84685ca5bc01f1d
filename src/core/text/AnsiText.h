// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers on 8-bit texts in the Windows-1252 code page: case, alphabet order and safe file names.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/TextRules.h"

namespace nalo {

// Lower case by the Windows-1252 rules: A-Z, À-Þ except ×, and Š Œ Ž Ÿ.
char LowerAnsiChar(char c);
std::string LowerAnsi(std::string_view text);
[[nodiscard]] bool SameTextNoCase(std::string_view a, std::string_view b);

// The order of an alphabet of a code page: a character ranks by its first position in it (1-based, exact
// bytes), 0 when absent. Build it once for a sort and compare many times.
class AlphabetOrder final : public TextOrder {
 public:
  explicit AlphabetOrder(std::string_view alphabet);
  // -1, 0 or 1: the first differing rank decides, else the shorter text is smaller.
  int Compare(std::string_view a, std::string_view b) const override;
  // The text mapped to its sort bytes: the key is as long as the text.
  void AppendSortKey(std::string_view text, std::string& key) const override;
  std::uint64_t SortKeyPrefix(std::string_view text, std::uint32_t& keyLength) const override;
  // A byte of the text is a byte of the key.
  std::size_t PrefixTextChars() const override { return 9; }

  // A text mapped byte for byte to the order of its characters' ranks, so that comparing two mapped texts as
  // plain bytes (std::string_view's order: the first differing byte, else the shorter) agrees with Compare.
  // A byte holds every rank: at most 256 characters can be present, and when all are, none ranks 0.
  unsigned char SortByte(char c) const { return sortByte_[static_cast<unsigned char>(c)]; }
  // Maps bytes [from, end) of text in place.
  void MapToSortBytes(std::string& text, std::size_t from) const;

 private:
  std::array<int, 256> rank_{};
  std::array<unsigned char, 256> sortByte_{};
};

int AlphabetCompare(std::string_view a, std::string_view b, std::string_view alphabet);

// Makes a typed name usable as a file or folder name: the characters " * / : < > ? \ | (and NUL, which no
// file system name can hold) become "_", blanks and control characters at both ends go, and an empty result
// becomes "_".
std::string SafeFileName(std::string_view text);

// text without the blanks and control characters (bytes up to 32) at both ends.
std::string TrimBlanksAndControls(std::string_view text);

// name with the part from its last dot on replaced by extension; appended when name has no dot.
std::string ChangeFileExt(std::string_view name, std::string_view extension);

// SafeFileName, and a result made only of dots becomes as many underscores: a name that can always stand as
// one folder or file name inside its parent folder.
std::string SafePathName(std::string_view text);

// True when text holds a control character (a byte below 32, or 127), which a name must not hold: it would
// break a message into lines or act on a terminal.
[[nodiscard]] bool HasControlChars(std::string_view text);

// True when name can stand as one folder or file name inside its parent folder: not empty, not made only of
// dots, and free of path separators and NUL.
[[nodiscard]] bool IsSafePathName(std::string_view name);

}  // namespace nalo
