// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/AnsiText.h"

#include <algorithm>

namespace nalo {
namespace {

// Folds case, ranks characters and cleans names in texts of one byte per character. Case goes
// through a table of 256 entries made at compile time. AlphabetOrder fills two tables once, rank_
// for Compare and sortByte_ for the sort keys, and both give the same order. The name functions
// build on one another: SafePathName on SafeFileName, and that on TrimBlanksAndControls.
constexpr std::array<unsigned char, 256> MakeLowerTable() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[i] = static_cast<unsigned char>(i);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<unsigned char>(c + 32);
  // These capitals lie 32 below their small letters, as À (0xC0) and à (0xE0); 0xD7 is ×, which
  // would become ÷.
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) table[c] = static_cast<unsigned char>(c + 32);
  table[0x8A] = 0x9A;  // Š
  table[0x8C] = 0x9C;  // Œ
  table[0x8E] = 0x9E;  // Ž
  table[0x9F] = 0xFF;  // Ÿ
  return table;
}

constexpr auto kLowerTable = MakeLowerTable();

bool IsUnsafeFileChar(char c) {
  return c == '"' || c == '*' || c == '/' || c == ':' || c == '<' || c == '>' || c == '?' || c == '\\' || c == '|' ||
         c == '\0';
}

bool IsBlankOrControl(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

}  // namespace

char LowerAnsiChar(char c) {
  return static_cast<char>(kLowerTable[static_cast<unsigned char>(c)]);
}

std::string LowerAnsi(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LowerAnsiChar(c);
  return out;
}

bool SameTextNoCase(std::string_view a, std::string_view b) {
  // The sizes come first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAnsiChar(x) == LowerAnsiChar(y); });
}

AlphabetOrder::AlphabetOrder(std::string_view alphabet) {
  // Backwards, so that the first position of a repeated character is written last and wins: in
  // "aba", "a" gets 3 and then 1.
  for (std::size_t i = alphabet.size(); i-- > 0;)
    rank_[static_cast<unsigned char>(alphabet[i])] = static_cast<int>(i) + 1;
  // The ranks in use, renumbered densely from 0 in their order.
  std::array<int, 256> byRank{};
  for (int c = 0; c < 256; ++c) byRank[static_cast<std::size_t>(c)] = c;
  std::sort(byRank.begin(), byRank.end(), [this](int a, int b) { return rank_[a] < rank_[b]; });
  // With the alphabet "ba", absent characters get 0, "b" 1 and "a" 2. The number rises only where
  // the rank changes, at most 255 times, so it fits a byte.
  unsigned char dense = 0;
  for (std::size_t i = 0; i < byRank.size(); ++i) {
    if (i > 0 && rank_[byRank[i]] != rank_[byRank[i - 1]]) ++dense;
    sortByte_[byRank[i]] = dense;
  }
}

void AlphabetOrder::MapToSortBytes(std::string& text, std::size_t from) const {
  for (std::size_t i = from; i < text.size(); ++i) text[i] = static_cast<char>(SortByte(text[i]));
}

void AlphabetOrder::AppendSortKey(std::string_view text, std::string& key) const {
  const std::size_t start = key.size();
  key.append(text);
  MapToSortBytes(key, start);
}

std::uint64_t AlphabetOrder::SortKeyPrefix(std::string_view text, std::uint32_t& keyLength) const {
  keyLength = static_cast<std::uint32_t>(text.size());
  std::uint64_t prefix = 0;
  // The first character lands in the highest byte, so comparing two prefixes as numbers compares
  // the texts from the left. Short texts are filled up with 0, which is also a real sort byte, so
  // keyLength has to tell such texts apart. With the alphabet "ba", "b" gives 0x01 followed by
  // seven zero bytes, and length 1.
  for (std::size_t i = 0; i < 8; ++i) prefix = prefix << 8 | (i < text.size() ? SortByte(text[i]) : 0);
  return prefix;
}

int AlphabetOrder::Compare(std::string_view a, std::string_view b) const {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int ra = rank_[static_cast<unsigned char>(a[i])];
    const int rb = rank_[static_cast<unsigned char>(b[i])];
    if (ra != rb) return ra < rb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int AlphabetCompare(std::string_view a, std::string_view b, std::string_view alphabet) {
  return AlphabetOrder(alphabet).Compare(a, b);
}

std::string SafeFileName(std::string_view text) {
  std::string out(text);
  // Before the trim, so a NUL at either end becomes "_" and stays instead of going as a control
  // character.
  std::replace_if(out.begin(), out.end(), IsUnsafeFileChar, '_');
  out = TrimBlanksAndControls(out);
  return out.empty() ? "_" : out;
}

std::string TrimBlanksAndControls(std::string_view text) {
  const auto first = std::find_if_not(text.begin(), text.end(), IsBlankOrControl);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), IsBlankOrControl).base();
  // In a text of blanks only, first is the end and last the beginning, so the result is empty.
  return first < last ? std::string(first, last) : std::string();
}

std::string ChangeFileExt(std::string_view name, std::string_view extension) {
  return std::string(name.substr(0, name.rfind('.'))).append(extension);
}

std::string SafePathName(std::string_view text) {
  std::string out = SafeFileName(text);
  // SafeFileName never answers an empty text, so only dots match here: ".." becomes "__".
  if (out.find_first_not_of('.') == std::string::npos) out.assign(out.size(), '_');
  return out;
}

bool HasControlChars(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) == 127; });
}

bool IsSafePathName(std::string_view name) {
  if (name.empty() || name.find_first_not_of('.') == std::string_view::npos) return false;
  // The length is given because the NUL would otherwise end the literal.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace nalo
