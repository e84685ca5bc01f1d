// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/interface/IDInput.h"

namespace nalo {
namespace {

using A = IDKeyAction;

// Checks the input of an identifier made of three 32-bit parts, each typed as up to eight
// hexadecimal digits in a field of its own. IDFieldKey judges one key at a time, TypeWholeID
// spreads a pasted identifier over the fields by the same rules, ReadIDField turns a field into a
// number, and IDPartText turns the number back into text.
TEST(IDFieldKey, HexDigitsUpToEightUnlessTypedOverSelection) {
  // Length includes the selected characters, which the typed one replaces. A digit fits while
  // Length less Selected is below 8: 8 - 1 = 7 is accepted, 9 - 1 = 8 is not. A dash or blank
  // leads on from fields 0 and 1, even when the field is empty, but not from field 2, the last.
  const struct {
    int Field;
    char32_t Ch;
    int Length;
    int Selected;
    IDKeyAction Action;
  } cases[] = {
      {0, U'7', 0, 0, A::Accept},
      {1, U'a', 7, 0, A::Accept},
      {2, U'F', 7, 0, A::Accept},
      {0, U'F', 8, 0, A::Swallow},  // a ninth digit
      {0, U'0', 8, 8, A::Accept},   // typed over the whole text
      {0, U'0', 8, 1, A::Accept},
      {1, U'0', 9, 1, A::Swallow},  // a pasted overlong text stays too long after the selection
      {0, U'g', 0, 0, A::Swallow},
      {0, U'G', 0, 0, A::Swallow},
      {0, 0x08, 8, 0, A::Accept},  // Backspace, even in a full field
      {2, 0x08, 0, 0, A::Accept},
      {0, U'-', 3, 0, A::NextField},
      {1, U' ', 8, 0, A::NextField},
      {1, U'-', 0, 0, A::NextField},
      {2, U'-', 3, 0, A::Swallow},
      {2, U' ', 3, 0, A::Swallow},
      {0, 0x16, 0, 0, A::Swallow},  // Ctrl+V
      {0, 0x03, 0, 0, A::Swallow},  // Ctrl+C
      {0, U'\r', 0, 0, A::Swallow},
      {0, U'\u00E9', 0, 0, A::Swallow},
      {0, U'\uFF11', 0, 0, A::Swallow},  // a full-width digit is no hex digit
  };
  // The cast is needed because a char32_t can't be written to a narrow stream in C++20.
  for (const auto& c : cases)
    EXPECT_EQ(IDFieldKey(c.Field, c.Ch, c.Length, c.Selected), c.Action)
        << "field " << c.Field << " char " << static_cast<std::uint32_t>(c.Ch) << " length " << c.Length;
}

TEST(ReadIDField, HexadecimalOf32BitsElseTheOldValue) {
  const struct {
    const char* Text;
    bool Valid;
    // Signed, so texts from 80000000 up give negative numbers. Rows that aren't valid don't use
    // it.
    std::int32_t Part;
  } cases[] = {
      {"0", true, 0},
      {"1234abcd", true, 0x1234ABCD},
      {"89ABCDEF", true, static_cast<std::int32_t>(0x89ABCDEFu)},
      {"FFFFFFFF", true, -1},
      {"80000000", true, INT32_MIN},
      {"000000001", true, 1},  // leading zeros don't make a number wider than 32 bits
      {"", false, 0},
      {"100000000", false, 0},
      {"12 3", false, 0},
      {" 12", false, 0},
      {"-1", false, 0},
      {"$10", false, 0},
      {"0x10", false, 0},
      {"g", false, 0},
  };
  for (const auto& c : cases) {
    // The 42 must survive a failed read, since the caller then keeps the old value.
    std::int32_t part = 42;
    EXPECT_EQ(ReadIDField(c.Text, part), c.Valid) << c.Text;
    EXPECT_EQ(part, c.Valid ? c.Part : 42) << c.Text;
  }
}

TEST(TypeWholeID, APastedIdentifierFillsTheFieldsAsTypingItDoes) {
  using Fields = std::array<std::string, 3>;
  // A text is taken whole or not at all: it's refused as soon as typing it would lose a character
  // or leave a field empty. In "1--2-3" the two dashes already lead to the last field, where the
  // third would be swallowed. Blanks and line breaks around the identifier don't matter.
  const std::pair<const char*, std::optional<Fields>> cases[] = {
      {"1234abcd-89ABCDEF-00000001", Fields{"1234abcd", "89ABCDEF", "00000001"}},
      {" \t0-ff-1\r\n", Fields{"0", "ff", "1"}},
      {"1 2 3", Fields{"1", "2", "3"}},
      {"1234abcd-89abcdef", std::nullopt},  // a field stays empty
      {"1-2-3-4", std::nullopt},            // the last dash would be dropped
      {"123456789-1-1", std::nullopt},      // so would the ninth digit
      {"1--2-3", std::nullopt},
      {"x-1-2", std::nullopt},
      {"1-2-3\b", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, fields] : cases) EXPECT_EQ(TypeWholeID(text), fields) << text;
}

TEST(IDPartText, EightUpperCaseDigitsOfTheUnsignedValue) {
  EXPECT_EQ(IDPartText(0), "00000000");
  EXPECT_EQ(IDPartText(0x1234abcd), "1234ABCD");
  EXPECT_EQ(IDPartText(-1), "FFFFFFFF");
  // Whatever IDPartText writes, ReadIDField must read back unchanged, including both ends of the
  // range.
  for (const std::int32_t part : {0, 1, -1, INT32_MIN, INT32_MAX, 0x0BADF00D}) {
    // 7 isn't among the tested parts, so a read that sets nothing is noticed.
    std::int32_t read = 7;
    EXPECT_TRUE(ReadIDField(IDPartText(part), read));
    EXPECT_EQ(read, part);
  }
}

}  // namespace
}  // namespace nalo
