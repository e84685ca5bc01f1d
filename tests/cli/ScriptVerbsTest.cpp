// SPDX-License-Identifier: GPL-3.0-or-later
// Languages of other scripts through the tool: Japanese, Arabic and Russian as Unicode languages, and a Greek
// language of a code page converted to Unicode.
#include "PairToolFixture.h"
#include "core/data/TableFile.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;
using test::ToolRun;

// Drives the tool with text in several scripts and checks that names, sorting, answers, search and
// file formats follow each language's locale, alphabet and equal characters. ScriptVerbsTest
// starts with English and three languages created with a locale, and fills tables through AddWords
// or AddEntry. GreekConversionTest starts from code pages instead and keeps the bytes of the files
// that a conversion touches: after a success they must differ, after a refusal they must be the
// same. Both make their languages with `lang new`, since ToolFixture provides none.
const char* const kJapanese = "\u65E5\u672C\u8A9E";                             // 日本語
const char* const kArabic = "\u0627\u0644\u0639\u0631\u0628\u064A\u0629";       // العربية
const char* const kRussian = "\u0420\u0443\u0441\u0441\u043A\u0438\u0439";      // Русский
const char* const kGreek = "\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC";  // Ελληνικά

class ScriptVerbsTest : public test::ToolFixture {
 protected:
  // English gets no locale, which `lang show` gives as an empty text; the other three are tied to
  // the rules of theirs.
  ScriptVerbsTest() {
    Ok({"lang", "new", "English"});
    Ok({"lang", "new", kJapanese, "--locale", "ja"});
    Ok({"lang", "new", kArabic, "--locale", "ar"});
    Ok({"lang", "new", kRussian, "--locale", "ru"});
  }
  // The first column of `table show --sort 1` after the identifier: the row's expression.
  std::vector<std::string> Sorted(const char* lang, const char* table) {
    std::vector<std::string> rows;
    std::istringstream lines(Ok({"table", "show", lang, "English", table, "--sort", "1"}));
    // A row is the identifier of 26 characters, a tab and the expression, which therefore starts
    // at 27. find answers a position in the whole line, so 27 is taken off to get a length: for
    // "Tokyo" the next tab is at 32 and the length is 5.
    for (std::string line; std::getline(lines, line);) rows.push_back(line.substr(27, line.find('\t', 27) - 27));
    return rows;
  }
  // The second expression is "x" throughout, so the rows differ in the first column alone. The
  // words should be given out of order, or a sort that does nothing would pass.
  void AddWords(const char* lang, const char* table, const std::vector<std::string>& words) {
    Ok({"table", "new", lang, "English", table});
    for (const std::string& word : words) AddEntry(lang, "English", table, word.c_str(), "x");
  }
};

TEST_F(ScriptVerbsTest, NewLanguagesAreUnicodeWithTheirLocale) {
  const json shown = json::parse(Ok({"lang", "show", kJapanese, "--json"}));
  EXPECT_EQ(shown["name"], kJapanese);
  EXPECT_EQ(shown["encoding"], "utf-8");
  EXPECT_EQ(shown["charset"], 19);
  EXPECT_EQ(shown["locale"], "ja");
  // The file takes the language's name in its own script.
  EXPECT_TRUE(fs::exists(home / "langs" / (std::string(kJapanese) + ".dat")));
  EXPECT_EQ(json::parse(Ok({"lang", "show", "english", "--json"}))["locale"], "");
  // A code page is still chosen by its number; the offered character sets are listed by name.
  Ok({"lang", "new", "Polski", "--charset", "238"});
  // Without a locale but with a number the language is bound to a code page: 238 gives
  // windows-1250.
  EXPECT_EQ(json::parse(Ok({"lang", "show", "Polski", "--json"}))["encoding"], "windows-1250");
  const std::string charsets = Ok({"lang", "charsets"});
  EXPECT_EQ(charsets.substr(0, charsets.find('\n')), "unicode\tutf-8\t[error:ML01E0]");  // no interface file here
  EXPECT_NE(charsets.find("161\twindows-1253\t"), std::string::npos);
  EXPECT_EQ(charsets.find("128\t"), std::string::npos);  // Shift-JIS is no longer offered
}

