/*
 * Reads the "#key:value" lines in front of flashcard rows and turns HTML fields into plain text.
 * ReadFlashcardHeader reports the lines and bytes it consumed, so that the caller can start its
 * row parser right behind them with true line numbers. HtmlToText makes one forward pass over a
 * field, with EndsLine choosing the tags that leave a line break and ReferencedChar resolving
 * references, and TidyLines then cleans up the result.
 */
#include "core/interchange/FlashcardText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"

namespace nalo {
namespace {

std::optional<char> SeparatorNamed(std::string_view value) {
  static constexpr std::pair<std::string_view, char> kNames[] = {{"tab", '\t'},  {"comma", ','}, {"semicolon", ';'},
                                                                 {"space", ' '}, {"pipe", '|'},  {"colon", ':'}};
  for (const auto& [name, c] : kNames)
    if (SameTextNoCase(value, name)) return c;
  // One character stands for itself, so "#separator:;" gives ';'. Any other value gives none, and
  // ReadDelimitedBytes then falls back to a tab for flashcard text.
  if (value.size() == 1) return value[0];
  return std::nullopt;
}

// Lines are cut at LF, so the CR of a CR LF is still at the end; left there, "true\r" would not
// match "true".
std::string_view TrimmedLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
  return line;
}

// The character that a reference such as "amp", "#233" or "#xE9" names; none when it names none.
std::optional<char32_t> ReferencedChar(std::string_view name) {
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {{"amp", U'&'},  {"lt", U'<'},    {"gt", U'>'},
                                                                     {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U' '}};
  for (const auto& [n, c] : kNamed)
    if (name == n) return c;
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  std::uint32_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  // All the digits must be consumed: "#xE9" gives 233, while "#12a" stops at the "a" and names
  // nothing. Zero, surrogates and values above U+10FFFF are refused because they are no characters
  // to put into text.
  if (error != std::errc() || end != digits.data() + digits.size() || value == 0 || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF))
    return std::nullopt;
  return static_cast<char32_t>(value);
}

// As in HTML, "<" opens a tag only before a letter, "/" or "!"; otherwise it is the character itself.
bool StartsTag(std::string_view rest) {
  // The cast matters because std::isalpha is undefined for negative values, which the bytes of
  // UTF-8 sequences are where char is signed.
  return !rest.empty() && (std::isalpha(static_cast<unsigned char>(rest[0])) || rest[0] == '/' || rest[0] == '!');
}

bool EndsLine(std::string_view tag) {
  // The search for the name's end skips a leading slash, so "/p" stays whole while "br/" and "br
  // class=x" both become "br".
  const std::string lower = LowerAnsi(tag.substr(0, tag.find_first_of(" \t\r\n/>", tag.starts_with('/') ? 1 : 0)));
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
      if (!out.empty()) out += '\n';
      out += line;
    }
    // For the last line end is text.size(), so start moves one past it and the loop stops.
    start = end + 1;
  }
  return out;
}

}  // namespace

FlashcardHeader ReadFlashcardHeader(std::string_view text) {
  FlashcardHeader header;
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == '#') {
    const std::size_t lineEnd = std::min(text.find('\n', pos), text.size());
    const std::string_view line = TrimmedLine(text.substr(pos + 1, lineEnd - pos - 1));
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) break;  // a comment-like first cell, not a header line
    const std::string_view key = line.substr(0, colon);
    const std::string_view value = line.substr(colon + 1);
    if (SameTextNoCase(key, "separator")) header.Separator = SeparatorNamed(value);
    if (SameTextNoCase(key, "html")) header.Html = SameTextNoCase(value, "true");
    if (SameTextNoCase(key, "columns")) header.ColumnsLine = std::string(value);
    // Lines with unknown keys count too; otherwise the row numbers in later reports would be too
    // low.
    ++header.Lines;
    // The clamp covers a last line without a break, so Bytes never exceeds the text and the caller
    // can remove that prefix.
    pos = std::min(lineEnd + 1, text.size());
  }
  header.Bytes = pos;
  return header;
}

std::string HtmlToText(std::string_view html) {
  constexpr std::size_t kLongestReference = 10;  // "&#x10FFFF;"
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
      if (EndsLine(html.substr(pos + 1, close - pos - 1))) text += '\n';
      pos = close + 1;
    } else if (c == '&') {
      // The bounded window keeps a text full of "&" from being scanned to its end each time. The
      // position is relative to the "&": in "&amp;" it is 4, the name has 3 characters and pos
      // moves on by 5.
      const std::size_t semicolon = html.substr(pos, kLongestReference + 1).find(';');
      const std::optional<char32_t> ch =
          semicolon != std::string_view::npos ? ReferencedChar(html.substr(pos + 1, semicolon - 1)) : std::nullopt;
      if (ch) {
        AppendUtf8(text, *ch);
        pos += semicolon + 1;
      } else {
        text += c;
        ++pos;
      }
    } else {
      // A raw line break is mere white space in HTML, so it becomes a blank.
      text += c == '\r' || c == '\n' ? ' ' : c;
      ++pos;
    }
  }
  return TidyLines(text);
}

std::string FlashcardHeaderText() {
  return "#separator:tab\r\n#html:false\r\n";
}

}  // namespace nalo
