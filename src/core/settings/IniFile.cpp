// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settings/IniFile.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

#include "core/io/SafeFile.h"

namespace nalo {
namespace {

// Reads an INI text into sections of lines, answers and changes values by section and key, and
// writes the text back with comments and blank lines in place. A line with an empty Key is kept
// word for word, while one with a key is rebuilt from Key and Value. Names of sections and keys
// are compared without regard to ASCII case; other bytes must be equal. The readers go through
// Value and the writers through WriteString, so both find the same line. Changes stay in memory
// until Save.
bool SameAsciiNoCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

std::string_view Trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  // Some character was found above, so the search from the end finds one too and the length is at
  // least 1.
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

bool IniFile::Load(const std::filesystem::path& path) {
  sections_.clear();
  tooLarge_ = false;
  return ReadFileWith(
      path,
      [this](ByteReader& in) {
        tooLarge_ = in.Remaining() > kIniFileLimit;
        // Leaves no sections but keeps tooLarge_ set, so that Save refuses to replace the large
        // file with the little held in memory.
        if (tooLarge_) return false;
        Parse(in.Take(in.Remaining()));
        return true;
      },
      kIniFileLimit + 1);
}

void IniFile::Parse(std::string_view text) {
  // The first section has no name and takes the lines before the first header.
  sections_.assign(1, Section{});
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    // A newline at the very end leaves nothing to read, so it adds no blank line.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    const std::string_view line = Trim(raw);
    // The name is trimmed inside the brackets as well: "[ Main ]" opens the section Main.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      sections_.push_back(Section{std::string(Trim(line.substr(1, line.size() - 2))), {}});
      continue;
    }
    // Only the first equals sign divides the line: "a = b=c" has the key a and the value "b=c".
    const std::size_t eq = line.find('=');
    const bool isComment = line.empty() || line.front() == ';' || line.front() == '#';
    // A line without a usable key, such as "=x", is kept as text like a comment, so saving doesn't
    // lose it.
    if (isComment || eq == std::string_view::npos || Trim(line.substr(0, eq)).empty()) {
      sections_.back().Lines.push_back({std::string(raw), {}, {}});
    } else {
      sections_.back().Lines.push_back(
          {std::string(raw), std::string(Trim(line.substr(0, eq))), std::string(Trim(line.substr(eq + 1)))});
    }
  }
}

std::string IniFile::Text() const {
  std::string text;
  for (const Section& section : sections_) {
    if (!section.Name.empty()) text += "[" + section.Name + "]\n";
    // Spaces around the equals sign go: "a = 1" is written as "a=1". Lines end in LF whatever they
    // ended in when read.
    for (const Line& line : section.Lines) text += (line.Key.empty() ? line.Text : line.Key + "=" + line.Value) + "\n";
  }
  return text;
}

bool IniFile::Save(const std::filesystem::path& path) const {
  if (tooLarge_) return false;
  const std::string text = Text();
  return WriteFileWith(path, [&text](ByteSink& out) {
    out.Put(text);
    return true;
  });
}

const IniFile::Section* IniFile::FindSection(std::string_view name) const {
  // The first of several sections with the same name wins. The unnamed section is never found, so
  // its keys can't be read by name.
  for (const Section& section : sections_)
    if (!section.Name.empty() && SameAsciiNoCase(section.Name, name)) return &section;
  return nullptr;
}

IniFile::Section* IniFile::FindSection(std::string_view name) {
  // Casting const away is allowed because this overload runs on an object that isn't const.
  return const_cast<Section*>(std::as_const(*this).FindSection(name));
}

// Looks only in the first section of that name and takes its first matching key. A key with
// nothing after the equals sign gives an empty string, not nullopt.
std::optional<std::string> IniFile::Value(std::string_view section, std::string_view key) const {
  if (const Section* s = FindSection(section))
    for (const Line& line : s->Lines)
      if (!line.Key.empty() && SameAsciiNoCase(line.Key, key)) return line.Value;
  return std::nullopt;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  return Value(section, key).value_or(std::string(fallback));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const {
  const auto value = Value(section, key);
  if (!value) return fallback;
  int number = 0;
  const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
  // The whole value must be a number that fits an int: "12" gives 12, while "12px", "+5", an empty
  // value and one out of range give the fallback.
  return error == std::errc() && end == value->data() + value->size() ? number : fallback;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  // Numbers only: 2 reads as true, but the word "true" gives the fallback.
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  // Keeps the unnamed section in first place, as Parse does, when nothing was loaded.
  if (sections_.empty()) sections_.emplace_back();
  Section* s = FindSection(section);
  if (!s) s = &sections_.emplace_back(Section{std::string(section), {}});
  for (Line& line : s->Lines) {
    if (!line.Key.empty() && SameAsciiNoCase(line.Key, key)) {
      // The line's Text still holds the old wording, which doesn't matter because Text() uses Key
      // and Value for a line with a key.
      line.Value = value;
      return;
    }
  }
  // A new key goes after the section's last key, before any blank lines that separate it from the next.
  auto at = s->Lines.end();
  while (at != s->Lines.begin() && std::prev(at)->Key.empty() && Trim(std::prev(at)->Text).empty()) --at;
  // With "a=1" and two blank lines, the new key lands right after "a=1". A comment at the end
  // stops the walk back, and the key goes below it.
  s->Lines.insert(at, Line{{}, std::string(key), std::string(value)});
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace nalo
