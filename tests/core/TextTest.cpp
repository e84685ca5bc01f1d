// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "TestUtil.h"
#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace {

// Checks the text helpers that other code relies on for stored bytes, sorting and disk names. Code
// page tests turn bytes into UTF-8 and back, the AnsiText tests fold, compare and clean such
// bytes, and the FileNames tests carry names to and from the file system. Tests share no state,
// and the folder test works in its own temporary folder. The round trip below walks the pages by
// number from 0 to Cp1258, so a page numbered after Cp1258 would go unchecked.
TEST(CodePage, EveryByteSurvivesARoundTripInEveryCodePage) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  for (int p = 0; p <= static_cast<int>(CodePage::Cp1258); ++p) {
    const auto page = static_cast<CodePage>(p);
    const auto back = EncodeFromUtf8(DecodeToUtf8(all, page), page);
    // Stops here on failure, because the next line dereferences the optional.
    ASSERT_TRUE(back) << p;
    EXPECT_EQ(*back, all) << p;
  }
}

TEST(CodePage, Windows1252Characters) {
  // Byte 0x81 has no character in Windows-1252 and becomes the control character U+0081, which is
  // what lets it survive a round trip.
  EXPECT_EQ(DecodeToUtf8("\x80\xE9\x81\x9F"), "\u20AC\u00E9\u0081\u0178");
  EXPECT_EQ(EncodeFromUtf8("caf\u00E9 \u20AC"), std::string("caf\xE9 \x80"));
  char32_t rejected = 0;
  // One character without a place in the page fails the whole text, and the out parameter then
  // names that character.
  EXPECT_FALSE(EncodeFromUtf8("\u0416", CodePage::Cp1252, &rejected));
  EXPECT_EQ(rejected, U'\u0416');
  EXPECT_EQ(EncodeFromUtf8("\u0416", CodePage::Cp1251), std::string("\xC6"));
  // 0xC3 announces a two-byte sequence that never ends, so this fails as malformed UTF-8, not as a
  // character the page lacks.
  EXPECT_FALSE(EncodeFromUtf8("\xC3", CodePage::Cp1252));
  EXPECT_FALSE(EncodeFromUtf8("\xED\xA0\x80", CodePage::Cp1252));  // a UTF-16 surrogate
}

TEST(CodePage, CharsetSelectsTheCodePage) {
  EXPECT_EQ(CodePageOfCharset(0), CodePage::Cp1252);
  EXPECT_EQ(CodePageOfCharset(1), CodePage::Cp1252);
  EXPECT_EQ(CodePageOfCharset(204), CodePage::Cp1251);
  EXPECT_EQ(CodePageOfCharset(238), CodePage::Cp1250);
  EXPECT_EQ(CodePageOfCharset(222), CodePage::Cp874);
  // Charsets 1 and 128 give the same page as 0, so getting Cp1252 back doesn't tell which charset
  // was asked for.
  EXPECT_EQ(CodePageOfCharset(128), CodePage::Cp1252);
}

TEST(AnsiText, LowerCaseFollowsWindows1252) {
  // Most accented capitals lie 0x20 below their small letters (C0 to E0), but 8A, 8C and 8E move
  // by 0x10 and 9F goes to FF. D7 is the multiplication sign and DF is already small, so both
  // stay.
  EXPECT_EQ(LowerAnsi("ABC xyz \xC0\xDE\xD7\x8A\x8C\x8E\x9F\xDF"), "abc xyz \xE0\xFE\xD7\x9A\x9C\x9E\xFF\xDF");
  EXPECT_TRUE(SameTextNoCase("English", "ENGLISH"));
  EXPECT_FALSE(SameTextNoCase("English", "Englis"));
}

TEST(AnsiText, AlphabetCompare) {
  const std::string_view alphabet = "aAbB";
  EXPECT_EQ(AlphabetCompare("a", "A", alphabet), -1);
  EXPECT_EQ(AlphabetCompare("B", "b", alphabet), 1);
  EXPECT_EQ(AlphabetCompare("ab", "ab", alphabet), 0);
  // A text that is the beginning of another sorts before it.
  EXPECT_EQ(AlphabetCompare("a", "ab", alphabet), -1);
  EXPECT_EQ(AlphabetCompare("x", "a", alphabet), -1);  // outside the alphabet ranks 0
  EXPECT_EQ(AlphabetCompare("x", "y", alphabet), 0);
  // x and y are both outside the alphabet and tie, so the second characters decide, and b comes
  // after a.
  EXPECT_EQ(AlphabetCompare("xb", "ya", alphabet), 1);
  EXPECT_EQ(AlphabetCompare("a", "a", "aa"), 0);  // the first occurrence decides
}

