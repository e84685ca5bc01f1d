// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/ItemText.h"
#include "core/data/LanguageRegistry.h"

#include <charconv>
#include <cstdint>

#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace {

// A decimal integer: an optional sign and digits, nothing else, within 32 bits.
bool ParseDecimal(std::string_view text, std::int32_t& value) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// A line break inside a stored line would split it in two and shift every later block, so it is written as
// a blank; a NUL would end the text.
std::string OneLine(std::string_view line) {
  std::string out(line);
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\0') c = ' ';
  return out;
}

const TextRules& RulesOf(const Language* lang) {
  return lang ? lang->Rules() : Windows1252Rules();
}

void AddBlock(TextList& lines, const EntryLines& block, const TextRules& rules) {
  lines.push_back(std::to_string(block.size()));
  for (const std::string_view line : block) lines.push_back(OneLine(rules.ToUtf8(line)));
}

// A line of an item text as its language stores it.
std::optional<std::string> StoredText(const std::string& line, ItemTextForm form, const TextRules& rules,
                                      char32_t* rejected) {
  if (form == ItemTextForm::Utf8) return rules.FromUtf8(line, rejected);
  // An older item text holds the stored bytes of a code page; a Unicode language reads them as Windows-1252.
  if (rules.Form() == TextForm::SingleByte) return line;
  return rules.FromUtf8(DecodeToUtf8(line), rejected);
}

// Reads a count line and that many lines into block; false when a line is missing, the count isn't a decimal
// integer or a line can't be held.
bool ReadBlock(const TextList& lines, std::size_t& next, EntryTexts::Builder& texts, EntryField field,
               ItemTextForm form, const TextRules& rules, char32_t* rejected) {
  std::int32_t count = 0;
  if (next >= lines.size() || !ParseDecimal(lines[next], count)) return false;
  ++next;
  for (std::int32_t i = 0; i < count; ++i) {
    if (next >= lines.size()) return false;
    const std::optional<std::string> text = StoredText(lines[next++], form, rules, rejected);
    if (!text) return false;
    texts.Add(field, *text);
  }
  return true;
}

// The lower-case name of a language as an item text of that form holds it.
std::string ItemName(const Language* lang, ItemTextForm form) {
  if (!lang) return {};
  const std::string lower = lang->LowerName();
  return OneLine(form == ItemTextForm::Utf8 ? NameToUtf8(lower) : lower);
}

}  // namespace

TextList WriteItemText(const LanguageRegistry& reg, const Entry& entry) {
  TextList lines{std::string(kItemTextMagic), "1"};
  lines.push_back(ItemName(reg.Language1, ItemTextForm::Utf8));
  lines.push_back(ItemName(reg.Language2, ItemTextForm::Utf8));
  lines.push_back(entry.EntryIDText());
  const TextRules& rules1 = RulesOf(reg.Language1);
  const TextRules& rules2 = RulesOf(reg.Language2);
  AddBlock(lines, entry.Expressions1(), rules1);
  AddBlock(lines, entry.Expressions2(), rules2);
  AddBlock(lines, entry.Description1(), rules1);
  AddBlock(lines, entry.Description2(), rules2);
  return lines;
}

ItemTextForm ItemTextFormOf(std::string_view text) {
  return IsUtf8(text) ? ItemTextForm::Utf8 : ItemTextForm::StoredBytes;
}

bool ReadItemText(const LanguageRegistry& reg, RandomSource& random, Entry& entry, const TextList& lines,
                  ItemTextForm form, char32_t* rejected) {
  if (lines.empty() || lines[0] != kItemTextMagic) return false;
  std::int32_t version = 0;
  if (lines.size() < 2 || !ParseDecimal(lines[1], version) || version >= 2) return false;
  // An item whose languages match neither way is read unswapped.
  bool swapped = false;
  if (reg.HasPair()) {
    swapped = (lines.size() > 2 && lines[2] == ItemName(reg.Language2, form)) ||
              (lines.size() > 3 && lines[3] == ItemName(reg.Language1, form));
  }
  entry.NewEntryID(random);
  // The lines of the first block belong to the language whose side they fill.
  const TextRules& first = RulesOf(swapped ? reg.Language2 : reg.Language1);
  const TextRules& second = RulesOf(swapped ? reg.Language1 : reg.Language2);
  EntryTexts::Builder texts;
  std::size_t next = 5;
  const auto block = [&](EntryField field, const TextRules& rules) {
    return ReadBlock(lines, next, texts, field, form, rules, rejected);
  };
  const bool complete = block(swapped ? EntryField::Expressions2 : EntryField::Expressions1, first) &&
                        block(swapped ? EntryField::Expressions1 : EntryField::Expressions2, second) &&
                        block(swapped ? EntryField::Description2 : EntryField::Description1, first) &&
                        block(swapped ? EntryField::Description1 : EntryField::Description2, second);
  entry.SetTexts(texts.Build());
  return complete;
}

TextList SplitItemLines(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  TextList lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += text[i];
    }
  }
  // A last line without a line end still counts; a text ending with a line end has no empty line after it.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string JoinItemLines(const TextList& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace nalo
