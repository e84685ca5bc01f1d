// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/LanguageRegistry.h"

#include <gtest/gtest.h>

#include <cstring>

#include "TestUtil.h"
#include "core/io/SafeFile.h"
#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace {

// Checks a language from its stored bytes up to the registry that manages the files. The helpers
// write a language into memory and read bytes back, and a handmade writer produces files of older
// versions, so the tests can compare whole, old, cut and damaged input. Further tests cover what a
// language does to expressions, marking words to omit and replacing equal words and characters.
// The last group covers the registry: loading, finding, removing, and keeping names unique and
// inside their folder.
std::string LanguageBytes(const Language& lang) {
  StringSink sink;
  EXPECT_TRUE(lang.WriteLanguage(sink));
  return sink.Bytes;
}

// Reading can fail by returning false or by throwing StreamError. Both leave ok false, and the
// language is returned either way, so a test can look at the fields that were read before the
// failure.
Language ReadBack(const std::string& bytes, bool expectOk = true) {
  Language lang;
  ByteReader in(bytes);
  bool ok = false;
  try {
    ok = lang.ReadLanguage(in);
  } catch (const StreamError&) {
  }
  EXPECT_EQ(ok, expectOk);
  return lang;
}

// The values differ from the defaults, so a field that gets lost on the way shows up as a default.
// Locale is left empty, which keeps the file at version 4.
Language SampleLanguage() {
  Language lang;
  lang.Name = "English";
  lang.Alphabet = "aAbB";
  lang.OmitExpressions = {"to", "the"};
  lang.FontSize = 14;
  lang.FontName = "DejaVu Sans";
  lang.Charset = 238;
  // A backslash before a blank joins two words into one: the second group is "much" with "a lot"
  // and "many".
  lang.EqualWordsFromLines({"colour color", "much a\\ lot many"});
  lang.EqualChars = {"a\xE0\xE1"};
  return lang;
}

TEST(Language, NewLanguageDefaults) {
  const Language lang;
  EXPECT_EQ(lang.Alphabet.size(), 125u);
  EXPECT_EQ(lang.Alphabet.substr(0, 14), "_0123456789@Aa");
  // The last three of the 125 characters, from index 122. Together with the length and the first
  // 14, this fixes both ends of the default alphabet.
  EXPECT_EQ(lang.Alphabet.substr(122), "\xFFZz");
  EXPECT_EQ(lang.FontSize, 10);
  EXPECT_EQ(lang.FontName, "Arial");
  EXPECT_EQ(lang.Charset, 1);
}

TEST(Language, FileRoundTripWritesVersion4) {
  const Language lang = SampleLanguage();
  const std::string bytes = LanguageBytes(lang);
  EXPECT_EQ(bytes[0], 4);
  // The character set is the last field of a version 4 file and takes one byte: the code for 238,
  // not the number itself.
  EXPECT_EQ(static_cast<unsigned char>(bytes.back()), CharsetToCode(238));
  const Language back = ReadBack(bytes);
  EXPECT_EQ(back.Name, lang.Name);
  EXPECT_EQ(back.Alphabet, lang.Alphabet);
  EXPECT_EQ(back.OmitExpressions, lang.OmitExpressions);
  EXPECT_EQ(back.FontSize, 14);
  EXPECT_EQ(back.FontName, "DejaVu Sans");
  EXPECT_EQ(back.Charset, 238);
  EXPECT_EQ(back.EqualWords, lang.EqualWords);
  EXPECT_EQ(back.EqualChars, lang.EqualChars);
  // Scrambled: the name is not readable in the file.
  EXPECT_EQ(bytes.find("English"), std::string::npos);
}

// Files of older versions, made field by field as those versions wrote them.
std::string OldLanguageFile(int version) {
  // The fields must be written in the order in which the reader takes them. Each later version
  // keeps what came before and appends its own: the font from 2, equal words and characters from
  // 3, the character set from 4.
  StringSink out;
  WriteVarInt(out, version);
  WriteScrambledText(out, "Old", kLanguageFileKey);
  WriteScrambledText(out, "ab", kLanguageFileKey);
  WriteTextList(out, {"to"}, kLanguageFileKey);
  if (version >= 2) {
    WriteVarInt(out, 12);
    WriteScrambledText(out, "Serif", kLanguageFileKey);
  }
  if (version >= 3) {
    WriteTextList(out, {"you thou"}, kLanguageFileKey);
    WriteTextList(out, {"e\xE9"}, kLanguageFileKey);
  }
  // Code 15 stands for character set 204, as the expected values below show.
  if (version >= 4) WriteByte(out, 15);
  if (version >= 5) WriteScrambledText(out, "a field of a newer version", kLanguageFileKey);
  return out.Bytes;
}

