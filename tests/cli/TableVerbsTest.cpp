// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairToolFixture.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"

namespace nalo::cli {
namespace {

using test::ToolRun;
namespace fs = std::filesystem;

// A program folder with the languages English (you = thou) and German.
class TableVerbsTest : public test::ToolFixture {
 protected:
  // Writes the language files directly through the registry, so they exist before the tool first
  // runs. No table is made here; each test creates the ones it needs.
  TableVerbsTest() {
    LanguageRegistry reg(home.Path());
    for (const char* name : {"English", "German"}) {
      Language& lang = reg.NewLanguage();
      lang.Name = name;
      if (lang.Name == "English") lang.EqualWords = {{"you", {"thou"}}};
      // EXPECT rather than ASSERT, because ASSERT returns from the function with a value, which a
      // constructor cannot do.
      EXPECT_TRUE(reg.WriteLanguageFile(lang));
    }
  }
  // Checks the exact text before parsing it for the caller. The ordered type keeps the keys as
  // printed, so a change in their order, the indentation or the final newline does not go
  // unnoticed.
  nlohmann::json Show(const char* lang1, const char* lang2, const char* name) {
    const std::string out = Ok({"table", "show", lang1, lang2, name, "--json"});
    // Printed entry by entry, the object reads as a dump of it as a whole would print it.
    EXPECT_EQ(out, nlohmann::ordered_json::parse(out).dump(2) + "\n");
    // The plain type ignores the order of keys, so callers can compare with literals written in
    // any order.
    return nlohmann::json::parse(out);
  }
};

TEST_F(TableVerbsTest, NewAddListAndShowKeepTheStoredOrder) {
  ASSERT_EQ(Run({"table", "new", "English", "German", "Wörter"}).status, 0);
  const fs::path path = home / "data/English/German/Wörter.dat";
  EXPECT_TRUE(fs::exists(path));

  // The table is found although its name is given in another case and with the extension. Repeated
  // options add lines in the order given, and the empty second description is kept as a line of
  // its own.
  const ToolRun added = Run({"table", "add", "english", "german", "wörter.dat", "--expr1", "house", "--expr1",
                             "(home|house)", "--expr2", "Haus", "--desc2", "das Gebäude", "--desc2", ""});
  ASSERT_EQ(added.status, 0) << added.err;
  // Added from the other side, the entry is stored in the table's own order.
  const ToolRun second = Run({"table", "add", "German", "English", "Wörter", "--expr1", "Baum", "--expr2", "tree"});
  ASSERT_EQ(second.status, 0) << second.err;
  // Three groups of eight hexadecimal digits and two hyphens make 26 characters; the 27th is the
  // newline.
  const std::string id1 = added.out.substr(0, 26), id2 = second.out.substr(0, 26);
  for (const std::string& out : {added.out, second.out}) {
    std::int32_t a = 0, b = 0, c = 0;
    // Parsing and formatting again must give the same text, so the tool prints identifiers in
    // their standard form.
    EXPECT_TRUE(out.size() == 27 && ParseEntryIDText(out.substr(0, 26), a, b, c) && EntryIDText(a, b, c) + "\n" == out)
        << out;
  }

  const nlohmann::json shown = Show("English", "German", "Wörter");
  EXPECT_EQ(shown["path"], path.string());
  EXPECT_EQ(shown["swapped"], false);
  ASSERT_EQ(shown["entries"].size(), 2u);
  using Array = nlohmann::json::array_t;
  const nlohmann::json first = {{"id", id1},
                                {"expressions1", Array{"house", "(home|house)"}},
                                {"expressions2", Array{"Haus"}},
                                {"description1", Array{}},
                                {"description2", Array{"das Gebäude", ""}}};
  EXPECT_EQ(shown["entries"][0], first);
  EXPECT_EQ(shown["entries"][1]["expressions1"], nlohmann::json::parse(R"(["tree"])"));

  // Asking in the other order exchanges the sides of the output and reports it as swapped; the
  // stored file stays as it is.
  const nlohmann::json swapped = Show("German", "English", "Wörter");
  EXPECT_EQ(swapped["swapped"], true);
  EXPECT_EQ(swapped["entries"][0]["expressions1"], nlohmann::json::parse(R"(["Haus"])"));

  // Without --json, each entry is one line: identifier, side 1 and side 2 separated by tabs,
  // several expressions joined by "; ". Descriptions are not printed.
  EXPECT_EQ(Run({"table", "show", "English", "German", "Wörter"}).out,
            id1 + "\thouse; (home|house)\tHaus\n" + id2 + "\ttree\tBaum\n");

  // The list covers both folders of the pair and goes by file name, so even a file without content
  // appears.
  nalo::test::WriteBytes(home / "data/German/English/Zahlen.dat", "");
  EXPECT_EQ(Run({"table", "list", "English", "German"}).out, "Wörter.dat\nZahlen.dat\n");
}

// Table names as the table dialogs offer them; an exact name wins over one that differs in case only.
TEST_F(TableVerbsTest, ListIsSortedAndEachTableIsReachedByItsExactName) {
  // Created out of alphabetical order, so that a list in order of creation would fail.
  for (const char* name : {"zeta", "Gamma", "words"}) Ok({"table", "new", "English", "German", name});
  // Two names that differ in case only come from elsewhere: the tool makes no such pair.
  fs::copy_file(home / "data/English/German/words.dat", home / "data/English/German/Words.dat");
  Ok({"table", "new", "German", "English", "beta"});
  Ok({"table", "new", "German", "English", "Alpha"});
  // A folder with the extension of a table must not be listed.
  fs::create_directories(home / "data/English/German/dir.dat");
  // Names that differ only in case have no fixed order between them, so both orders are accepted.
  const std::string listed = Run({"table", "list", "English", "German"}).out;
  EXPECT_TRUE(listed == "Alpha.dat\nbeta.dat\nGamma.dat\nwords.dat\nWords.dat\nzeta.dat\n" ||
              listed == "Alpha.dat\nbeta.dat\nGamma.dat\nWords.dat\nwords.dat\nzeta.dat\n")
      << listed;

  // Each name gets an entry of its own. If either command took the other file, the texts read back
  // below would show it.
  Ok({"table", "add", "English", "German", "Words", "--expr1", "upper"});
  Ok({"table", "add", "English", "German", "words", "--expr1", "lower"});
  EXPECT_EQ(Show("English", "German", "Words")["entries"][0]["expressions1"][0], "upper");
  EXPECT_EQ(Show("English", "German", "words")["entries"][0]["expressions1"][0], "lower");
  EXPECT_EQ(Show("English", "German", "Words")["path"], (home / "data/English/German/Words.dat").string());
}

TEST_F(TableVerbsTest, ShowPrintsEmptyTablesAndEscapedCharactersAsJsonDoes) {
  ASSERT_EQ(Run({"table", "new", "English", "German", "Signs"}).status, 0);
  EXPECT_EQ(Show("English", "German", "Signs")["entries"], nlohmann::json::array());
  // Mixes characters that JSON has to escape (quote, backslash, tab, control characters) with
  // others that can stand as they are. Show compares the printed text itself, so the choice and
  // spelling of the escapes count too. The slash in the description is such a case: JSON allows
  // escaping it, but dump does not.
  const std::string odd = "say \"hi\" \\ \t\x01\x1F\x7F \u00E9\u20AC";
  ASSERT_EQ(Run({"table", "add", "English", "German", "Signs", "--expr1", odd, "--desc2", "/"}).status, 0);
  const nlohmann::json shown = Show("English", "German", "Signs");
  EXPECT_EQ(shown["entries"][0]["expressions1"][0], odd);
  EXPECT_EQ(shown["entries"][0]["description2"][0], "/");
}

// The tool names a new table as the program does: the typed name's extension becomes ".dat".
TEST_F(TableVerbsTest, NewTableFilesAreNamedAsTheProgramNamesThem) {
  const fs::path folder = home / "data/English/German";
  // Only what follows the last period is replaced, so "my.words" becomes "my.dat". The periods of
  // ".." become underscores, so the table stays inside the folder instead of naming its parent.
  for (const auto& [typed, file] : {std::pair{"my.words", "my.dat"}, {"words.nalox", "words.dat"}, {"..", "__.dat"}}) {
    ASSERT_EQ(Run({"table", "new", "English", "German", typed}).status, 0) << typed;
    EXPECT_TRUE(fs::is_regular_file(folder / file)) << typed;
  }
  // "MY.other" becomes "MY.dat", which clashes with "my.dat" although it differs in case and
  // belongs to the folder of the other order.
  ExpectFailure({"table", "new", "German", "English", "MY.other"}, "MY.dat");
  // Looking up a table applies the same naming rule, so the name typed on creation still finds it.
  EXPECT_EQ(Show("English", "German", "my.words")["path"], (folder / "my.dat").string());
}

TEST_F(TableVerbsTest, FailuresExitWith2AndOneLine) {
  ASSERT_EQ(Run({"table", "new", "German", "English", "Basics"}).status, 0);
  // The existing table is in German/English, so a name must be free in both folders, whatever its
  // case.
  ExpectFailure({"table", "new", "English", "German", "BASICS.dat"}, "BASICS.dat");
  ExpectFailure({"table", "new", "English", "Klingon", "Words"}, "Klingon");
  // Languages are compared without regard to case, so this is one language given twice.
  ExpectFailure({"table", "new", "English", "english", "Words"}, "two different languages");
  ExpectFailure({"table", "add", "English", "German", "Missing", "--expr1", "x"}, "Missing");
  ExpectFailure({"table", "show", "English", "German", "Missing", "--json"}, "Missing");
  ExpectFailure({"table", "new", "English", "German", "  "}, "other than blanks");
  // The line break is printed as an escape, which keeps the message on one line.
  ExpectFailure({"table", "new", "English", "German", "a\nb"}, "a\\x0Ab");
  // With ".dat" the name would have 256 characters, one more than the 255 that common file systems
  // allow.
  ExpectFailure({"table", "new", "English", "German", std::string(252, 'x')}, "too long");

  const fs::path damaged = home / "data/German/English/Basics.dat";
  // One entry announced, but the data ends inside its identifier.
  std::string content = nalo::test::ReadBytes(damaged);
  // This byte holds the number of entries. The single byte appended next is too short for an
  // identifier, which takes three 32-bit numbers.
  content[11] = '\x01';
  content += '\x05';
  nalo::test::WriteBytes(damaged, content);
  ExpectFailure({"table", "show", "English", "German", "Basics", "--json"}, damaged.string());
  ExpectFailure({"table", "add", "English", "German", "Basics", "--expr1", "x"}, damaged.string());
  // The add has to read the table before writing it, so a damaged file is refused and keeps its
  // bytes.
  EXPECT_EQ(nalo::test::ReadBytes(damaged), content);
}

TEST_F(TableVerbsTest, EntryListsWriteAndShow) {
  const std::string file = (home / "my.lst").string();
  ASSERT_EQ(Run({"list", "write", file, "00000000-000000ff-FFFFFFFF", "1-2-3"}).status, 0);
  // The count takes one byte here, followed by 12 bytes for each identifier: three 32-bit numbers,
  // lowest byte first. So FF becomes FF 00 00 00, and the file has 1 + 2 * 12 = 25 bytes.
  EXPECT_EQ(nalo::test::ToHex(nalo::test::ReadBytes(file)),
            "02 00 00 00 00 FF 00 00 00 FF FF FF FF 01 00 00 00 02 00 00 00 03 00 00 00");
  // Short and lower-case input such as "1-2-3" comes back padded to eight digits and in upper
  // case.
  EXPECT_EQ(Run({"list", "show", file}).out, "00000000-000000FF-FFFFFFFF\n00000001-00000002-00000003\n");
  // The first identifier is valid, but nothing may be written until all have been parsed; the next
  // check finds the old list intact.
  ExpectFailure({"list", "write", file, "1-2-3", "1-2-x"}, "1-2-x");
  EXPECT_EQ(Run({"list", "show", file}).out, "00000000-000000FF-FFFFFFFF\n00000001-00000002-00000003\n");
  ExpectFailure({"list", "show", (home / "none.lst").string()}, "none.lst");
}

TEST_F(TableVerbsTest, AnswerPreparesTheTextAndJudgesIt) {
  ToolRun run = Run({"answer", "English", "  thou   art ", "you art", "(thou|you) are"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Outer blanks are dropped, inner ones reduced to one and "thou" replaced by its equal word
  // "you". The result matches the first of the two accepted answers.
  EXPECT_EQ(run.out, "you art\nyes\n");
  // Preparation keeps capitals, so "You" differs from "you". A wrong answer exits with 1, which
  // sets it apart from the 2 of a failed command.
  run = Run({"answer", "English", "You art", "you art"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "You art\nno\n");
  ExpectFailure({"answer", "Klingon", "x", "x"}, "Klingon");
}

TEST_F(TableVerbsTest, AnswerExplainsItsVerdictAsOneJsonObject) {
  // Positions count from 0 in the prepared text. "hosue" is compared with "house", the closest
  // alternative, and differs at 2 and 3. For "{to} go" the three missing characters are all
  // inserted at 0, before "go". "Häuser" shows that characters are counted and not bytes: its end
  // is at 6, although it takes 7 bytes in UTF-8.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"  thou   art ", "you art"},
       R"({"right":true,"prepared":"you art","closest":"you art","edits":[],"reason":"equal-words",)"
       R"("rule":{"typed":"thou","counts_as":"you"}})"},
      {{"hosue", "(house|home)", "hut"},
       R"({"right":false,"prepared":"hosue","closest":"house","edits":[{"op":"change","at":2,"typed":"s",)"
       R"("expected":"u"},{"op":"change","at":3,"typed":"u","expected":"s"}],"reason":"other"})"},
      {{"go", "{to} go"},
       R"({"right":false,"prepared":"go","closest":"to go","edits":[{"op":"insert","at":0,"expected":"t"},)"
       R"({"op":"insert","at":0,"expected":"o"},{"op":"insert","at":0,"expected":" "}],"reason":"omitted"})"},
      {{"Häuser", "häuserx"},
       R"({"right":false,"prepared":"Häuser","closest":"häuserx","edits":[{"op":"change","at":0,"typed":"H",)"
       R"("expected":"h"},{"op":"insert","at":6,"expected":"x"}],"reason":"other"})"},
  };
  for (const auto& [args, expected] : cases) {
    std::vector<std::string> full = {"answer", "English", "--explain"};
    full.insert(full.end(), args.begin(), args.end());
    const ToolRun run = Run(full);
    // Compared as text, so the order of the keys is part of what is checked.
    EXPECT_EQ(run.out, expected + "\n") << args[0];
    // The exit status has to agree with "right" in the object, so a script can use either.
    EXPECT_EQ(run.status, nlohmann::json::parse(expected)["right"] ? 0 : 1) << args[0];
  }
}

TEST_F(TableVerbsTest, EachSideIsReadAndShownInItsLanguagesCodePage) {
  Ok({"lang", "new", "Greek", "--charset", "161", "--alphabet", "αβγ"});
  Ok({"table", "new", "Greek", "English", "t"});
  // Each option is converted with the code page of its own side: the Greek texts with that of
  // Greek, "cat" and "animal" with that of English.
  const std::string id = Ok({"table", "add", "Greek", "English", "t", "--expr1", "γάτα", "--desc1", "ζώο", "--expr2",
                             "cat", "--desc2", "animal"});
  const nlohmann::json entry = Show("Greek", "English", "t")["entries"][0];
  EXPECT_EQ(entry["expressions1"], nlohmann::json::array({"γάτα"}));
  EXPECT_EQ(entry["description1"], nlohmann::json::array({"ζώο"}));
  EXPECT_EQ(entry["expressions2"], nlohmann::json::array({"cat"}));
  // The table of the other order shows the Greek side second.
  EXPECT_EQ(Ok({"table", "show", "English", "Greek", "t"}), id.substr(0, 26) + "\tcat\tγάτα\n");
  // Here the text passes through the Greek code page without a table, and has to come out
  // unchanged.
  EXPECT_EQ(Ok({"answer", "Greek", "γάτα", "γάτα"}), "γάτα\nyes\n");
  // "ä" does not exist in the Greek code page. The command is refused instead of storing a
  // substitute character.
  ExpectFailure({"table", "add", "Greek", "English", "t", "--expr1", "Käse"}, "outside Windows-1253");
}

}  // namespace
}  // namespace nalo::cli
