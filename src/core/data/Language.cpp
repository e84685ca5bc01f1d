// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/Language.h"

#include <algorithm>
#include <array>

#include "core/io/SafeFile.h"
#include "core/pattern/Pattern.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"
#include "core/text/TextEncoding.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// The stored code of a character set is its position in this list, and the language editor lists them in the
// same order.
constexpr std::array<CharsetItem, 20> kCharsets = {
    {{"ANSI_CHARSET", 0},      {"DEFAULT_CHARSET", 1},      {"SYMBOL_CHARSET", 2},
     {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128},   {"HANGEUL_CHARSET", 129},
     {"JOHAB_CHARSET", 130},   {"GB2312_CHARSET", 134},     {"CHINESEBIG5_CHARSET", 136},
     {"GREEK_CHARSET", 161},   {"TURKISH_CHARSET", 162},    {"VIETNAMESE_CHARSET", 163},
     {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},     {"BALTIC_CHARSET", 186},
     {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},       {"EASTEUROPE_CHARSET", 238},
     {"OEM_CHARSET", 255},     {"UNICODE", kUnicodeCharset}}};
// The fallback in both directions: DEFAULT_CHARSET has the number 1 and also stands at position 1
// of kCharsets, so 1 is its number and its stored code.
constexpr std::uint8_t kDefaultCharset = 1;
// A language with a locale is written as version 5, which adds it; one without is written as version 4, as
// before, so that its file reads in every program that knows the earlier versions.
constexpr int kLanguageFileVersion = 4;
constexpr int kLocaleFileVersion = 5;

constexpr std::array<CharsetChoice, 11> kChoosableCharsets = {{{kUnicodeCharset, TextId::CharsetUnicode},
                                                               {1, TextId::CharsetWindows1252},
                                                               {238, TextId::CharsetWindows1250},
                                                               {204, TextId::CharsetWindows1251},
                                                               {161, TextId::CharsetWindows1253},
                                                               {162, TextId::CharsetWindows1254},
                                                               {177, TextId::CharsetWindows1255},
                                                               {178, TextId::CharsetWindows1256},
                                                               {186, TextId::CharsetWindows1257},
                                                               {163, TextId::CharsetWindows1258},
                                                               {222, TextId::CharsetWindows874}}};

// A blank, a brace or the outside of the text: where an equal word may start (the character before the
// 0-based index i) or end (the character at i).
bool IsWordEdgeBefore(std::string_view text, long i, TextForm form) {
  // The range test comes first so that the subscript i - 1 stays inside the text; i equal to the
  // size is allowed and looks at the last character.
  if (i <= 0 || i > static_cast<long>(text.size())) return true;
  const char c = text[static_cast<std::size_t>(i - 1)];
  return c == '{' || c == '}' || BlankBefore(text, static_cast<std::size_t>(i), form);
}
bool IsWordEdgeAt(std::string_view text, long i, TextForm form) {
  // A match that ends the text asks about the index just past it: "big" in "a big" ends at i = 5,
  // the size, which counts as an edge.
  if (i < 0 || i >= static_cast<long>(text.size())) return true;
  const char c = text[static_cast<std::size_t>(i)];
  return c == '{' || c == '}' || BlankLengthAt(text, static_cast<std::size_t>(i), form) > 0;
}

// The characters of text, each as its bytes.
std::vector<std::string_view> CharsOf(std::string_view text, TextForm form) {
  // The views point into text, so the string behind it must outlive the result and stay unaltered.
  // One reserved place per byte is enough, since a character takes at least one byte.
  std::vector<std::string_view> chars;
  chars.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = CharLengthAt(text, i, form);
    chars.push_back(text.substr(i, length));
    i += length;
  }
  return chars;
}

std::string EscapeSpaces(std::string_view word) {
  std::string out;
  for (const char c : word) {
    if (c == ' ') out += '\\';
    out += c;
  }
  return out;
}