TEST(Language, OlderAndNewerVersionsKeepDefaultsForWhatTheyLack) {
  struct Case {
    int version, fontSize;
    const char* fontName;
    std::size_t equalWords, equalChars;
    int charset;
  };
  // A field that a version lacks keeps its default: version 1 has neither font nor groups and
  // reads as size 10, Arial, no groups and character set 1. Version 5 must read like 4 in the
  // fields compared here.
  const Case cases[] = {{1, 10, "Arial", 0, 0, 1},
                        {2, 12, "Serif", 0, 0, 1},
                        {3, 12, "Serif", 1, 1, 1},
                        {4, 12, "Serif", 1, 1, 204},
                        {5, 12, "Serif", 1, 1, 204}};
  for (const Case& c : cases) {
    const Language lang = ReadBack(OldLanguageFile(c.version));
    EXPECT_EQ(lang.Name, "Old") << c.version;
    EXPECT_EQ(lang.OmitExpressions, TextList{"to"}) << c.version;
    EXPECT_EQ(lang.FontSize, c.fontSize) << c.version;
    EXPECT_EQ(lang.FontName, c.fontName) << c.version;
    EXPECT_EQ(lang.EqualWords.size(), c.equalWords) << c.version;
    EXPECT_EQ(lang.EqualChars.size(), c.equalChars) << c.version;
    EXPECT_EQ(lang.Charset, c.charset) << c.version;
  }
}

TEST(Language, ALocaleMakesAVersion5FileAndUnicodeIsCode19) {
  Language lang = SampleLanguage();
  lang.Locale = "el";
  const std::string bytes = LanguageBytes(lang);
  // The version follows from the content: a locale needs version 5, an empty one gives 4.
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(ReadBack(bytes).Locale, "el");
  // Without it the file is version 4, as every earlier writer wrote it.
  lang.Locale.clear();
  EXPECT_EQ(LanguageBytes(lang), LanguageBytes(SampleLanguage()));
  EXPECT_EQ(LanguageBytes(lang)[0], 4);

  Language unicode = NewUnicodeLanguage();
  unicode.Name = "\u65E5\u672C\u8A9E";
  unicode.Locale = "ja";
  // The default alphabet holds bytes above 127, which aren't valid UTF-8 by themselves, so a
  // Unicode language has to start with the decoded form.
  EXPECT_EQ(unicode.Alphabet, DecodeToUtf8(kDefaultAlphabet));
  const std::string unicodeBytes = LanguageBytes(unicode);
  const Language back = ReadBack(unicodeBytes);
  EXPECT_TRUE(back.IsUnicode());
  EXPECT_EQ(back.Rules().EncodingName(), "utf-8");
  EXPECT_EQ(back.Alphabet, unicode.Alphabet);
  EXPECT_EQ(back.Locale, "ja");
  EXPECT_EQ(back.Name, unicode.Name);
  // A reader of version 4 finds code 19 where the character set stands, which it reads as the default set.
  unicode.Locale.clear();
  // The last byte is the character set's code only because the locale was cleared just above.
  // Otherwise the locale would follow it.
  EXPECT_EQ(static_cast<unsigned char>(LanguageBytes(unicode).back()), 19);
}

TEST(Language, ATagThatIsNoLocaleReadsAsNone) {
  // A valid tag is brought to its usual case, "pt-br" to "pt-BR". Text that is no tag reads as an
  // empty locale without failing the whole file.
  for (const char* stored : {"pt-br", "not a tag", ""}) {
    Language lang = SampleLanguage();
    lang.Locale = stored;
    const Language back = ReadBack(LanguageBytes(lang));
    EXPECT_EQ(back.Locale, std::string(stored) == "pt-br" ? "pt-BR" : "") << stored;
  }
}

