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

#include "core/io/ByteStream.h"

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

// A font character set by its platform name and number.
struct CharsetItem {
  const char* Name;
  std::uint8_t Number;
};
// The 19 character sets in the order of their stored codes.
std::span<const CharsetItem> CharsetItems();

// The stored code (0 to 18) of a font character set, and back; unknown values mean the default set (1).
std::uint8_t CharsetToCode(std::uint8_t charset);
std::uint8_t CodeToCharset(std::uint8_t code);
// Whether a language may have this character-set number: one of CharsetItems.
[[nodiscard]] bool IsKnownCharset(int charset);

// The font sizes a language may have, in points.
inline constexpr int kMinFontSize = 6;
inline constexpr int kMaxFontSize = 48;

class Language {
 public:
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

  // The language file format. ReadLanguage throws StreamError on damaged data, keeping what it read.
  [[nodiscard]] bool ReadLanguage(ByteReader& in);
  [[nodiscard]] bool WriteLanguage(ByteSink& out) const;

  std::string LowerName() const;
  // The file name of the language file: Name with its extension changed to ".dat".
  std::filesystem::path FileName() const;

  std::string MarkOmitExpressions(std::string_view text) const;
  std::string CanonicalizeExpression(std::string_view text) const;
  TextList EqualWordsToLines() const;
  void EqualWordsFromLines(const TextList& lines);
  void ClearEqualWords() { EqualWords.clear(); }
};

// All defined languages in registry order, owning them, and the current pair (two languages of the
// registry, or none).

}  // namespace nalo
