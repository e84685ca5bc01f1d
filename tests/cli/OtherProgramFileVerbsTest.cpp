// SPDX-License-Identifier: GPL-3.0-or-later
#include "PairToolFixture.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::string_literals;

// The tests write files as other programs make them, import them and read the tables back through
// "table show", or export a table and look at the bytes. The helpers keep these steps short.
class OtherProgramFileVerbsTest : public test::PairToolFixture {
 protected:
  // The text is taken as a view with its length, so bytes of value zero, as in UTF-16, reach the
  // file. The path is returned for the command line.
  fs::path Write(const char* name, std::string_view text) {
    const fs::path path = home / name;
    nalo::test::WriteBytes(path, text);
    return path;
  }
  // The pair is fixed to English and German, in this order, so "expressions1" is the English side
  // in all results. Tests with another language have to call "table show" themselves.
  json Show(const char* table) {
    return json::parse(Ok({"table", "show", "English", "German", table, "--json"}))["entries"];
  }
  // The search goes on one character after each hit, so overlapping hits count too: "aa" is found
  // twice in "aaa".
  static std::size_t Count(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t pos = text.find(part); pos != std::string_view::npos; pos = text.find(part, pos + 1)) ++count;
    return count;
  }
};

TEST_F(OtherProgramFileVerbsTest, ImportPrintsWhatArrived) {
  // Row 1 is the header, row 2 is good, row 3 has a letter outside the English code page, and row
  // 4 is empty on both sides.
  const fs::path csv = Write("words.csv", "English;German;Note\n\"to (go)\";gehen;moving\nflāt;flach\n;\n");
  // The columns are given in the order first expression, second expression, first description.
  const json summary =
      json::parse(Ok({"import-file", "English", "German", "words", csv.string(), "--header", "--columns", "1,2,3"}));
  // Rows are counted from 1 in the file, header included, so "flāt" is in row 3. Column 0 means
  // that the reason concerns the whole row and no single cell.
  EXPECT_EQ(summary, json::parse(R"({"imported": 1, "replaced": [], "one_sided": [], "left_out": {},
      "skipped": [{"row": 3, "column": 1, "reason": "U+0101 is not in the code page of English"},
                  {"row": 4, "column": 0, "reason": "no expression on either side"}]})"));
  const json entries = Show("words");
  ASSERT_EQ(entries.size(), 1u);
  // Parentheses are syntax in an expression but plain text in a foreign file, so the import
  // escapes them to keep their literal meaning.
  EXPECT_EQ(entries[0]["expressions1"], json::array({"to \\(go\\)"}));
  EXPECT_EQ(entries[0]["description1"], json::array({"moving"}));

  // The same file with two options changed: the unknown letter becomes "?" and so saves row 3,
  // which makes 2 imported rows, and "--as-expressions" leaves the parentheses unescaped.
  const json replaced = json::parse(Ok({"import-file", "English", "German", "more", csv.string(), "--format", "csv",
                                        "--header", "--replace-unknown", "--as-expressions"}));
  EXPECT_EQ(replaced["imported"], 2);
  EXPECT_EQ(replaced["replaced"], json::parse(R"([{"row": 3, "column": 1, "reason": "U+0101 replaced by \"?\""}])"));
  EXPECT_EQ(Show("more")[0]["expressions1"], json::array({"to (go)"}));
}