TEST(Language, ConvertingToUnicodeKeepsEveryCharacter) {
  Language greek;
  greek.Charset = 161;
  greek.Alphabet = "\xC1\xE1\xC2\xE2";  // Αα Ββ in Windows-1253
  greek.OmitExpressions = {"\xEF"};     // ο
  greek.EqualWordsFromLines({"\xE1\xE2 \xE2\xE1"});
  greek.EqualChars = {"\xE1\xDC"};  // α ά
  // Converts the alphabet and all three lists together with the character set. A list left in
  // Windows-1253 would no longer match any text.
  greek.ConvertToUnicode();
  EXPECT_TRUE(greek.IsUnicode());
  EXPECT_EQ(greek.Alphabet, "\u0391\u03B1\u0392\u03B2");
  EXPECT_EQ(greek.OmitExpressions, TextList{"\u03BF"});
  EXPECT_EQ(greek.EqualWordsToLines(), TextList{"\u03B1\u03B2 \u03B2\u03B1"});
  EXPECT_EQ(greek.EqualChars, TextList{"\u03B1\u03AC"});
  // The first character of a group stands for the others, so ά becomes α. This works on whole
  // characters, although each now takes two bytes.
  EXPECT_EQ(greek.CanonicalizeExpression("\u03AC"), "\u03B1");
  // A Unicode blank ends a word: the omit expression and the equal word are found beside it.
  EXPECT_EQ(greek.MarkOmitExpressions("\u03BF\u3000\u03B2"), "{\u03BF}\u3000\u03B2");
  // The group's key is αβ, so the word βα is replaced by it while the no-break space and the x
  // stay as they were.
  EXPECT_EQ(greek.CanonicalizeExpression("\u03B2\u03B1\u00A0x"), "\u03B1\u03B2\u00A0x");
}

TEST(Language, CharsetCodes) {
  EXPECT_EQ(CharsetToCode(0), 0);
  EXPECT_EQ(CharsetToCode(77), 3);
  EXPECT_EQ(CharsetToCode(255), 18);
  // A number that isn't in the table gets code 1, the default character set.
  EXPECT_EQ(CharsetToCode(3), 1);
  EXPECT_EQ(CodeToCharset(18), 255);
  EXPECT_EQ(CodeToCharset(19), kUnicodeCharset);
  // Code 19 is the last one known. Anything above it reads as the default set, so a file with an
  // unknown code still loads.
  EXPECT_EQ(CodeToCharset(20), 1);
  EXPECT_EQ(CodeToCharset(200), 1);
}

TEST(Language, TruncatedFileKeepsWhatWasRead) {
  // Cut inside the font name: name, alphabet, omit expressions and font size survive.
  StringSink cut;
  WriteVarInt(cut, 4);
  WriteScrambledText(cut, "English", kLanguageFileKey);
  WriteScrambledText(cut, "ab", kLanguageFileKey);
  WriteTextList(cut, {"to", "the"}, kLanguageFileKey);
  WriteVarInt(cut, 14);
  // The literal is split because A is a hexadecimal digit: written in one piece, the escape would
  // swallow it and give the single byte 5A. As it stands, a length of five is followed by only two
  // bytes.
  cut.Put(
      "\x05"
      "Ar");
  const Language lang = ReadBack(cut.Bytes, false);
  EXPECT_EQ(lang.Name, "English");
  EXPECT_EQ(lang.OmitExpressions, (TextList{"to", "the"}));
  EXPECT_EQ(lang.FontSize, 14);
  // The default stays: a font name that was read in part must not replace it.
  EXPECT_EQ(lang.FontName, "Arial");
  EXPECT_TRUE(lang.EqualWords.empty());
  // Every shorter prefix of a whole file fails cleanly.
  const std::string full = LanguageBytes(SampleLanguage());
  // n stays below the full size, so failure is expected each time. Even the longest prefix fails,
  // because the byte it lacks is the character set's code.
  for (std::size_t n = 0; n < full.size(); ++n) ReadBack(full.substr(0, n), n >= full.size());
}

TEST(Language, ADamagedListCountKeepsTheTextsBeforeTheDamage) {
  // The first pass damages the omit expressions, the second the equal words, which come later in
  // the file.
  for (const bool inEqualWords : {false, true}) {
    StringSink cut;
    WriteVarInt(cut, 4);
    WriteScrambledText(cut, "English", kLanguageFileKey);
    WriteScrambledText(cut, "ab", kLanguageFileKey);
    // The fields in between have to be present and whole, or the reader wouldn't be at the equal
    // words when it meets the bad count.
    if (inEqualWords) {
      WriteTextList(cut, {"to"}, kLanguageFileKey);
      WriteVarInt(cut, 12);
      WriteScrambledText(cut, "Arial", kLanguageFileKey);
    }
    WriteVarInt(cut, 9);  // nine texts stated, two follow
    WriteScrambledText(cut, inEqualWords ? "colour color" : "to", kLanguageFileKey);
    WriteScrambledText(cut, inEqualWords ? "much a\\ lot" : "the", kLanguageFileKey);
    const Language lang = ReadBack(cut.Bytes, false);
    if (inEqualWords) {
      // Both texts that follow the count of nine are kept, and already split into groups, though
      // the read as a whole fails.
      ASSERT_EQ(lang.EqualWords.size(), 2u);
      EXPECT_EQ(lang.EqualWords[1].KeyWord, "much");
      EXPECT_EQ(lang.FontSize, 12);
    } else {
      EXPECT_EQ(lang.OmitExpressions, (TextList{"to", "the"}));
    }
  }
}

