// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The identifier fields of Find by ID: what a typed character does in one of the three fields, and how a field's
// text is read when the dialog is confirmed.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nalo {

enum class IDKeyAction {
  Accept,     // the field takes the character
  Swallow,    // the character is dropped
  NextField,  // dropped, and the focus moves to the next field
};

// field: 0, 1 or 2 from the left; ch: the typed character (a control character for Backspace, Ctrl+V...);
// length: the characters the field holds; selected: how many of them are selected and would be typed over.
IDKeyAction IDFieldKey(int field, char32_t ch, int length, int selected);

// A pasted text that is a whole identifier: the three fields as typing the text into the empty first field
// leaves them (blanks and line breaks around it don't count). None when typing it would drop a character or
// leave a field empty, so that pasting anything else keeps its usual effect.
std::optional<std::array<std::string, 3>> TypeWholeID(std::string_view text);

// A part shown in its field: 8 upper-case hexadecimal digits, the 32 bits taken as unsigned.
std::string IDPartText(std::int32_t part);

// A field's text read as a hexadecimal number of at most 32 bits (leading zeros don't count against that), so
// FFFFFFFF reads as -1. Anything else, the empty text included, answers false and leaves part as it was.
[[nodiscard]] bool ReadIDField(std::string_view text, std::int32_t& part);

}  // namespace nalo