TEST_F(OtherProgramFileVerbsTest, ExportThenImportKeepsTheTable) {
  Ok({"table", "new", "English", "German", "words"});
  // The alternatives and the second line are what a careless round trip would lose: the first
  // needs "--as-expressions" on import, the second a way to keep lines apart.
  Ok({"table", "add", "English", "German", "words", "--expr1", "to (go|walk)", "--expr1", "to leave", "--expr2",
      "gehen", "--desc1", "verb"});
  for (const char* name : {"out.csv", "out.kvtml"}) {
    const fs::path file = home / name;
    Ok({"export-file", "English", "German", "words", file.string()});
    // Each format gets a table of its own, "back csv" and "back kvtml", because an import refuses
    // a table that exists.
    const std::string table = "back " + file.extension().string().substr(1);
    std::vector<std::string> args = {"import-file", "English", "German", table, file.string(), "--as-expressions"};
    // In an exported CSV file both expressions come first and both descriptions after them, which
    // is the order 1,2,3,4. KVTML has no columns, so it gets no such options.
    if (file.extension() == ".csv") args.insert(args.end(), {"--header", "--columns", "1,2,3,4"});
    EXPECT_EQ(json::parse(Ok(args))["imported"], 1) << name;
    const json back = Show(table.c_str())[0];
    const json original = Show("words")[0];
    EXPECT_EQ(back["description1"], original["description1"]) << name;
    EXPECT_EQ(back["expressions1"], original["expressions1"]) << name;
  }
  // The extension names no format, so "--format" has to decide. In TSV each description follows
  // its own language, unlike in CSV.
  const fs::path tsv = home / "out.data";
  Ok({"export-file", "English", "German", "words", tsv.string(), "--format", "tsv"});
  EXPECT_TRUE(nalo::test::ReadBytes(tsv).starts_with("English\tEnglish description\tGerman\t"));
}

// The lines of a side stay apart as each format can keep them, in the form that the other programs show.
TEST_F(OtherProgramFileVerbsTest, ExportsKeepTheLinesOfASideApartAndComeBackAsTheyAreShown) {
  Ok({"table", "new", "English", "German", "v"});
  // Two lines on each side, and a description with a tab, a backslash and quotes, which are the
  // characters that the formats have to protect.
  Ok({"table", "add", "English", "German", "v", "--expr1", "{to} go", "--expr1", "{to} walk", "--expr2", "gehen",
      "--expr2", "laufen", "--desc1", "irregular", "--desc1", "col\tumn \\ \"quoted\""});
  // The literal is split before "en" because a hexadecimal escape takes in all hex digits that
  // follow, and the e would become part of it.
  Ok({"table", "add", "English", "German", "v", "--expr1", "to (say) \"hi\"", "--expr2",
      "gr\xC3\xBC\xC3\x9F"
      "en"});
  // Each format separates lines in its own way. CSV quotes the cell, keeps the line break and
  // doubles inner quotes. TSV writes line break, tab and backslash as escapes and leaves quotes
  // alone. The .txt file begins with Anki's directives and quotes like CSV. KVTML joins
  // expressions with "; " but keeps the line break in a comment.
  const struct {
    const char* name;
    std::vector<std::string> written;  // texts that the file holds
  } cases[] = {
      {"v.csv",
       {"English,German,English description,German description\r\n",
        "\"to go\nto walk\",\"gehen\nlaufen\",\"irregular\ncol\tumn \\ \"\"quoted\"\"\",\r\n"}},
      {"v.tsv",
       {"English\tEnglish description\tGerman\tGerman description\n",
        "to go\\nto walk\tirregular\\ncol\\tumn \\\\ \"quoted\"\tgehen\\nlaufen\t\n",
        "to (say) \"hi\"\t\tgr\xC3\xBC\xC3\x9F"
        "en\t\n"}},
      {"v.txt", {"#separator:tab\r\n#html:false\r\n", "\"to go\nto walk\"\t\"gehen\nlaufen\"\t"}},
      {"v.kvtml",
       {"<text>to go; to walk</text>", "<comment>irregular\ncol\tumn \\ \"quoted\"</comment>",
        "<text>gehen; laufen</text>"}},
  };
  for (const auto& c : cases) {
    const fs::path file = home / c.name;
    // No "--format" is given, so the extension chooses it, here and in the import below.
    Ok({"export-file", "English", "German", "v", file.string()});
    const std::string text = nalo::test::ReadBytes(file);
    for (const std::string& written : c.written)
      EXPECT_NE(text.find(written), std::string::npos) << c.name << "\n" << text;
    // "v.csv" is read back into the table "back v csv".
    std::string table = std::string("back ") + c.name;
    std::replace(table.begin(), table.end(), '.', ' ');
    // The header row is recognized without an option; taken as vocabulary, it would make the count
    // 3.
    EXPECT_EQ(json::parse(Ok({"import-file", "English", "German", table, file.string()}))["imported"], 2) << c.name;
    const json back = Show(table.c_str());
    ASSERT_EQ(back.size(), 2u) << c.name;
    // The braces of "{to} go" are gone for good, since the file holds only the displayed form.
    EXPECT_EQ(back[0]["expressions1"], json::array({"to go", "to walk"})) << c.name;
    EXPECT_EQ(back[0]["expressions2"], json::array({"gehen", "laufen"})) << c.name;
    EXPECT_EQ(back[0]["description1"], json::array({"irregular", "col\tumn \\ \"quoted\""})) << c.name;
    // Without "--as-expressions" the parentheses come back as literal text, so they are escaped
    // although the original had them as syntax.
    EXPECT_EQ(back[1]["expressions1"], json::array({"to \\(say\\) \"hi\""})) << c.name;
    EXPECT_EQ(back[1]["expressions2"], json::array({"gr\xC3\xBC\xC3\x9F"
                                                    "en"}))
        << c.name;
  }
  // Exactly one translation of each language per entry: the other programs read only the first.
  const std::string kvtml = nalo::test::ReadBytes(home / "v.kvtml");
  // Two entries with one translation per language make 2 of each identifier. An export that wrote
  // a translation for every line would give 3, because the first entry has two lines a side.
  EXPECT_EQ(Count(kvtml, "<translation id=\"0\">"), 2u);
  EXPECT_EQ(Count(kvtml, "<translation id=\"1\">"), 2u);
}