TEST(Language, EqualWordsLines) {
  Language lang;
  lang.EqualWordsFromLines({"colour color", "colour", "", "  much a\\ lot   lots ", "a\\ b c d"});
  // Five lines give three groups: "colour" alone has nothing equal to it, and the empty line has
  // no key. Extra blanks are dropped.
  ASSERT_EQ(lang.EqualWords.size(), 3u);
  EXPECT_EQ(lang.EqualWords[0], (EqualWordsGroup{"colour", {"color"}}));
  EXPECT_EQ(lang.EqualWords[1], (EqualWordsGroup{"much", {"a lot", "lots"}}));
  // The key keeps its backslash, while the words behind a key lose theirs, as "a lot" does in the
  // group before.
  EXPECT_EQ(lang.EqualWords[2], (EqualWordsGroup{"a\\ b", {"c", "d"}}));
  EXPECT_EQ(lang.EqualWordsToLines(), (TextList{"colour color", "much a\\ lot lots", "a\\ b c d"}));
  // A key word is written as it is, so one with a blank reads back as its first word.
  lang.EqualWords = {{"a b", {"x"}}};
  // The group is written as "a b x" without a backslash, so on reading b moves from the key to the
  // words.
  lang.EqualWordsFromLines(lang.EqualWordsToLines());
  EXPECT_EQ(lang.EqualWords[0], (EqualWordsGroup{"a", {"b", "x"}}));
}

TEST(Language, MarkOmitExpressions) {
  Language lang;
  lang.OmitExpressions = {"to", "the"};
  EXPECT_EQ(lang.MarkOmitExpressions("to go"), "{to} go");
  // Only whole words are marked, so "to" isn't found inside "tomorrow".
  EXPECT_EQ(lang.MarkOmitExpressions("tomorrow"), "tomorrow");
  // The byte A0, a no-break space, ends a word just as a blank does, and stays in the text.
  EXPECT_EQ(lang.MarkOmitExpressions("go to the\xA0park"), "go {to} {the}\xA0park");
  // The comparison respects case: "To" isn't "to".
  EXPECT_EQ(lang.MarkOmitExpressions("To go"), "To go");
  // The empty expression must match nothing. Otherwise it would put empty braces into the text.
  lang.OmitExpressions = {"a", ""};
  EXPECT_EQ(lang.MarkOmitExpressions("a b"), "{a} b");
}

TEST(Language, CanonicalizeExpression) {
  Language lang;
  lang.EqualWordsFromLines({"you thou ye"});
  EXPECT_EQ(lang.CanonicalizeExpression("thou art"), "you art");
  EXPECT_EQ(lang.CanonicalizeExpression("thousand"), "thousand");
  // Braces border a word too, so an expression whose omitted words are already marked is still
  // replaced inside them.
  EXPECT_EQ(lang.CanonicalizeExpression("{thou} ye"), "{you} you");
  lang.EqualWordsFromLines({"I thee thou"});  // a key shorter than its words
  // Each replacement shortens the text, so the search has to go on from the right place, or a
  // following word would be skipped.
  EXPECT_EQ(lang.CanonicalizeExpression("thee thou x thou"), "I I x I");
  lang.ClearEqualWords();
  lang.EqualChars = {"a\xE0\xE1"};
  // The bytes E0 and E1 both turn into the first character of their group.
  EXPECT_EQ(lang.CanonicalizeExpression("l\xE0"), "la");
  lang.EqualChars = {"ab", "bc"};
  // The groups share b: c becomes b by the second, and b becomes a by the first, so the result of
  // one replacement is itself replaced.
  EXPECT_EQ(lang.CanonicalizeExpression("c"), "a");
  lang.EqualChars = {"", "Xx"};
  // An empty group has no first character to replace with and must be passed over without
  // upsetting the next one.
  EXPECT_EQ(lang.CanonicalizeExpression("xy"), "Xy");
}