// Whether the 0-based index i holds a space that a backslash escapes.
bool IsEscapedSpace(std::string_view text, std::size_t i) {
  // The bounds test lets a caller ask about the place just past the end, as SplitAtUnescapedSpaces
  // does for a backslash that ends the text.
  return i < text.size() && text[i] == ' ' && IsEscaped(text, static_cast<long>(i) + 1);
}

// Splits at every space that no backslash escapes, dropping the backslash that escapes a space.
TextList SplitAtUnescapedSpaces(std::string_view text) {
  // The list starts with one empty part, so an empty text yields one empty part, and two unescaped
  // spaces in a row yield an empty part between them.
  TextList parts(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' && !IsEscapedSpace(text, i)) {
      parts.emplace_back();
    } else if (!(text[i] == '\\' && IsEscapedSpace(text, i + 1))) {
      parts.back() += text[i];
    }
  }
  return parts;
}

}  // namespace

std::span<const CharsetItem> CharsetItems() {
  return kCharsets;
}

std::uint8_t CharsetToCode(std::uint8_t charset) {
  // The position found is the code: 204 stands at position 15 and is stored as 15. Moving an entry
  // of kCharsets would therefore change what existing language files mean.
  const auto it = std::find_if(kCharsets.begin(), kCharsets.end(),
                               [charset](const CharsetItem& item) { return item.Number == charset; });
  return it == kCharsets.end() ? 1 : static_cast<std::uint8_t>(it - kCharsets.begin());
}

std::uint8_t CodeToCharset(std::uint8_t code) {
  // The code comes from a file and can be any byte, so it is checked against the list first: 15
  // gives 204, while 20 is past the end and gives the default set.
  return code < kCharsets.size() ? kCharsets[code].Number : kDefaultCharset;
}

// Taking an int keeps a number beyond a byte distinct: 257 is unknown here, but narrowed to a byte
// it would be 1, a known set.
bool IsKnownCharset(int charset) {
  return std::any_of(kCharsets.begin(), kCharsets.end(),
                     [charset](const CharsetItem& item) { return item.Number == charset; });
}

std::span<const CharsetChoice> ChoosableCharsets() {
  return kChoosableCharsets;
}

TextId CharsetName(std::uint8_t charset) {
  // ANSI is the default set under its other name.
  if (charset == 0) charset = kDefaultCharset;
  // A known set may be missing from the choices: 128 is in kCharsets but not here, so it gets the
  // shared text.
  const auto it = std::find_if(kChoosableCharsets.begin(), kChoosableCharsets.end(),
                               [charset](const CharsetChoice& choice) { return choice.Number == charset; });
  return it == kChoosableCharsets.end() ? TextId::CharsetReadAsWindows1252 : it->Name;
}

const TextRules& Language::Rules() const {
  // Charset and Locale are public and may be assigned at any time, so the cached rules are
  // compared with both on each call. The null test is needed as well: the initial cache key, 0 and
  // an empty locale, can equal a real language's values before any rules were made.
  if (!rules_ || rulesCharset_ != Charset || rulesLocale_ != Locale) {
    rules_ = MakeTextRules(Charset, Locale);
    rulesCharset_ = Charset;
    rulesLocale_ = Locale;
  }
  // The reference points into the cache. It must not be used after Charset or Locale has changed
  // and Rules has been called again, because that call replaces the object.
  return *rules_;
}

Language NewUnicodeLanguage() {
  Language lang;
  // The default alphabet is Windows-1252 bytes, so it has to be converted, not just relabelled:
  // the byte E9 becomes the two bytes C3 A9.
  lang.ConvertToUnicode();
  return lang;
}

void Language::ConvertToUnicode() {
  if (IsUnicode()) return;
  // The rules must be fetched while Charset still names the old code page, since they decode the
  // stored bytes. For that reason Charset changes last, after every text has been converted.
  const TextRules& rules = Rules();
  const auto convert = [&rules](std::string& text) { text = ComposedUtf8(rules.ToUtf8(text)); };
  convert(Alphabet);
  for (std::string& line : OmitExpressions) convert(line);
  for (EqualWordsGroup& group : EqualWords) {
    convert(group.KeyWord);
    for (std::string& word : group.Equivalents) convert(word);
  }
  for (std::string& line : EqualChars) convert(line);
  Charset = kUnicodeCharset;
}