// A header row, named languages and Anki's own column headers say which column is which.
TEST_F(OtherProgramFileVerbsTest, ColumnsAreMappedByTheNamesThatTheFileGivesThem) {
  // The "swapped" and "forced" files have German first and must be turned round by their names.
  // "Front,Back" and the Title and Author lines must not become entries. In the Anki file the
  // directives claim columns 1, 2, 3 and 6, which leaves 4 and 5 for the two sides.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> extra;
  } cases[] = {
      {"swapped.kvtml",
       "<?xml version=\"1.0\"?><kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><name>German</name>"
       "</identifier><identifier id=\"1\"><name>English</name></identifier></identifiers><entries><entry id=\"0\">"
       "<translation id=\"0\"><text>Hund</text><comment>Tier</comment></translation><translation id=\"1\">"
       "<text>dog</text></translation></entry></entries></kvtml>",
       {}},
      {"swapped.csv", "German;English;German description\nHund;dog;Tier\n", {}},
      {"forced.csv", "German;English;German description\nHund;dog;Tier\n", {"--header"}},
      {"peers.csv", "Front,Back\ndog,Hund\n", {}},
      {"kwordquiz.csv", "Title:\tAnimals\nAuthor:\t\ndog\tHund\n", {}},
      {"anki.txt",
       "#separator:tab\n#html:true\n#guid column:1\n#notetype column:2\n#deck column:3\n#tags column:6\n"
       "a1b2\tBasic\tAnimals\tdog\tHund\tnoun\n",
       {}},
  };
  for (const auto& c : cases) {
    const fs::path file = Write(c.name, c.text);
    std::string table = c.name;
    std::replace(table.begin(), table.end(), '.', ' ');
    std::vector<std::string> args = {"import-file", "English", "German", table, file.string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    // A count of 1 shows that headers and directives were not imported as vocabulary.
    EXPECT_EQ(json::parse(Ok(args))["imported"], 1) << c.name;
    const json entry = Show(table.c_str())[0];
    EXPECT_EQ(entry["expressions1"], json::array({"dog"})) << c.name;
    EXPECT_EQ(entry["expressions2"], json::array({"Hund"})) << c.name;
    // The German description has to move together with its expression, to the second side.
    if (std::string_view(c.name).starts_with("swapped")) {
      EXPECT_EQ(entry["description2"], json::array({"Tier"})) << c.name;
    }
  }
  // Without a header the first row is vocabulary, also when asked so.
  const fs::path plain = Write("plain.csv", "German;English\nHund;dog\n");
  EXPECT_EQ(json::parse(Ok({"import-file", "English", "German", "plain", plain.string(), "--no-header"}))["imported"],
            2);
  // With the names ignored, the columns are taken in file order, and the word "German" lands on
  // the English side.
  EXPECT_EQ(Show("plain")[0]["expressions1"], json::array({"German"}));
}