TEST(LanguageRegistry, LoadFindWriteAndRemove) {
  test::TempFolder home;
  LanguageRegistry reg(home.Path());
  Language& english = reg.NewLanguage();
  english.Name = "English";
  Language& german = reg.NewLanguage();
  german.Name = "German";
  ASSERT_TRUE(reg.WriteLanguageFile(english));
  ASSERT_TRUE(reg.WriteLanguageFile(german));
  EXPECT_TRUE(std::filesystem::exists(home / "langs/English.dat"));

  // Loading starts from the files alone: the two languages made in memory are replaced, so the
  // count is two and not four. The references from above aren't used after this.
  reg.LoadLanguages();
  ASSERT_EQ(reg.Count(), 2u);
  EXPECT_GE(reg.FindLanguage("english"), 0);
  EXPECT_EQ(reg.At(static_cast<std::size_t>(reg.FindLanguage("german"))).Name, "German");
  EXPECT_EQ(reg.FindLanguage("English"), -1);  // callers pass lower case
  EXPECT_EQ(reg.FindLanguage("french"), -1);

  reg.Language1 = &reg.At(0);
  reg.Language2 = &reg.At(1);
  // The removed language was one half of the pair. A pointer left on it would dangle, so HasPair
  // has to be false.
  reg.RemoveLanguage(0);
  EXPECT_FALSE(reg.HasPair());
  EXPECT_EQ(reg.Count(), 1u);
}

TEST(LanguageRegistry, UnreadableFilesStayWithWhatWasRead) {
  test::TempFolder home;
  test::WriteBytes(home / "langs/empty.dat", "");
  test::WriteBytes(home / "langs/cut.dat", OldLanguageFile(4).substr(0, 8));
  LanguageRegistry reg(home.Path());
  reg.LoadLanguages();
  ASSERT_EQ(reg.Count(), 2u);
  // One of the files is empty and holds no name, so the registry has to supply one. Neither file
  // may be dropped from the list.
  for (std::size_t i = 0; i < reg.Count(); ++i) EXPECT_FALSE(reg.At(i).Name.empty());
}

TEST(LanguageRegistry, NamesNeverLeaveTheirFolder) {
  test::TempFolder home;
  for (const char* name : {"..", "../../evil", "a/b", "."}) {
    Language lang;
    lang.Name = name;
    StringSink sink;
    EXPECT_TRUE(lang.WriteLanguage(sink));
    // The file name is built from the length of the language's name, here 2, 10, 3 and 1, which
    // gives four different files. The harmful part sits only inside them, as the stored name.
    test::WriteBytes(home / "langs" / (std::string("x") + std::to_string(std::strlen(name)) + ".dat"), sink.Bytes);
  }
  LanguageRegistry reg(home.Path());
  reg.LoadLanguages();
  ASSERT_EQ(reg.Count(), 4u);
  for (std::size_t i = 0; i < reg.Count(); ++i) {
    // WriteLanguage stores whatever name it is given, so loading is where a bad one has to be made
    // usable. Writing each language back shows that the new name works as a file name.
    EXPECT_TRUE(IsSafePathName(reg.At(i).Name)) << reg.At(i).Name;
    EXPECT_TRUE(reg.WriteLanguageFile(reg.At(i)));
  }
  Language unsafe;
  unsafe.Name = "../x";
  EXPECT_FALSE(reg.WriteLanguageFile(unsafe));
  // Joined to the langs folder, "../x" would have led to this path, one level up.
  EXPECT_FALSE(std::filesystem::exists(home / "x.dat"));
}

