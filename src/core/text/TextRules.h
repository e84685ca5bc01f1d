// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rules of a language's texts, chosen by its character set and locale: how its bytes hold characters, how
// they are shown and typed, compared without regard to case and sorted. A code page holds one character per
// byte; Unicode holds UTF-8 in its composed form (NFC). Matching, sorting, search and printing take the rules of
// the language whose texts they handle, so that no caller asks which kind a language has.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

// The character-set number of Unicode, next to the font character sets of the code pages. A language file
// stores it as code 19, which readers that know only the codes 0 to 18 read as the default character set.
inline constexpr std::uint8_t kUnicodeCharset = 19;

// How the bytes of a text hold its characters: one byte each, or UTF-8.
enum class TextForm : std::uint8_t { SingleByte, Utf8 };

// How many characters text holds: its bytes in a code page, its code points in UTF-8.
[[nodiscard]] std::size_t CharacterCount(std::string_view text, TextForm form);

// The blank characters of expressions and answers: tab, space and no-break space in a code page; tab and every
// space separator of Unicode (U+0020, U+00A0, U+1680, U+2000 to U+200A, U+202F, U+205F, U+3000) in UTF-8.
[[nodiscard]] bool IsUnicodeBlank(char32_t ch);

// The order of a language's texts: a character ranks by its first position in the alphabet; what the alphabet
// lacks ranks below it. Texts are compared rank by rank, and a text that is the beginning of another is the
// smaller one.
class TextOrder {
 public:
  virtual ~TextOrder() = default;
  // -1, 0 or 1.
  virtual int Compare(std::string_view a, std::string_view b) const = 0;
  // Appends the sort key of text to key: comparing two keys as bytes (the first differing byte decides, else
  // the shorter key is the smaller) agrees with Compare.
  virtual void AppendSortKey(std::string_view text, std::string& key) const = 0;
  // The first eight bytes of the sort key of text, big-endian and padded with zeros, and the key's length; of a
  // key longer than eight bytes the length may be any beyond eight, which is all that a sort by prefixes needs.
  virtual std::uint64_t SortKeyPrefix(std::string_view text, std::uint32_t& keyLength) const = 0;
  // How many characters at the beginning of a text settle its SortKeyPrefix (the length among them): a prefix
  // may be made of that much of a text. std::string::npos when the whole text is needed.
  virtual std::size_t PrefixTextChars() const = 0;
};

class TextRules {
 public:
  virtual ~TextRules() = default;

  virtual TextForm Form() const = 0;
  // The standard name of the encoding in lower case: "utf-8", "windows-1252", "windows-1253", ...
  virtual std::string EncodingName() const = 0;
  // The BCP 47 tag whose special cases the rules follow (case of the Turkish i, collation); may be empty.
  const std::string& Locale() const { return locale_; }

  // Stored bytes as UTF-8, for the screen, the terminal and other programs' files. Never fails: in a Unicode
  // text every malformed sequence shows as U+FFFD.
  std::string ToUtf8(std::string_view stored) const {
    std::string utf8;
    AppendAsUtf8(stored, utf8);
    return utf8;
  }
  // ToUtf8(stored) appended to out, for making many texts into one without a copy of each.
  virtual void AppendAsUtf8(std::string_view stored, std::string& out) const = 0;
  // UTF-8 as the language stores it: in NFC for Unicode; for a code page as typed or, failing that, composed.
  // None for malformed UTF-8 and for a character that can't be held; rejected, when given, receives that
  // character (U+FFFD for malformed input).
  virtual std::optional<std::string> FromUtf8(std::string_view utf8, char32_t* rejected = nullptr) const = 0;
  // A text of another program's file (UTF-8, NFC) as the language stores it: a character that it can't hold, a
  // control character other than the tab and a malformed sequence become "?", each noted once in unheld.
  virtual std::string FromOtherProgramUtf8(std::string_view utf8, std::vector<char32_t>& unheld) const = 0;
  // The character at pos of a stored text; pos moves past it (one byte, or one UTF-8 sequence; a malformed one
  // gives U+FFFD and moves one byte).
  virtual char32_t NextChar(std::string_view text, std::size_t& pos) const = 0;

  // A text in the stored encoding (typed, or read from a damaged file) as stored texts are: in NFC, with every
  // malformed sequence as U+FFFD, for Unicode; as it is for a code page.
  std::string Normalized(std::string_view text) const {
    std::string normalized(text);
    Normalize(normalized);
    return normalized;
  }
  // Normalized in place: a code page leaves the text as it is, without a copy.
  virtual void Normalize(std::string& text) const = 0;
  // The form in which texts are equal "without regard to case": the lower case of the code page's characters,
  // or the full case folding of Unicode (with the dotted and dotless i of a Turkish or Azerbaijani locale).
  virtual std::string CaseFolded(std::string_view text) const = 0;
  // CaseFolded in place, which spares a code page the copy.
  virtual void FoldCase(std::string& text) const { text = CaseFolded(text); }

  // The order that alphabet gives. Unicode ranks the characters outside the alphabet among themselves by the
  // collation of the locale, and sorts by that collation alone when the alphabet is empty; a code page ranks
  // them all equal.
  virtual std::unique_ptr<TextOrder> Order(std::string_view alphabet) const = 0;

 protected:
  explicit TextRules(std::string locale) : locale_(std::move(locale)) {}

 private:
  std::string locale_;
};

// The rules of a character set (a font character-set number, or kUnicodeCharset) and a locale.
std::shared_ptr<const TextRules> MakeTextRules(std::uint8_t charset, std::string_view locale = {});
// The rules of Windows-1252 without a locale: those of names, interface texts and languages of the default set.
const TextRules& Windows1252Rules();

// The canonical form of a BCP 47 tag ("pt-br" gives "pt-BR", "zh-hans" gives "zh-Hans"); none when tag is no
// well-formed tag. An empty tag stays empty.
std::optional<std::string> CanonicalLocale(std::string_view tag);
// The ICU locale of a BCP 47 tag: empty, ICU's root locale, for an empty tag and for one that is no tag.
std::string IcuLocale(std::string_view tag);

}  // namespace nalo