TEST_F(OtherProgramFileVerbsTest, FilesOfEveryEncodingArriveComposed) {
  // Character set 204 is needed because the code page of the table's language must be able to hold
  // the Cyrillic results.
  Ok({"lang", "new", "Russian", "--charset", "204"});
  // The suffix s keeps the zero bytes of the UTF-16 texts, which would otherwise end at the first
  // one. The Russian word is written in two encodings and must arrive the same. "Cafe" with U+0301
  // after it must become the single letter U+00E9. In the last file the byte F6 before "r" is not
  // valid UTF-8, so the declaration has to be overruled without an option.
  const struct {
    const char* name;
    std::string bytes;
    std::vector<std::string> extra;
    const char* lang;
    std::string expression;  // of the first entry's second side, as the terminal shows it
  } cases[] = {
      // Excel's "Unicode text": UTF-16 with a byte order mark, tabs between the cells.
      {"unicode.txt",
       "\xFF\xFE"
       "d\0o\0g\0\t\0H\0\xFC\0n\0d\0\r\0\n\0"s,
       {},
       "German",
       "H\xC3\xBC"
       "nd"},
      {"nobom.tsv", "d\0o\0g\0\t\0H\0u\0n\0d\0\n\0"s, {}, "German", "Hund"},
      {"koshka.csv",
       "cat;\xEA\xEE\xF8\xEA\xE0\n",
       {"--encoding", "windows-1251"},
       "Russian",
       "\xD0\xBA\xD0\xBE\xD1\x88\xD0\xBA\xD0\xB0"},
      {"koi8.csv",
       "cat;\xCB\xCF\xDB\xCB\xC1\n",
       {"--encoding", "koi8-r"},
       "Russian",
       "\xD0\xBA\xD0\xBE\xD1\x88\xD0\xBA\xD0\xB0"},
      {"decomposed.csv", "coffee;Cafe\xCC\x81\n", {}, "German", "Caf\xC3\xA9"},
      // Declared UTF-8 but written in Latin-1, as a file of the KDE vocabulary collection is.
      {"latin.kvtml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kvtml version=\"2.0\"><identifiers><identifier id=\"0\">"
       "</identifier><identifier id=\"1\"></identifier></identifiers><entries><entry id=\"0\"><translation id=\"0\">"
       "<text>bear</text></translation><translation id=\"1\"><text>Bj\xF6rn</text></translation></entry></entries>"
       "</kvtml>",
       {"--encoding", "ISO-8859-1"},
       "German",
       "Bj\xC3\xB6rn"},
      {"latin-detected.kvtml",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><kvtml version=\"2.0\"><identifiers><identifier id=\"0\">"
       "</identifier><identifier id=\"1\"></identifier></identifiers><entries><entry id=\"0\"><translation id=\"0\">"
       "<text>bear</text></translation><translation id=\"1\"><text>Bj\xF6rn</text></translation></entry></entries>"
       "</kvtml>",
       {},
       "German",
       "Bj\xC3\xB6rn"},
  };
  for (const auto& c : cases) {
    const fs::path file = Write(c.name, c.bytes);
    std::string table = c.name;
    std::replace(table.begin(), table.end(), '.', ' ');
    std::vector<std::string> args = {"import-file", "English", c.lang, table, file.string()};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const json summary = json::parse(Ok(args));
    EXPECT_EQ(summary["imported"], 1) << c.name << " " << summary.dump();
    // The second language differs from case to case, so Show, which is fixed to German, can't be
    // used.
    const json entries = json::parse(Ok({"table", "show", "English", c.lang, table, "--json"}))["entries"];
    ASSERT_EQ(entries.size(), 1u) << c.name;
    EXPECT_EQ(entries[0]["expressions2"], json::array({c.expression})) << c.name;
  }
  // The file itself is fine, so only the unknown encoding name can cause the failure, and the
  // message has to repeat it.
  ExpectFailure({"import-file", "English", "German", "x", Write("x.csv", "a,b\n").string(), "--encoding", "klingon"},
                "klingon");
}