bool Language::ReadLanguage(ByteReader& in) {
  // These defaults stand for what an older file lacks: version 1 ends after the omit expressions,
  // 2 adds the font, 3 the equal words and equal characters, 4 the character set and 5 the locale.
  // They also remain when damaged data ends the reading early.
  FontSize = 10;
  FontName = "Arial";
  Charset = kDefaultCharset;
  Locale.clear();
  EqualWords.clear();
  const int version = ReadVarInt(in);
  Name = ReadScrambledText(in, kLanguageFileKey);
  Alphabet = ReadScrambledText(in, kLanguageFileKey);
  ReadTextList(in, OmitExpressions, kLanguageFileKey);
  if (version <= 1) return true;
  FontSize = ReadVarInt(in);
  FontName = ReadScrambledText(in, kLanguageFileKey);
  if (version > 2) {
    TextList lines;
    try {
      ReadTextList(in, lines, kLanguageFileKey);
    } catch (const StreamError&) {
      EqualWordsFromLines(lines);  // the groups read before the damage
      throw;
    }
    EqualWordsFromLines(lines);
    ReadTextList(in, EqualChars, kLanguageFileKey);
  }
  if (version > 3) Charset = CodeToCharset(ReadByte(in));
  // A tag that is no locale (a damaged or hand-made file) is dropped rather than handed to the collation.
  if (version > 4) Locale = CanonicalLocale(ReadScrambledText(in, kLanguageFileKey)).value_or(std::string());
  // Damage is reported by the StreamError that the readers throw, so reaching an end of the format
  // means success.
  return true;
}

bool Language::WriteLanguage(ByteSink& out) const {
  // The version tells ReadLanguage which fields to expect, so this condition and the one that
  // writes the locale at the end must agree. The order of the writes must match the order of the
  // reads.
  WriteVarInt(out, Locale.empty() ? kLanguageFileVersion : kLocaleFileVersion);
  WriteScrambledText(out, Name, kLanguageFileKey);
  WriteScrambledText(out, Alphabet, kLanguageFileKey);
  WriteTextList(out, OmitExpressions, kLanguageFileKey);
  WriteVarInt(out, FontSize);
  WriteScrambledText(out, FontName, kLanguageFileKey);
  WriteTextList(out, EqualWordsToLines(), kLanguageFileKey);
  WriteTextList(out, EqualChars, kLanguageFileKey);
  // What is stored is the position in kCharsets, not the platform number; a number outside the
  // list is stored as 1.
  WriteByte(out, CharsetToCode(Charset));
  if (!Locale.empty()) WriteScrambledText(out, Locale, kLanguageFileKey);
  return true;
}

std::string Language::LowerName() const {
  return LowerNameText(Name);
}

fs::path Language::FileName() const {
  return AnsiToPath(ChangeFileExt(Name, ".dat"));
}

std::string Language::MarkOmitExpressions(std::string_view source) const {
  const TextForm form = Form();
  std::string text(source);
  // The size is read anew on each round because the text grows by two bytes with each match.
  for (std::size_t p = 0; p < text.size(); ++p) {
    // The expressions are tried from last to first, so where two match at one place the later one
    // in the list is enclosed first.
    for (auto e = OmitExpressions.rbegin(); e != OmitExpressions.rend(); ++e) {
      // An empty expression encloses nothing.
      if (e->empty() || text.compare(p, e->size(), *e) != 0) continue;
      // Only a blank or the end of the text counts as an edge here, not a brace. With "to" as the
      // expression, "to go" becomes "{to} go", "today" stays as it is, and a "to" already directly
      // inside braces is not enclosed again.
      const bool startsWord = p == 0 || BlankBefore(text, p, form);
      const bool endsWord = p + e->size() >= text.size() || BlankLengthAt(text, p + e->size(), form) > 0;
      if (!startsWord || !endsWord) continue;
      // The closing brace goes in first: inserting the opening one at p would shift the end of the
      // match by one.
      text.insert(p + e->size(), 1, '}');
      text.insert(p, 1, '{');
      // On to the second character of the enclosed match.
      p += 1 + CharLengthAt(text, p + 1, form);
    }
  }
  return text;
}

