// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interchange/FlashcardText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "core/interchange/HtmlEntities.h"
#include "core/interchange/OtherProgramTable.h"
#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"

namespace nalo {
namespace {

// Reads the "#key:value" lines at the top of a flashcard text and cleans the markup out of its
// cells. ReadFlashcardHeader collects the settings and, in Bytes, the offset at which the rows
// begin. The cell functions share no state: HtmlToText resolves tags and references,
// RemoveSoundTags cuts sound tags out in place, and HoldsClozeGap only looks. The first two leave
// their line breaks and outer blanks to TidyLines. FlashcardHeaderText gives a header that
// ReadFlashcardHeader can read back.
std::optional<char> SeparatorNamed(std::string_view value) {
  static constexpr std::pair<std::string_view, char> kNames[] = {{"tab", '\t'},  {"comma", ','}, {"semicolon", ';'},
                                                                 {"space", ' '}, {"pipe", '|'},  {"colon", ':'}};
  for (const auto& [name, c] : kNames)
    if (SameTextNoCase(value, name)) return c;
  if (value.size() == 1) return value[0];
  return std::nullopt;
}

// Lines are cut at the LF, so a CR may be left at the end. A tab stays, since it can be the
// separator itself; a blank as separator is understood only by its name, "space".
std::string_view TrimmedLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

// The characters that a reference such as "eacute", "#233" or "#xE9" names; empty when it names none. A
// no-break space is a blank like any other to a trainer, and flashcard editors write it for ordinary ones.
std::u32string ReferencedChars(std::string_view name) {
  if (name == "nbsp") return U" ";
  if (name.size() < 2 || name[0] != '#') return std::u32string(HtmlNamedCharacter(name));
  // "#xE9" and "#233" both give the value 233.
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  // The digits must reach to the end of the name, so "#12a" names nothing; zero, surrogates,
  // values above 0x10FFFF and numbers too large to hold are refused too.
  if (error != std::errc() || end != digits.data() + digits.size() || value == 0 || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF))
    return {};
  return std::u32string(1, static_cast<char32_t>(value));
}

// The search starts after a leading slash, so "/div" keeps it, while "br/" gives "br".
std::string_view TagName(std::string_view tag) {
  return tag.substr(0, tag.find_first_of(" \t\r\n/>", tag.starts_with('/') ? 1 : 0));
}

// As in HTML, "<" opens a tag only before a letter, "/" or "!"; otherwise it is the character itself.
bool StartsTag(std::string_view rest) {
  return !rest.empty() && (std::isalpha(static_cast<unsigned char>(rest[0])) || rest[0] == '/' || rest[0] == '!');
}

// Opening and closing tags of a block may both break the line; the empty lines this makes are
// dropped by TidyLines.
bool EndsLine(std::string_view tag) {
  const std::string lower = LowerAnsi(TagName(tag));
  static constexpr std::string_view kBreaking[] = {"br", "/div", "/p",  "/li", "div", "p",
                                                   "li", "/tr",  "/h1", "/h2", "/h3"};
  return std::find(std::begin(kBreaking), std::end(kBreaking), lower) != std::end(kBreaking);
}

// Blanks at the ends of each line and empty lines removed.
std::string TidyLines(std::string_view text) {
  std::string out;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (!line.empty()) {
      // The break goes before each kept line but the first, so the result neither starts nor ends
      // with one.
      if (!out.empty()) out += '\n';
      out += line;
    }
    start = end + 1;
  }
  return out;
}

// A key "guid column", "notetype column", "deck column" or "tags column" with the column's number from 1.
void AddMetaColumn(std::string_view key, std::string_view value, FlashcardHeader& header) {
  static constexpr std::string_view kSuffix = " column";
  static constexpr std::string_view kNames[] = {"guid", "notetype", "deck", "tags"};
  // The key must be longer than the suffix, or the subtraction of the sizes would wrap around.
  if (key.size() <= kSuffix.size() || !SameTextNoCase(key.substr(key.size() - kSuffix.size()), kSuffix)) return;
  const std::string name = LowerAnsi(key.substr(0, key.size() - kSuffix.size()));
  if (std::find(std::begin(kNames), std::end(kNames), name) == std::end(kNames)) return;
  std::size_t column = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), column);
  // The value must be a number as a whole. It counts from 1 and is stored from 0, so "tags
  // column:3" becomes "tags" with 2.
  if (error == std::errc() && end == value.data() + value.size() && column >= 1 && column <= kMaxOtherProgramColumns)
    header.MetaColumns.emplace_back(name, column - 1);
}

}  // namespace