// KVTML 1, descriptions that the code page can't hold, rows with one side empty, and what no table can hold.
TEST_F(OtherProgramFileVerbsTest, TheSummaryNamesWhatArrivedIncompleteAndWhatWasLeftOut) {
  // KVTML 1 keeps its data in attributes: "rm" arrives as the description, while "pr" and the
  // lesson number in "m" are only counted as left out. The second entry has an empty translation.
  const fs::path kvtml1 = Write("old.kvtml",
                                "<?xml version=\"1.0\"?><!DOCTYPE kvtml SYSTEM \"kvoctrain.dtd\"><kvtml>"
                                "<e m=\"1\"><o l=\"en\" rm=\"a pet\" pr=\"d\xC9\x94g\">dog</o><t l=\"de\">Hund</t></e>"
                                "<e><o>cat</o><t></t></e></kvtml>");
  json summary = json::parse(Ok({"import-file", "English", "German", "old", kvtml1.string()}));
  // An entry with one empty side is still imported, and is listed under "one_sided" as well.
  EXPECT_EQ(summary["imported"], 2);
  EXPECT_EQ(summary["one_sided"], json::parse(R"([{"row": 2, "column": 2, "reason": "no expression in German"}])"));
  EXPECT_EQ(summary["left_out"], json::parse(R"({"pronunciations": 1, "lessons": 1})"));
  json entries = Show("old");
  EXPECT_EQ(entries[0]["expressions2"], json::array({"Hund"}));
  EXPECT_EQ(entries[0]["description1"], json::array({"a pet"}));

  // The third cell is H2O with a subscript 2, U+2082, in the description column.
  const fs::path csv = Write("water.csv", "water;vatn;H\xE2\x82\x82O\n;leer;\n");
  summary = json::parse(Ok({"import-file", "English", "German", "water", csv.string(), "--columns", "1,2,3"}));
  EXPECT_EQ(summary["imported"], 2);
  EXPECT_EQ(summary["skipped"], json::array());
  // A description is repaired without "--replace-unknown", whereas an expression with an unknown
  // character gets its row skipped. So "skipped" stays empty here.
  EXPECT_EQ(summary["replaced"], json::parse(R"([{"row": 1, "column": 3, "reason": "U+2082 replaced by \"?\""}])"));
  EXPECT_EQ(summary["one_sided"], json::parse(R"([{"row": 2, "column": 1, "reason": "no expression in English"}])"));
  EXPECT_EQ(Show("water")[0]["description1"], json::array({"H?O"}));

  const fs::path rich = Write(
      "rich.kvtml",
      "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><name>English</name></identifier><identifier id=\"1\">"
      "<name>German</name></identifier></identifiers><entries><entry id=\"0\"><translation id=\"0\"><text>to go</text>"
      "<conjugation><tense>present</tense></conjugation><example>I go</example><image>go.png</image></translation>"
      "<translation "
      "id=\"1\"><text>gehen</text><sound>gehen.ogg</sound><conjugation><tense>past</tense></"
      "conjugation><conjugation><tense>future</tense></conjugation><pronunciation/></translation>"
      "</entry></entries><lessons><container><name>1</name><entry id=\"0\"/></container><container><name>2</name>"
      "</container></lessons></kvtml>");
  summary = json::parse(Ok({"import-file", "English", "German", "rich", rich.string()}));
  // The counts add up over both sides: one conjugation in English and two in German make 3. Both
  // containers count as lessons, also the empty one, but the empty pronunciation element isn't
  // counted, as nothing was lost with it.
  EXPECT_EQ(summary["left_out"],
            json::parse(R"({"conjugations": 3, "examples": 1, "images": 1, "sounds": 1, "lessons": 2})"));

  // The three directive lines count as rows, so the notes are rows 4 to 7. Column 1 holds the note
  // type, so English is column 2 and German column 3.
  const fs::path anki = Write("anki.txt",
                              "#separator:tab\n#html:true\n#notetype column:1\n"
                              "Basic\tdog\tHund [sound:hund.mp3]\n"
                              "Cloze\t{{c1::Hund}} bellt\t\n"
                              "Basic\t<img src=\"cat.png\">\tKatze\n"
                              "Basic\t&oelig;uvre &eacute;tude&hellip;\t&euro;&nbsp;&mdash;&Auml;\n");
  summary = json::parse(Ok({"import-file", "English", "German", "anki", anki.string()}));
  // Of four notes the cloze note is skipped. The one with only a picture stays, with its English
  // side empty once the image is taken out.
  EXPECT_EQ(summary["imported"], 3);
  EXPECT_EQ(summary["skipped"], json::parse(R"([{"row": 5, "column": 2, "reason": "a cloze note: no two sides"}])"));
  EXPECT_EQ(summary["one_sided"], json::parse(R"([{"row": 6, "column": 2, "reason": "no expression in English"}])"));
  EXPECT_EQ(summary["left_out"], json::parse(R"({"images": 1, "sounds": 1})"));
  entries = Show("anki");
  // The sound reference is removed together with the space before it.
  EXPECT_EQ(entries[0]["expressions2"], json::array({"Hund"}));
  // Index 2 is the fourth note, since the cloze note made no entry. HTML entities arrive as
  // characters, and the non-breaking space as an ordinary one.
  EXPECT_EQ(entries[2]["expressions1"], json::array({"\xC5\x93uvre \xC3\xA9tude\xE2\x80\xA6"}));
  EXPECT_EQ(entries[2]["expressions2"], json::array({"\xE2\x82\xAC \xE2\x80\x94\xC3\x84"}));
}