std::string Language::CanonicalizeExpression(std::string_view source) const {
  const TextForm form = Form();
  std::string text(source);
  // Groups run from last to first, each over the whole text as the later groups left it, so a key
  // word put in by a later group can be replaced by an earlier one.
  for (auto group = EqualWords.rbegin(); group != EqualWords.rend(); ++group) {
    const std::string& key = group->KeyWord;
    // p may step before the start when a key is shorter than the word it replaced.
    for (long p = 0; p < static_cast<long>(text.size()); ++p) {
      for (auto v = group->Equivalents.rbegin(); v != group->Equivalents.rend(); ++v) {
        const auto len = static_cast<long>(v->size());
        // The test for a negative p must stand before compare: cast to an unsigned type it would
        // be a huge position, and compare would throw.
        if (v->empty() || p < 0 || text.compare(static_cast<std::size_t>(p), v->size(), *v) != 0) continue;
        if (!IsWordEdgeBefore(text, p, form) || !IsWordEdgeAt(text, p + len, form)) continue;
        text.replace(static_cast<std::size_t>(p), v->size(), key);
        // Moves p by the change in length. With key "big" for "large", "large dog" becomes "big
        // dog" and p goes from 0 to -2; the loop counts up through -1 and looks at the key again.
        // With key "large" for "big", p goes from 0 to 2, inside the new word.
        p += static_cast<long>(key.size()) - len;
      }
    }
  }
  if (EqualChars.empty()) return text;
  if (form == TextForm::SingleByte) {
    for (char& c : text) {
      // Lines also run from last to first, and each sees the result of the one before: with the
      // lines "ab" and "bc", c becomes b and then a. An empty line finds nothing, so front is not
      // reached for it.
      for (auto line = EqualChars.rbegin(); line != EqualChars.rend(); ++line) {
        if (line->find(c) != std::string::npos) c = line->front();
      }
    }
    return text;
  }
  // The same on characters of several bytes: each line's characters, and its first, as bytes.
  std::vector<std::vector<std::string_view>> lines;
  lines.reserve(EqualChars.size());
  for (const std::string& line : EqualChars) lines.push_back(CharsOf(line, form));
  // The result is built in a string of its own, because the characters are views into text and a
  // replacement may have another length.
  std::string replaced;
  replaced.reserve(text.size());
  for (std::string_view c : CharsOf(text, form)) {
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
      if (!line->empty() && std::find(line->begin(), line->end(), c) != line->end()) c = line->front();
    }
    replaced.append(c);
  }
  return replaced;
}

TextList Language::EqualWordsToLines() const {
  TextList lines;
  lines.reserve(EqualWords.size());
  for (const EqualWordsGroup& group : EqualWords) {
    std::string line = group.KeyWord + " ";
    for (std::size_t i = 0; i < group.Equivalents.size(); ++i) {
      if (i > 0) line += ' ';
      line += EscapeSpaces(group.Equivalents[i]);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void Language::EqualWordsFromLines(const TextList& lines) {
  ClearEqualWords();
  for (const std::string& raw : lines) {
    const std::string line = SqueezeBlanks(raw, Form());
    std::size_t split = 0;
    while (split < line.size() && (line[split] != ' ' || IsEscapedSpace(line, split))) ++split;
    // Without an unescaped space there is a key word but no equivalent, so the line makes no
    // group.
    if (line.empty() || split >= line.size()) continue;
    EqualWords.push_back({line.substr(0, split), SplitAtUnescapedSpaces(std::string_view(line).substr(split + 1))});
  }
}

}  // namespace nalo