FlashcardHeader ReadFlashcardHeader(std::string_view text) {
  FlashcardHeader header;
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == '#') {
    const std::size_t lineEnd = std::min(text.find('\n', pos), text.size());
    const std::string_view line = TrimmedLine(text.substr(pos + 1, lineEnd - pos - 1));
    const std::size_t colon = line.find(':');
    // The position stays at the start of this line, so it is left to the rows.
    if (colon == std::string_view::npos) break;  // a comment-like first cell, not a header line
    const std::string_view key = line.substr(0, colon);
    const std::string_view value = line.substr(colon + 1);
    // A repeated key replaces the earlier value, and a separator that is not understood clears it.
    if (SameTextNoCase(key, "separator")) header.Separator = SeparatorNamed(value);
    if (SameTextNoCase(key, "html")) header.Html = SameTextNoCase(value, "true");
    if (SameTextNoCase(key, "columns")) header.ColumnsLine = std::string(value);
    AddMetaColumn(key, value, header);
    // Lines with unknown keys are counted and skipped as well.
    ++header.Lines;
    // The last line may lack its LF; the limit keeps the offset within the text.
    pos = std::min(lineEnd + 1, text.size());
  }
  header.Bytes = pos;
  return header;
}

// The number of pictures is added to images, which is not reset here, so one counter can run over
// several cells.
std::string HtmlToText(std::string_view html, std::size_t& images) {
  constexpr std::size_t kLongestReference = 33;  // "&CounterClockwiseContourIntegral;"
  std::string text;
  std::size_t pos = 0;
  bool closes = true;  // whether a ">" follows; once none does, no later "<" can open a tag
  while (pos < html.size()) {
    const char c = html[pos];
    std::size_t close = std::string_view::npos;
    if (c == '<' && closes && StartsTag(html.substr(pos + 1))) {
      close = html.find('>', pos);
      closes = close != std::string_view::npos;
    }
    if (close != std::string_view::npos) {
      const std::string_view tag = html.substr(pos + 1, close - pos - 1);
      if (EndsLine(tag)) text += '\n';
      if (SameTextNoCase(TagName(tag), "img")) ++images;
      pos = close + 1;
    } else if (c == '&') {
      // The semicolon is sought only within a short stretch, so a text full of "&" is not scanned
      // to its end each time. For "&eacute;" it is found at 7, the name is the 6 characters
      // between, and the position moves on by 8.
      const std::size_t semicolon = html.substr(pos, kLongestReference + 1).find(';');
      const std::u32string chars =
          semicolon != std::string_view::npos ? ReferencedChars(html.substr(pos + 1, semicolon - 1)) : U"";
      if (!chars.empty()) {
        for (const char32_t ch : chars) AppendUtf8(text, ch);
        pos += semicolon + 1;
      } else {
        // What names no character stays as written: only the "&" is copied here and the text after
        // it is read as usual, so "AT&T" is unchanged.
        text += c;
        ++pos;
      }
    } else {
      // A line break in the source is a mere blank in HTML; real breaks come from tags and
      // references.
      text += c == '\r' || c == '\n' ? ' ' : c;
      ++pos;
    }
  }
  return TidyLines(text);
}

std::size_t RemoveSoundTags(std::string& text) {
  static constexpr std::string_view kOpening = "[sound:";
  std::size_t count = 0;
  // After a cut the search goes on at the same position, where the text behind the tag now stands.
  // A tag without "]" ends the search and stays.
  for (std::size_t pos = text.find(kOpening); pos != std::string::npos; pos = text.find(kOpening, pos)) {
    const std::size_t close = text.find(']', pos);
    if (close == std::string::npos) break;
    text.erase(pos, close + 1 - pos);
    ++count;
  }
  // A text without sound tags is left exactly as it was, blanks included; "dog [sound:a.mp3]"
  // becomes "dog".
  if (count > 0) text = TidyLines(text);
  return count;
}

// At least one digit must stand between "{{c" and "::", so "{{c1::word}}" is a gap and
// "{{c::word}}" is not; after a miss the search goes on one character further.
bool HoldsClozeGap(std::string_view text) {
  for (std::size_t pos = text.find("{{c"); pos != std::string_view::npos; pos = text.find("{{c", pos + 1)) {
    std::size_t end = pos + 3;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end > pos + 3 && text.substr(end).starts_with("::")) return true;
  }
  return false;
}

// Declares tab-separated cells of plain text, so the rows written after it have to be of that
// kind.
std::string FlashcardHeaderText() {
  return "#separator:tab\r\n#html:false\r\n";
}

}  // namespace nalo