TEST_F(OtherProgramFileVerbsTest, FailuresCreateNothing) {
  const fs::path good = Write("good.csv", "house,Haus\n");
  // This import must succeed: it creates the table that the first failing case collides with, and
  // proves that the file used in most cases is good.
  Ok({"import-file", "English", "German", "words", good.string()});
  const std::string before = nalo::test::ReadBytes(home / "data/English/German/words.dat");
  // The quote opened in the second cell runs to the end of the file.
  const fs::path open = Write("open.csv", "a,\"b\nc,d\n");
  const fs::path noLanguages = Write("none.kvtml", "<kvtml><identifiers/></kvtml>");
  // Each case has one fault: a table name that differs from an existing one only in case, a broken
  // file, a bad column list, a column beyond the 2 in the file, a missing file or an unknown
  // format. For "out.xls" the format would have to come from the extension, so the message points
  // to the option.
  struct Case {
    std::vector<std::string> args;
    std::string mention;
  } cases[] = {
      {{"import-file", "English", "German", "WORDS", good.string()}, "exists"},
      {{"import-file", "English", "German", "other", open.string()}, "never closed"},
      {{"import-file", "English", "German", "other", noLanguages.string()}, "no identifiers"},
      {{"import-file", "English", "German", "other", good.string(), "--columns", "1,x"}, "--columns"},
      {{"import-file", "English", "German", "other", good.string(), "--columns", "1,3"}, "has 2 columns"},
      {{"import-file", "English", "German", "other", (home / "missing.csv").string()}, "can't be read"},
      {{"import-file", "English", "German", "other", good.string(), "--format", "xls"}, "--format"},
      {{"export-file", "English", "German", "words", (home / "out.xls").string()}, "--format"},
  };
  for (const Case& c : cases) ExpectFailure(c.args, c.mention);
  // The failing imports into a new table all name "other", so this one check covers them.
  EXPECT_FALSE(fs::exists(home / "data/English/German/other.dat"));
  EXPECT_EQ(nalo::test::ReadBytes(home / "data/English/German/words.dat"), before);
}

}  // namespace
}  // namespace nalo::cli
