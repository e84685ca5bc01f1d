// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Languages: the alphabet, font and comparison rules of one language, and its file format.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/interface/TextId.h"
#include "core/io/ByteStream.h"
#include "core/text/TextRules.h"

namespace nalo {

// Windows-1252 bytes of the alphabet that a new language starts with (125 characters).
inline constexpr std::string_view kDefaultAlphabet =
    "_0123456789@Aa\xC0\xE0\xC1\xE1\xC2\xE2\xC3\xE3\xC4\xE4\xC5\xE5\xC6\xE6"
    "BbCc\xC7\xE7"
    "DdEe\xC8\xE8\xC9\xE9"
    "\xCA\xEA\xCB\xEB"
    "FfGgHhIi\xCC\xEC\xCD\xED\xCE\xEE\xCF\xEFJjKkLlMmNn\xD1\xF1Oo\xD2\xF2\xD3\xF3\xD4\xF4\xD5\xF5"
    "\xD6\xF6\x8C\x9CPpQqRrSs\xDF\x8A\x9ATtUu\xD9\xF9\xDA\xFA\xDB\xFB\xDC\xFCVvWwXxYy\xDD\xFD\x9F\xFFZz";

// In answers, each equivalent counts as the key word.
struct EqualWordsGroup {
  std::string KeyWord;
  TextList Equivalents;
  bool operator==(const EqualWordsGroup&) const = default;
};

// A character set by its platform name and number.
struct CharsetItem {
  const char* Name;
  std::uint8_t Number;
};
// The 19 font character sets and Unicode, in the order of their stored codes (Unicode is code 19).
std::span<const CharsetItem> CharsetItems();

// The stored code (0 to 19) of a character set, and back; unknown values mean the default set (1).
std::uint8_t CharsetToCode(std::uint8_t charset);
std::uint8_t CodeToCharset(std::uint8_t code);
// Whether a language may have this character-set number: one of CharsetItems.
[[nodiscard]] bool IsKnownCharset(int charset);

// A character set that a language can be given, with the interface text that names it for a person.
struct CharsetChoice {
  std::uint8_t Number;
  TextId Name;
};
// The character sets offered for a choice: Unicode first, then the code pages. The East Asian sets, which
// can't work as single-byte code pages, and Symbol, Mac and OEM are no longer offered; a language that has one
// keeps it, reads its texts as Windows-1252, and may be converted to Unicode.
std::span<const CharsetChoice> ChoosableCharsets();
// The interface text that names a character set: that of its choice, or for a set no longer offered the one
// that says it is read as Windows-1252.
TextId CharsetName(std::uint8_t charset);

// The font sizes a language may have, in points.
inline constexpr int kMinFontSize = 6;
inline constexpr int kMaxFontSize = 48;

class Language {
 public:
  // A language with the defaults of the language file: the default character set (Windows-1252) and its
  // alphabet. A language that the user creates is a NewUnicodeLanguage.
  Language() = default;

  std::string Alphabet{kDefaultAlphabet};
  std::string Name;
  TextList OmitExpressions;
  bool Changed = false;  // set by the language editor, cleared when written; not stored
  int FontSize = 10;
  std::string FontName = "Arial";
  std::uint8_t Charset = 1;
  std::vector<EqualWordsGroup> EqualWords;
  TextList EqualChars;
  // A BCP 47 tag ("ja", "zh-Hans", "pt-BR"), empty for none: it chooses the collation of a Unicode language,
  // the special cases of its case (the Turkish i) and the voice that speaks it.
  std::string Locale;

  // The rules of the language's texts, from its Charset and Locale.
  const TextRules& Rules() const;
  TextForm Form() const { return Rules().Form(); }
  [[nodiscard]] bool IsUnicode() const { return Charset == kUnicodeCharset; }

  // The language file format. ReadLanguage throws StreamError on damaged data, keeping what it read.
  [[nodiscard]] bool ReadLanguage(ByteReader& in);
  [[nodiscard]] bool WriteLanguage(ByteSink& out) const;

  std::string LowerName() const;
  // The file name of the language file: Name with its extension changed to ".dat".
  std::filesystem::path FileName() const;

  // Its alphabet, omit expressions, equal words and equal chars become UTF-8 in NFC, and its character set
  // Unicode. A Unicode language stays as it is.
  void ConvertToUnicode();

  std::string MarkOmitExpressions(std::string_view text) const;
  std::string CanonicalizeExpression(std::string_view text) const;
  TextList EqualWordsToLines() const;
  void EqualWordsFromLines(const TextList& lines);
  void ClearEqualWords() { EqualWords.clear(); }

 private:
  mutable std::shared_ptr<const TextRules> rules_;  // made for rulesCharset_ and rulesLocale_
  mutable std::uint8_t rulesCharset_ = 0;
  mutable std::string rulesLocale_;
};

// A language as the user creates it: Unicode, with the default alphabet in UTF-8.
Language NewUnicodeLanguage();

// All defined languages in registry order, owning them, and the current pair (two languages of the
// registry, or none).

}  // namespace nalo