// Rows are sorted by texts mapped to sort bytes and compared as plain bytes; that must order them as Compare
// does, ranks 0 and shorter texts included.
TEST(AnsiText, SortBytesCompareAsTheAlphabetDoes) {
  std::string everyByte(256, '\0');
  // Holds each byte value once, from 255 down to 0, so this alphabet reverses plain byte order and
  // leaves no byte unranked.
  for (int c = 0; c < 256; ++c) everyByte[static_cast<std::size_t>(c)] = static_cast<char>(255 - c);
  // The explicit length keeps the zero byte and the z after it, since a bare literal would end at
  // the zero.
  const std::vector<std::string> alphabets = {"", "aAbB", "cba", "abca", std::string("\xFF\x00z", 3), everyByte};
  const std::vector<std::string> texts = {"",
                                          "a",
                                          "A",
                                          "b",
                                          "ab",
                                          "ba",
                                          "x",
                                          "y",
                                          "xb",
                                          "ya",
                                          "c",
                                          "cc",
                                          "aa",
                                          "z",
                                          std::string("\x00", 1),
                                          "\xFF",
                                          "\x80"
                                          "a",
                                          "a\x80"};
  // The library's compare promises only the sign of its result, so it is reduced to -1, 0 or 1
  // before it is set against Compare.
  const auto sign = [](int v) { return (v > 0) - (v < 0); };
  for (const std::string& alphabet : alphabets) {
    const AlphabetOrder order(alphabet);
    for (const std::string& a : texts)
      for (const std::string& b : texts) {
        // MapToSortBytes rewrites its text in place, so it gets copies and Compare still sees the
        // originals.
        std::string ka = a;
        std::string kb = b;
        order.MapToSortBytes(ka, 0);
        order.MapToSortBytes(kb, 0);
        // Strings compare their characters as unsigned bytes, so a mapped byte of 0x80 or more
        // sorts high even where char is signed.
        EXPECT_EQ(sign(std::string_view(ka).compare(kb)), order.Compare(a, b))
            << "alphabet of " << alphabet.size() << ": " << a << " / " << b;
      }
  }
}

TEST(AnsiText, SafeFileName) {
  EXPECT_EQ(SafeFileName(" a:b "), "a_b");
  EXPECT_EQ(SafeFileName("???"), "___");
  // Blanks are trimmed before anything is replaced. Nothing is left here, and a single underscore
  // stands in for the empty name.
  EXPECT_EQ(SafeFileName("   "), "_");
  // Each forbidden character gets its own underscore, so the seven between a and b give seven.
  EXPECT_EQ(SafeFileName("a\"*/<>\\|b"), "a_______b");
  // Control characters at the ends are trimmed like blanks, while the accented letter stays as its
  // Windows-1252 byte.
  EXPECT_EQ(SafeFileName("\t\x01x\xE9\x02\n"), "x\xE9");
  EXPECT_EQ(SafeFileName(std::string_view("a\0b", 3)), "a_b");
}

TEST(AnsiText, SafePathNames) {
  EXPECT_TRUE(IsSafePathName("English"));
  EXPECT_TRUE(IsSafePathName(".hidden"));
  EXPECT_TRUE(IsSafePathName("a.b"));
  // Names made only of dots are refused at any length, though a dot before or between letters is
  // fine.
  for (std::string_view bad :
       std::initializer_list<std::string_view>{"", ".", "..", "...", "a/b", "a\\b", std::string_view("a\0b", 3)})
    EXPECT_FALSE(IsSafePathName(bad)) << bad;
}

TEST(FileNames, ListFolderMatchesWildcardsFoldersIncludedPipesLeftOut) {
  test::TempFolder dir;
  test::WriteBytes(dir / "one.dat", "");
  test::WriteBytes(dir / "TWO.DAT", "");
  test::WriteBytes(dir / "three.txt", "");
  std::filesystem::create_directory(dir / "four.dat");
  test::MakePipe(dir / "x.dat");
  // The link and its target both fit the wildcard, but a link counts as what it points to, so one
  // to a pipe is left out, and so is the dangling one below.
  std::filesystem::create_symlink(dir / "x.dat", dir / "link.dat");
  std::filesystem::create_symlink(dir / "none", dir / "dangling.dat");
  auto names = ListFolder(dir.Path(), "*.dat");
  // Folder iteration has no fixed order. Sorting puts TWO.DAT first because capitals have lower
  // byte values, and its presence shows that the wildcard ignores case.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::filesystem::path>{"TWO.DAT", "four.dat", "one.dat"}));
  EXPECT_TRUE(ListFolder(dir / "missing", "*").empty());
}

TEST(FileNames, StoredNamesAndDiskNames) {
  // The literal is split because a hex escape takes in every hex digit after it, and the a of
  // "ais" is one.
  EXPECT_EQ(AnsiToPath("Fran\xE7"
                       "ais")
                .string(),
            "Fran\u00E7ais");
  EXPECT_EQ(PathNameToAnsi("Fran\u00E7ais"), std::string("Fran\xE7"
                                                         "ais"));
  // A name that Windows-1252 can't hold is stored as its UTF-8; one that isn't UTF-8 has no stored form.
  EXPECT_EQ(PathNameToAnsi("\u0416"), std::string("\u0416"));
  // The two bytes D0 96 come back as one Cyrillic letter, not as the two characters they would be
  // in Windows-1252.
  EXPECT_EQ(AnsiToPath("\u0416").string(), "\u0416");
  EXPECT_FALSE(PathNameToAnsi("\xD0"));
}

}  // namespace
}  // namespace nalo
