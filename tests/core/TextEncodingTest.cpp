// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/TextEncoding.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "TestUtil.h"

namespace nalo {
namespace {

using namespace std::string_literals;

TEST(TextEncodingTest, EveryEncodingOfTheFilesOfOtherProgramsIsKnownByItsUsualNames) {
  const std::vector<std::string>& known = KnownEncodings();
  for (const char* name : {"UTF-8", "UTF-16LE", "UTF-16BE", "UTF-32LE", "windows-1250", "windows-1251", "windows-1252",
                           "windows-1253", "windows-1256", "windows-874", "ISO-8859-1", "ISO-8859-2", "ISO-8859-5",
                           "ISO-8859-15", "KOI8-R", "Shift_JIS", "GBK", "Big5", "EUC-KR"}) {
    EXPECT_NE(std::find(known.begin(), known.end(), name), known.end()) << name;
    EXPECT_EQ(EncodingNamed(name), name);
  }
  for (const std::string& name : known) EXPECT_EQ(EncodingNamed(name), name);  // each opens as itself

  const struct {
    const char* alias;
    std::optional<std::string> name;
  } aliases[] = {{"latin1", "ISO-8859-1"}, {"cp1251", "windows-1251"}, {"utf8", "UTF-8"},
                 {"sjis", "Shift_JIS"},    {"", std::nullopt},         {"no such code", std::nullopt}};
  for (const auto& a : aliases) EXPECT_EQ(EncodingNamed(a.alias), a.name) << a.alias;
}

TEST(TextEncodingTest, BytesBecomeComposedUtf8) {
  const struct {
    std::string bytes;
    const char* encoding;
    std::string text;
  } cases[] = {
      {"\xEA\xEE\xF8\xEA\xE0", "windows-1251", "кошка"},
      {"\xCB\xCF\xDB\xCB\xC1", "KOI8-R", "кошка"},
      {"\xDA\xDE\xE8\xDA\xD0", "ISO-8859-5", "кошка"},
      {"\xFF\xFE"
       "d\0\xF6\0g\0\n\0"s,
       "UTF-16LE", "dög\n"},                  // the byte order mark is no character
      {"\0d\0o\x03\x08"s, "UTF-16BE", "dö"},  // o and a combining diaeresis: one letter
      {"\xFF\xFE\0\0\x3D\xF6\x01\0"s, "UTF-32LE", "\xF0\x9F\x98\xBD"},
      {"\xEF\xBB\xBFo\xCC\x88l", "UTF-8", "öl"},
      {"\x93\xFA\x96\x7B", "Shift_JIS", "日本"},
      {"\xD6\xD0\xCE\xC4", "GBK", "中文"},
      {"\xA4\xA4\xA4\xE5", "Big5", "中文"},
      {"\xC7\xD1\xB1\xDB", "EUC-KR", "한글"},
      {"a\xFF"
       "b\xC3",
       "UTF-8", "a\uFFFDb\uFFFD"},       // malformed, and cut off at the end
      {"a\xE4", "US-ASCII", "a\uFFFD"},  // a byte that the encoding leaves out
  };
  for (const auto& c : cases) EXPECT_EQ(DecodedText(c.bytes, c.encoding), c.text) << c.encoding;
}

TEST(TextEncodingTest, PiecesDecodeAsTheWhole) {
  // Cut anywhere: inside a character of two bytes, between a letter and its combining marks, before the mark.
  const struct {
    std::string bytes;
    const char* encoding;
  } cases[] = {
      {"\xFF\xFE"
       "a\0\x01\x03\x08\x03"
       "b\0\x3D\xD8\x01\xDE"s,
       "UTF-16LE"},
      {"\xEF\xBB\xBF"
       "e\xCC\x81\xCC\xA3x\xE2\x82\xAC",
       "UTF-8"},
      {"\x93\xFA\x96\x7B"
       "a",
       "Shift_JIS"},
  };
  for (const auto& c : cases) {
    const std::string whole = DecodedText(c.bytes, c.encoding);
    for (std::size_t cut = 0; cut <= c.bytes.size(); ++cut) {
      TextDecoder decoder(c.encoding);
      std::string text;
      decoder.Decode(std::string_view(c.bytes).substr(0, cut), false, text);
      decoder.Decode(std::string_view(c.bytes).substr(cut), true, text);
      EXPECT_EQ(text, whole) << c.encoding << " cut at " << cut;
    }
  }
}

TEST(TextEncodingTest, WhatTheBytesShowAtSight) {
  const struct {
    std::string bytes;
    std::optional<std::string> encoding;
  } cases[] = {
      {"\xEF\xBB\xBFx", "UTF-8"},
      {"\xFF\xFEx\0", "UTF-16LE"},
      {"\xFE\xFF\0x", "UTF-16BE"},
      {"\xFF\xFE\0\0x\0\0\0"s, "UTF-32LE"},
      {"\0\0\xFE\xFF\0\0\0x"s, "UTF-32BE"},
      {"d\0o\0g\0;\0H\0u\0n\0d\0\r\0\n\0"s, "UTF-16LE"},  // Excel's "Unicode text" has no mark
      {"\0d\0o\0g"s, "UTF-16BE"},
      {"\x34\x04\x3E\x04\x3C\x04\x0D\0\x0A\0\x3A\x04\x3E\x04\x42\x04\x0D\0\x0A\0"s,
       "UTF-16LE"},  // Cyrillic: only the line breaks have zeros
      {"plain text, Stra\xDF"
       "e",
       std::nullopt},
      {"a\0b\0c\0\0\0"s, std::nullopt},  // zeros on both sides: no text
      {"a\0b,c\n"s, std::nullopt},       // one stray zero
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(EvidentEncoding(c.bytes), c.encoding) << test::ToHex(c.bytes);
}

}  // namespace
}  // namespace nalo