TEST_F(ScriptVerbsTest, EntriesSortByTheAlphabetAndTheRestByTheLocalesCollation) {
  // Kana and kanji are outside the default alphabet: below its characters, in Japanese order among themselves.
  AddWords(kJapanese, "words", {"\u3055\u304F\u3089", "Tokyo", "\u65E5\u672C", "\u3042\u3081", "\u304B\u3055"});
  // Tokyo comes last: its letters are in the default alphabet and rank above everything outside
  // it. The four Japanese words are left to the collation, kana before kanji.
  EXPECT_EQ(Sorted(kJapanese, "words"),
            (std::vector<std::string>{"\u3042\u3081", "\u304B\u3055", "\u3055\u304F\u3089", "\u65E5\u672C", "Tokyo"}));
  // An alphabet of kana ranks by it; without an alphabet the collation orders alone.
  Ok({"lang", "set", kJapanese, "--alphabet", "\u3055\u304B\u3042"});
  // The alphabet runs opposite to the usual order of kana, so the three words change places. Tokyo
  // and the kanji word are now outside it and come first, ordered by the collation between
  // themselves.
  EXPECT_EQ(Sorted(kJapanese, "words"),
            (std::vector<std::string>{"Tokyo", "\u65E5\u672C", "\u3055\u304F\u3089", "\u304B\u3055", "\u3042\u3081"}));
  Ok({"lang", "set", kJapanese, "--alphabet", ""});
  // With an empty alphabet the collation decides between all five: Latin, then kana, then kanji.
  EXPECT_EQ(Sorted(kJapanese, "words"),
            (std::vector<std::string>{"Tokyo", "\u3042\u3081", "\u304B\u3055", "\u3055\u304F\u3089", "\u65E5\u672C"}));
  // Arabic by its own order of letters (ب, ق, ك), Russian with ё as an е: ёж before ель.
  AddWords(kArabic, "words", {"\u0643\u062A\u0627\u0628", "\u0628\u064A\u062A", "\u0642\u0644\u0645"});
  Ok({"lang", "set", kArabic, "--alphabet", ""});
  EXPECT_EQ(Sorted(kArabic, "words"),
            (std::vector<std::string>{"\u0628\u064A\u062A", "\u0642\u0644\u0645", "\u0643\u062A\u0627\u0628"}));
  AddWords(kRussian, "words", {"\u0451\u0436", "\u0435\u043B\u044C", "\u0434\u043E\u043C", "\u044F"});
  Ok({"lang", "set", kRussian, "--alphabet", ""});
  // The first letters of the second and third word count as equal, so the second letters decide,
  // zhe before el. By code points the word with U+0451 would come last, even after U+044F.
  EXPECT_EQ(Sorted(kRussian, "words"),
            (std::vector<std::string>{"\u0434\u043E\u043C", "\u0451\u0436", "\u0435\u043B\u044C", "\u044F"}));
}

TEST_F(ScriptVerbsTest, AnswersAreJudgedByTheLanguagesRules) {
  Ok({"lang", "new", kGreek, "--locale", "el"});
  Ok({"lang", "new", "T\u00FCrk\u00E7e", "--locale", "tr"});
  // The mixed Russian answer below, typed with Latin letters, is right only through this pair of
  // equal characters; its case is not ignored.
  Ok({"lang", "set", kRussian, "--equal-chars", "\u0430a"});  // Cyrillic а, Latin a
  const struct {
    const char* Lang;
    const char* Typed;
    const char* Expected;
    bool IgnoreCase;
    bool Right;
  } cases[] = {
      {kGreek, "\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2", true, true},  // final sigma
      {kGreek, "\u039F\u0394\u039F\u03A3", "\u03BF\u03B4\u03BF\u03C2", false, false},
      {kGreek, "\u03BF\u03B4\u03BF\u0301\u03C2", "\u03BF\u03B4\u03CC\u03C2", false, true},  // typed decomposed
      {"T\u00FCrk\u00E7e", "ISPARTA", "\u0131sparta", true, true},
      {"T\u00FCrk\u00E7e", "ISPARTA", "isparta", true, false},
      {"T\u00FCrk\u00E7e", "\u0130zmir", "izmir", true, true},
      {"English", "ISPARTA", "isparta", true, true},
      {kRussian, "\u043Ca\u043Ca", "\u043C\u0430\u043C\u0430", false, true},  // Latin a for Cyrillic а
      {kJapanese, "\u3042\u3000\u3081", "\u3042 \u3081", false, true},        // an ideographic space
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"answer", c.Lang, c.Typed, c.Expected};
    if (c.IgnoreCase) args.push_back("--ignore-case");
    const ToolRun run = Run(args);
    // Status 1 means that the answer was judged wrong; a verb that fails gives 2, so a refused
    // command can't pass for a wrong answer.
    EXPECT_EQ(run.status, c.Right ? 0 : 1) << c.Typed << " " << c.Expected << ": " << run.out << run.err;
  }
  // The accent typed as a separate combining character comes back joined to its letter, and the
  // answer is accepted.
  EXPECT_EQ(Ok({"answer", kGreek, "\u03BF\u0301", "\u03CC"}), "\u03CC\nyes\n");
}