TEST(LanguageRegistry, CheckName) {
  test::TempFolder home;
  LanguageRegistry reg(home.Path());
  Language& english = reg.NewLanguage();
  // What follows the last dot doesn't count towards the file name, so this language occupies
  // English.dat.
  english.Name = "English.uk";
  using Check = LanguageRegistry::NameCheck;
  EXPECT_EQ(reg.CheckName("German"), Check::Ok);
  EXPECT_EQ(reg.CheckName("ENGLISH"), Check::Taken);  // the same language file, English.dat
  EXPECT_EQ(reg.CheckName("english.us"), Check::Taken);
  // Passing the language itself exempts it from the clash, so an edited language can keep its own
  // name.
  EXPECT_EQ(reg.CheckName("English.uk", &english), Check::Ok);
  for (const char* bad : {"", "..", "a/b", "a\\b"}) EXPECT_EQ(reg.CheckName(bad), Check::Unsafe) << bad;
  for (const char* bad : {"two\nlines", "\x1b[2J", "tab\there"}) EXPECT_EQ(reg.CheckName(bad), Check::Unsafe) << bad;
  // Two names of the longest length still give a pair's configuration file name of at most 255 bytes.
  EXPECT_EQ(reg.CheckName(std::string(kMaxLanguageNameBytes, 'x')), Check::Ok);
  // The stored name has just the greatest length in bytes, but E9 takes two bytes in UTF-8, one
  // more than allowed. The limit therefore applies to the UTF-8 form.
  EXPECT_EQ(reg.CheckName(std::string(kMaxLanguageNameBytes - 1, 'x') + "\xE9"), Check::TooLong);

  // A language file whose language bears another name inside is not overwritten either.
  Language deutsch;
  deutsch.Name = "Deutsch";
  StringSink sink;
  EXPECT_TRUE(deutsch.WriteLanguage(sink));
  test::WriteBytes(home / "langs/german.dat", sink.Bytes);
  // No language called German is registered, so this result comes from looking in the folder,
  // where german.dat counts as the same file despite its case.
  EXPECT_EQ(reg.CheckName("German"), Check::Taken);
}

// A name that Windows-1252 can't hold is stored as UTF-8, and names that differ only in Unicode case clash.
TEST(LanguageRegistry, NamesInAnyScript) {
  test::TempFolder home;
  LanguageRegistry reg(home.Path());
  using Check = LanguageRegistry::NameCheck;
  // Typed is UTF-8 and Stored is what the registry keeps: Windows-1252 bytes where these suffice,
  // UTF-8 otherwise. Two literals are split because the letter after the escape is a hexadecimal
  // digit and would be read as part of it.
  const struct {
    const char* Typed;
    std::string Stored;
  } names[] = {{"Fran\u00E7ais",
                "Fran\xE7"
                "ais"},
               {"\u0395\u039B\u039B\u0397\u039D\u0399\u039A\u0386", "\u0395\u039B\u039B\u0397\u039D\u0399\u039A\u0386"},
               {"\u65E5\u672C\u8A9E", "\u65E5\u672C\u8A9E"},
               {"Stra\u00DFe",
                "Stra\xDF"
                "e"}};
  for (const auto& n : names) {
    EXPECT_EQ(NameFromUtf8(n.Typed), n.Stored) << n.Typed;
    EXPECT_EQ(NameToUtf8(n.Stored), n.Typed);
    // Asked before the language is added, since its own entry would make the name taken.
    ASSERT_EQ(reg.CheckName(n.Stored), Check::Ok) << n.Typed;
    Language& lang = reg.NewLanguage();
    lang.Name = n.Stored;
    ASSERT_TRUE(reg.WriteLanguageFile(lang)) << n.Typed;
  }
  EXPECT_TRUE(std::filesystem::exists(home / "langs/\u65E5\u672C\u8A9E.dat"));
  // Each name differs from a registered one in case alone. "STRASSE" clashes with "Straße" because
  // ß counts as ss when case is ignored.
  for (const char* clash : {"\u03B5\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC", "STRASSE", "FRAN\u00C7AIS"})
    EXPECT_EQ(reg.CheckName(*NameFromUtf8(clash)), Check::Taken) << clash;
  // Each of the four characters takes three bytes in UTF-8, so the name is 12 - 11 = 1 byte over
  // the limit.
  EXPECT_EQ(reg.CheckName(std::string(kMaxLanguageNameBytes - 11, 'x') + "\u65E5\u65E5\u65E5\u65E5"), Check::TooLong);
  // The lower-case form finds each, and a table of the pair stores it as it is found again.
  reg.LoadLanguages();
  for (const auto& n : names) {
    const int index = reg.FindLanguage(LowerNameText(n.Stored));
    ASSERT_GE(index, 0) << n.Typed;
    EXPECT_EQ(reg.At(static_cast<std::size_t>(index)).Name, n.Stored);
  }
  EXPECT_EQ(LowerNameText("\u0395\u039B\u039B\u0397\u039D\u0399\u039A\u0386"),
            "\u03B5\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC");
  // A name stored in Windows-1252 is lowered within that encoding, C7 to E7, and doesn't turn into
  // UTF-8 on the way.
  EXPECT_EQ(LowerNameText("Fran\xC7"
                          "ais"),
            "fran\xE7"
            "ais");
}

}  // namespace
}  // namespace nalo
