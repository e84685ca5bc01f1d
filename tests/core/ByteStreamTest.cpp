// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/ByteStream.h"

#include <gtest/gtest.h>

#include "TestUtil.h"

namespace nalo {
namespace {

using test::Hex;
using test::ToHex;

// Checks the byte formats of numbers, texts and text lists by writing values to a StringSink,
// comparing the bytes as hex, and reading them back through a ByteReader. Texts carry their length
// as a variable-length number, so the number tests come first and the text and list tests build on
// them. Damaged input must end in a StreamError.
std::string VarIntBytes(std::int32_t v) {
  StringSink sink;
  WriteVarInt(sink, v);
  return ToHex(sink.Bytes);
}

TEST(ByteStream, VarIntBytesAndRoundTrip) {
  // Seven bits go into each byte, highest group first, and every byte but the last has its top bit
  // set: 300 is 2 * 128 + 44, so 82 2C. The values are 64 bits wide to let 4294967295 stand beside
  // -1, whose 32 bits are the same.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00"},
      {127, "7F"},
      {128, "81 00"},
      {300, "82 2C"},
      {16384, "81 80 00"},
      {2147483647, "87 FF FF FF 7F"},
      {-1, "8F FF FF FF 7F"},
      {4294967295LL, "8F FF FF FF 7F"},
      {-2, "8F FF FF FF 7E"},
  };
  for (const auto& [value, bytes] : cases) {
    const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    EXPECT_EQ(VarIntBytes(v), bytes) << value;
    const std::string raw = Hex(bytes);
    ByteReader in(raw);
    EXPECT_EQ(ReadVarInt(in), v) << value;
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(ByteStream, VarIntLongerThanFiveBytesKeepsLow32Bits) {
  // The leading 1 is shifted by five groups, 35 bits in all, and drops out of the 32-bit result,
  // which leaves the 5.
  const std::string raw = Hex("81 80 80 80 80 05");
  ByteReader in(raw);
  EXPECT_EQ(ReadVarInt(in), 5);
}

TEST(ByteStream, Int32IsLittleEndianTwosComplement) {
  StringSink sink;
  WriteInt32(sink, 1);
  WriteInt32(sink, -1);
  WriteInt32(sink, 0x12345678);
  EXPECT_EQ(ToHex(sink.Bytes), "01 00 00 00 FF FF FF FF 78 56 34 12");
  ByteReader in(sink.Bytes);
  EXPECT_EQ(ReadInt32(in), 1);
  EXPECT_EQ(ReadInt32(in), -1);
  EXPECT_EQ(ReadInt32(in), 0x12345678);
}

TEST(ByteStream, SwapPairsAndXorAreTheirOwnInverse) {
  // The last character of an odd length has no partner and stays in its place.
  EXPECT_EQ(SwapPairs("abcde"), "badce");
  EXPECT_EQ(SwapPairs("abcd"), "badc");
  EXPECT_EQ(SwapPairs(SwapPairs("abcde")), "abcde");
  EXPECT_EQ(XorText(XorText("text", 0x5A), 0x5A), "text");
  EXPECT_EQ(XorText("A", 0x01), "@");
}

TEST(ByteStream, TextsAndScrambledTexts) {
  StringSink sink;
  WriteText(sink, "");
  WriteScrambledText(sink, "", 0x21);
  WriteScrambledText(sink, "x", 0x21);
  WriteScrambledText(sink, "abc", 0x21);
  // The length is written plain. "x" has no partner and is only XORed, while "abc" is swapped to
  // "bac" first.
  const std::string expected = "00 00 01 " + ToHex(std::string(1, 'x' ^ 0x21)) + " 03 " + ToHex(XorText("bac", 0x21));
  EXPECT_EQ(ToHex(sink.Bytes), expected);
  ByteReader in(sink.Bytes);
  EXPECT_EQ(ReadText(in), "");
  EXPECT_EQ(ReadScrambledText(in, 0x21), "");
  EXPECT_EQ(ReadScrambledText(in, 0x21), "x");
  EXPECT_EQ(ReadScrambledText(in, 0x21), "abc");
}

TEST(ByteStream, LongScrambledTextsKeepTheirPairsAcrossPieces) {
  // Written a piece at a time: odd lengths and lengths past a piece must scramble as the whole text does.
  for (const std::size_t length : {255u, 256u, 257u, 513u}) {
    std::string text(length, '\0');
    // Neighbouring bytes differ and the pattern repeats only after 256 bytes, so a pair swapped
    // wrongly or not at all shows.
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(i * 7 + 1);
    StringSink sink;
    WriteScrambledText(sink, text, kTableFileKey);
    StringSink whole;
    WriteText(whole, XorText(SwapPairs(text), kTableFileKey));
    EXPECT_EQ(sink.Bytes, whole.Bytes) << length;
    ByteReader in(sink.Bytes);
    EXPECT_EQ(ReadScrambledText(in, kTableFileKey), text) << length;
  }
}

TEST(ByteStream, TextListKeepsItsContentAtTheEndOfData) {
  StringSink sink;
  const TextList written{"one", "", "three"};
  WriteTextList(sink, written, kTableFileKey);
  ByteReader in(sink.Bytes);
  TextList list{"old"};
  ReadTextList(in, list, kTableFileKey);
  EXPECT_EQ(list, written);
  // Reading at the end of the data leaves the list as it was, whereas the first read replaced
  // "old".
  ReadTextList(in, list, kTableFileKey);
  EXPECT_EQ(list, written);
}

TEST(ByteStream, ShortDataAndImpossibleLengthsFail) {
  // In turn: no length at all, 5 bytes promised but 2 there, a length of 32 set bits, and two
  // lengths whose last byte never comes.
  const char* damaged[] = {"", "05 61 62", "8F FF FF FF 7F 61", "81", "FF FF FF FF FF"};
  for (const char* bytes : damaged) {
    const std::string raw = Hex(bytes);
    ByteReader in(raw);
    EXPECT_THROW(ReadText(in), StreamError) << bytes;
  }
  // A count of four billion texts with two bytes left allocates no more than the bytes can hold, and keeps
  // the two texts read before the data ends.
  const std::string raw = Hex("8F FF FF FF 7F 00 00");
  ByteReader in(raw);
  TextList list{"old"};
  EXPECT_THROW(ReadTextList(in, list, 1), StreamError);
  // Each 00 is an empty text. The third read finds no data and throws, and "old" is gone by then.
  EXPECT_EQ(list, (TextList{"", ""}));
  const std::string shortInt = Hex("01 02 03");
  ByteReader intIn(shortInt);
  EXPECT_THROW(ReadInt32(intIn), StreamError);
}

TEST(ByteStream, KeysDiffer) {
  EXPECT_NE(kLanguageFileKey, kTableFileKey);
  EXPECT_NE(kLanguageFileKey, kFileListKey);
  EXPECT_NE(kTableFileKey, kFileListKey);
}

}  // namespace
}  // namespace nalo