TEST_F(ScriptVerbsTest, SearchItemTextsAndEveryFormatSpeakTheLanguage) {
  Ok({"table", "new", kRussian, "English", "words"});
  const std::string id = AddEntry(kRussian, "English", "words", "\u0434\u043E\u043C", "house");
  Ok({"table", "add", kRussian, "English", "words", "--expr1", "\u0401\u043B\u043A\u0430", "--expr2", "fir", "--desc1",
      "\u0434\u0435\u0440\u0435\u0432\u043E"});
  // The search text is in capitals and the entry in small letters, so this tests case folding
  // outside ASCII.
  const auto found =
      test::JsonLines(Ok({"search", kRussian, "English", "\u0414\u041E\u041C", "--case-sensitive", "0"}));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]["expressions1"], json::array({"\u0434\u043E\u043C"}));

  const std::string item = Ok({"item", "copy", kRussian, "English", "words", id});
  // An item text has lines ending in CR LF, with the expression on a line of its own.
  EXPECT_NE(item.find("\r\n\u0434\u043E\u043C\r\n"), std::string::npos) << item;
  Ok({"item", "paste", kRussian, "English", "words"}, item);
  // The paste added a second entry with the same word. With the fir tree the table now holds three
  // entries, the number that the imports below must reach.
  EXPECT_EQ(test::JsonLines(Ok({"search", kRussian, "English", "\u0434\u043E\u043C"})).size(), 2u);

  // No row is skipped for its characters, in any format, and each comes back as it went out.
  for (const char* format : {"csv", "tsv", "anki", "kvtml"}) {
    const fs::path file = home / (std::string("out.") + format);
    Ok({"export-file", kRussian, "English", "words", file.string(), "--format", format});
    // Each format comes back into a table of its own, so the counts don't add up from one round to
    // the next.
    const std::string table = std::string("back ") + format;
    const json summary = json::parse(
        Ok({"import-file", kRussian, "English", table, file.string(), "--format", format, "--as-expressions"}));
    EXPECT_EQ(summary["imported"], 3) << format << ": " << summary.dump();
    EXPECT_EQ(summary["skipped"], json::array()) << format;
    const json back = json::parse(Ok({"table", "show", kRussian, "English", table, "--json"}))["entries"];
    ASSERT_EQ(back.size(), 3u) << format;
    // The second entry must still be second and keep its capital letter U+0401, so both order and
    // case survive the format.
    EXPECT_EQ(back[1]["expressions1"], json::array({"\u0401\u043B\u043A\u0430"})) << format;
  }
  // The exchange file carries the languages with their character set and locale.
  const fs::path exchange = home / "words.nalox";
  Ok({"export", kRussian, "English", "words", exchange.string()});
  // The second folder gets English alone, so what it knows of Russian after the import has come
  // from the exchange file.
  nalo::test::TempFolder other;
  RunIn(other.Path(), {"lang", "new", "English"});
  EXPECT_EQ(RunIn(other.Path(), {"import", exchange.string()}).status, 0);
  const json imported = json::parse(RunIn(other.Path(), {"lang", "show", kRussian, "--json"}).out);
  EXPECT_EQ(imported["encoding"], "utf-8");
  EXPECT_EQ(imported["locale"], "ru");
}

// Malformed UTF-8 in a Unicode language's table (a damaged or hand-made file) shows as U+FFFD wherever it is
// shown, sorted or searched.
TEST_F(ScriptVerbsTest, MalformedTextsShowAsReplacementCharacters) {
  Ok({"table", "new", kRussian, "English", "words"});
  // The entry is written through WriteTable and not `table add`, to put chosen bytes into the
  // file. The registry needs both languages of the pair set for that, and names are looked up in
  // their lowered form.
  LanguageRegistry reg(home.Path());
  reg.LoadLanguages();
  reg.Language1 = &reg.At(static_cast<std::size_t>(reg.FindLanguage(LowerNameText(kRussian))));
  reg.Language2 = &reg.At(static_cast<std::size_t>(reg.FindLanguage("english")));
  Entry damaged;
  // D0 B4 is a whole character, the Cyrillic de. The next D0 lacks its second byte, FF occurs
  // nowhere in UTF-8, C3 is followed by a bracket instead of its second byte, and A0 is a
  // continuation byte without a start.
  damaged.SetLines(EntryField::Expressions1, {"\xD0\xB4\xD0 \xFF\xC3(\xA0|x)"});
  damaged.SetLines(EntryField::Expressions2, {"house"});
  ASSERT_TRUE(WriteTable(reg, home / "data" / kRussian / "English" / "words.dat", {damaged}, false));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"table", "show", kRussian, "English", "words"},
        std::vector<std::string>{"table", "show", kRussian, "English", "words", "--sort", "1"},
        std::vector<std::string>{"table", "show", kRussian, "English", "words", "--json"},
        std::vector<std::string>{"search", kRussian, "English", "\u0434", "--case-sensitive", "0"}}) {
    const std::string out = Ok(args);
    EXPECT_TRUE(IsUtf8(out)) << args[1];
    // The intact letter followed at once by the replacement character shows that the damage was
    // marked in place and the text before it kept.
    EXPECT_NE(out.find("\u0434\uFFFD"), std::string::npos) << args[1] << ": " << out;
  }
}

