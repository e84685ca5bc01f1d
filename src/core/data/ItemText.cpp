#include "core/data/ItemText.h"
#include "core/data/LanguageRegistry.h"

#include <charconv>
#include <cstdint>

#include "core/text/AnsiText.h"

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

void AddBlock(TextList& lines, const EntryLines& block) {
  lines.push_back(std::to_string(block.size()));
  for (const std::string_view line : block) lines.push_back(OneLine(line));
}

// Reads a count line and that many lines into block; false when a line is missing or the count isn't a
// decimal integer.
bool ReadBlock(const TextList& lines, std::size_t& next, EntryTexts::Builder& texts, EntryField field) {
  std::int32_t count = 0;
  if (next >= lines.size() || !ParseDecimal(lines[next], count)) return false;
  ++next;
  for (std::int32_t i = 0; i < count; ++i) {
    if (next >= lines.size()) return false;
    texts.Add(field, lines[next++]);
  }
  return true;
}

}  // namespace

TextList WriteItemText(const LanguageRegistry& reg, const Entry& entry) {
  TextList lines{std::string(kItemTextMagic), "1"};
  lines.push_back(reg.Language1 ? OneLine(reg.Language1->LowerName()) : std::string());
  lines.push_back(reg.Language2 ? OneLine(reg.Language2->LowerName()) : std::string());
  lines.push_back(entry.EntryIDText());
  AddBlock(lines, entry.Expressions1());
  AddBlock(lines, entry.Expressions2());
  AddBlock(lines, entry.Description1());
  AddBlock(lines, entry.Description2());
  return lines;
}

bool ReadItemText(const LanguageRegistry& reg, RandomSource& random, Entry& entry, const TextList& lines) {
  if (lines.empty() || lines[0] != kItemTextMagic) return false;
  std::int32_t version = 0;
  if (lines.size() < 2 || !ParseDecimal(lines[1], version) || version >= 2) return false;
  // An item whose languages match neither way is read unswapped.
  bool swapped = false;
  if (reg.HasPair()) {
    swapped = (lines.size() > 2 && lines[2] == reg.Language2->LowerName()) ||
              (lines.size() > 3 && lines[3] == reg.Language1->LowerName());
  }
  entry.NewEntryID(random);
  EntryTexts::Builder texts;
  std::size_t next = 5;
  const bool complete = ReadBlock(lines, next, texts, swapped ? EntryField::Expressions2 : EntryField::Expressions1) &&
                        ReadBlock(lines, next, texts, swapped ? EntryField::Expressions1 : EntryField::Expressions2) &&
                        ReadBlock(lines, next, texts, swapped ? EntryField::Description2 : EntryField::Description1) &&
                        ReadBlock(lines, next, texts, swapped ? EntryField::Description1 : EntryField::Description2);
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
