// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interface/IDInput.h"

#include <cstdio>

namespace nalo {
namespace {

constexpr int kPartDigits = 8;
constexpr char32_t kBackspace = 0x08;

int HexValue(char32_t ch) {
  if (ch >= U'0' && ch <= U'9') return static_cast<int>(ch - U'0');
  if (ch >= U'A' && ch <= U'F') return static_cast<int>(ch - U'A') + 10;
  if (ch >= U'a' && ch <= U'f') return static_cast<int>(ch - U'a') + 10;
  return -1;
}

}  // namespace

IDKeyAction IDFieldKey(int field, char32_t ch, int length, int selected) {
  // Selected characters will be typed over, so they don't count: a full field with 3 of its 8
  // selected still takes a digit, one with none selected drops it.
  if (HexValue(ch) >= 0) return length - selected < kPartDigits ? IDKeyAction::Accept : IDKeyAction::Swallow;
  if (ch == kBackspace) return IDKeyAction::Accept;
  // The separator of the text form jumps to the next part, so that a whole identifier can be typed in one go.
  if ((ch == U' ' || ch == U'-') && field < 2) return IDKeyAction::NextField;
  return IDKeyAction::Swallow;
}

std::optional<std::array<std::string, 3>> TypeWholeID(std::string_view text) {
  constexpr std::string_view kAround = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kAround);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kAround) - first + 1);
  std::array<std::string, 3> fields;
  int field = 0;
  for (const char c : text) {
    // A text holding a Backspace is no identifier, though typing one is allowed.
    if (c == static_cast<char>(kBackspace)) return std::nullopt;
    // The index can't pass 2, because IDFieldKey answers NextField only while field is below 2.
    std::string& typed = fields[static_cast<std::size_t>(field)];
    switch (IDFieldKey(field, static_cast<unsigned char>(c), static_cast<int>(typed.size()), 0)) {
      case IDKeyAction::Accept: typed += c; break;
      case IDKeyAction::NextField: ++field; break;
      case IDKeyAction::Swallow: return std::nullopt;
    }
  }
  // Two separators in a row, as in "1--2", leave the middle part empty and end here.
  for (const std::string& typed : fields)
    if (typed.empty()) return std::nullopt;
  return fields;
}

std::string IDPartText(std::int32_t part) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(static_cast<std::uint32_t>(part)));
  return text;
}

bool ReadIDField(std::string_view text, std::int32_t& part) {
  if (text.empty()) return false;
  std::uint64_t value = 0;
  for (const char c : text) {
    const int digit = HexValue(static_cast<unsigned char>(c));
    if (digit < 0) return false;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    // Testing after every digit ends the loop long before 64 bits could overflow, while
    // "000000001" still reads as 1.
    if (value > 0xFFFFFFFFu) return false;
  }
  part = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
  return true;
}

}  // namespace nalo