// Greek is the first language of one table and the second of the other, so a conversion has to
// find it on both sides of a pair. The other side holds English or German text that must read the
// same afterwards.
class GreekConversionTest : public test::ToolFixture {
 protected:
  GreekConversionTest() {
    Ok({"lang", "new", "English"});
    Ok({"lang", "new", "German", "--charset", "1"});
    Ok({"lang", "new", kGreek, "--charset", "161", "--equal-chars", "\u03B1\u03AC"});
    Ok({"table", "new", kGreek, "English", "words"});
    AddEntry(kGreek, "English", "words", "\u03C3\u03C0\u03AF\u03C4\u03B9", "house");
    Ok({"table", "new", "German", kGreek, "W\u00F6rter"});
    AddEntry("German", kGreek, "W\u00F6rter", "Stra\u00DFe", "\u03BF\u03B4\u03CC\u03C2");
    // The order matters to the tests: the language file, the table of Greek and English, then the
    // table of German and Greek. `before` has the bytes at the same index, read once the last
    // entry is in place.
    files = {home / "langs" / (std::string(kGreek) + ".dat"), home / "data" / kGreek / "English" / "words.dat",
             home / "data" / "German" / kGreek / "W\u00F6rter.dat"};
    for (const fs::path& file : files) before.push_back(nalo::test::ReadBytes(file));
  }
  std::vector<fs::path> files;
  std::vector<std::string> before;
};

TEST_F(GreekConversionTest, ConvertsTheLanguageAndItsTablesInEveryPair) {
  EXPECT_EQ(json::parse(Ok({"lang", "show", kGreek, "--json"}))["encoding"], "windows-1253");
  // With --count the tables are counted and nothing is converted: the call after it still finds
  // both to rewrite.
  EXPECT_EQ(Ok({"lang", "convert", kGreek, "--to", "unicode", "--count"}), "2\n");
  EXPECT_EQ(Ok({"lang", "convert", kGreek, "--to", "unicode"}),
            std::string("converted ") + kGreek + " to Unicode: 2 tables rewritten\n");
  const json shown = json::parse(Ok({"lang", "show", kGreek, "--json"}));
  EXPECT_EQ(shown["encoding"], "utf-8");
  // The equal characters belong to the language and are converted along with its tables.
  EXPECT_EQ(shown["equal_chars"], json::array({"\u03B1\u03AC"}));
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_NE(nalo::test::ReadBytes(files[i]), before[i]) << files[i];
  EXPECT_NE(Ok({"table", "show", kGreek, "English", "words"}).find("\t\u03C3\u03C0\u03AF\u03C4\u03B9\thouse"),
            std::string::npos);
  // The sharp s on the German side must come through, although its table was rewritten for the
  // sake of the Greek side.
  EXPECT_NE(Ok({"table", "show", "German", kGreek, "W\u00F6rter"}).find("\tStra\u00DFe\t\u03BF\u03B4\u03CC\u03C2"),
            std::string::npos);
  // Now the language holds characters of every script.
  AddEntry(kGreek, "English", "words", "\u65E5", "day");
  // Converting again is no failure: Ok expects status 0, and the message says that there was
  // nothing to do.
  EXPECT_EQ(Ok({"lang", "convert", kGreek, "--to", "unicode"}), std::string(kGreek) + " is Unicode already\n");
}

TEST_F(GreekConversionTest, AReadOnlyTableLeavesEveryFileAsItWas) {
  // The last file of the list is made read-only, so a conversion that wrote the others before
  // noticing would show in the comparison below.
  fs::permissions(files[2], fs::perms::owner_read | fs::perms::group_read);
  ExpectFailure({"lang", "convert", kGreek, "--to", "unicode"}, files[2].string());
  for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(nalo::test::ReadBytes(files[i]), before[i]) << files[i];
  // The language must still be on its code page, as its tables are still encoded that way.
  EXPECT_EQ(json::parse(Ok({"lang", "show", kGreek, "--json"}))["encoding"], "windows-1253");
  // `lang set` is no way round the conversion: it refuses to change the character set to Unicode
  // and names the verb that does.
  ExpectFailure({"lang", "set", kGreek, "--charset", "unicode"}, "lang convert");
}

}  // namespace
}  // namespace nalo::cli
