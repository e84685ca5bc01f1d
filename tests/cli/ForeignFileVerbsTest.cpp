/*
 * Imports tables from foreign file formats, exports them again and checks what survives. Files are
 * written into the home folder, run through import-file or export-file, and the result is read
 * back with table show. The import summary tells by row and column what was imported, replaced or
 * skipped. Some losses are expected, such as several expressions sharing one CSV cell, and the
 * tests pin them down.
 */
#include "PairToolFixture.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

class ForeignFileVerbsTest : public test::PairToolFixture {
 protected:
  fs::path Write(const char* name, std::string_view text) {
    const fs::path path = home / name;
    nalo::test::WriteBytes(path, text);
    return path;
  }
  // Answers only the entries, in file order as the tests index them, and fails the test when the
  // table doesn't exist.
  json Show(const char* table) {
    return json::parse(Ok({"table", "show", "English", "German", table, "--json"}))["entries"];
  }
};

TEST_F(ForeignFileVerbsTest, ImportPrintsWhatArrived) {
  // Row 1 is the header, row 2 is good, row 3 has a character outside the code page and row 4 has
  // only separators.
  const fs::path csv = Write("words.csv", "English;German;Note\n\"to (go)\";gehen;moving\nflāt;flach\n;\n");
  const json summary =
      json::parse(Ok({"import-file", "English", "German", "words", csv.string(), "--header", "--columns", "1,2,3"}));
  // Rows are counted from 1 with the header included, so flāt is in row 3. Column 0 stands for the
  // row as a whole.
  EXPECT_EQ(summary, json::parse(R"({"imported": 1, "replaced": [],
      "skipped": [{"row": 3, "column": 1, "reason": "U+0101 is not in the code page of English"},
                  {"row": 4, "column": 0, "reason": "no expression on either side"}]})"));
  const json entries = Show("words");
  ASSERT_EQ(entries.size(), 1u);
  // Imported as plain text, the parentheses are escaped so that they don't become expression
  // syntax. With --as-expressions, as in the second import, they stay as written.
  EXPECT_EQ(entries[0]["expressions1"], json::array({"to \\(go\\)"}));
  EXPECT_EQ(entries[0]["description1"], json::array({"moving"}));

  const json replaced = json::parse(Ok({"import-file", "English", "German", "more", csv.string(), "--format", "csv",
                                        "--header", "--replace-unknown", "--as-expressions"}));
  // The row with ā now counts as imported, its character replaced by a question mark, which brings
  // the count from 1 to 2.
  EXPECT_EQ(replaced["imported"], 2);
  EXPECT_EQ(replaced["replaced"], json::parse(R"([{"row": 3, "column": 1, "reason": "U+0101 replaced by \"?\""}])"));
  EXPECT_EQ(Show("more")[0]["expressions1"], json::array({"to (go)"}));
}

TEST_F(ForeignFileVerbsTest, ExportThenImportKeepsTheTable) {
  Ok({"table", "new", "English", "German", "words"});
  // Two expressions on one side and an alternative inside the first make the difference between
  // the formats visible.
  Ok({"table", "add", "English", "German", "words", "--expr1", "to (go|walk)", "--expr1", "to leave", "--expr2",
      "gehen", "--desc1", "verb"});
  for (const char* name : {"out.csv", "out.kvtml"}) {
    const fs::path file = home / name;
    Ok({"export-file", "English", "German", "words", file.string()});
    // The table is named after the extension without its dot, so out.csv comes back as the table
    // "back csv" and the two rounds don't collide.
    const std::string table = "back " + file.extension().string().substr(1);
    std::vector<std::string> args = {"import-file", "English", "German", table, file.string(), "--as-expressions"};
    // Only the CSV needs to be told about its header line and which columns to read.
    if (file.extension() == ".csv") args.insert(args.end(), {"--header", "--columns", "1,2,3,4"});
    EXPECT_EQ(json::parse(Ok(args))["imported"], 1) << name;
    const json back = Show(table.c_str())[0];
    const json original = Show("words")[0];
    EXPECT_EQ(back["description1"], original["description1"]) << name;
    if (file.extension() == ".kvtml") {
      EXPECT_EQ(back["expressions1"], original["expressions1"]);
    }
  }
  // The CSV export joins the two expressions with a semicolon in one cell, and the import takes
  // that cell as a single expression.
  EXPECT_EQ(Show("back csv")[0]["expressions1"], json::array({"to (go|walk); to leave"}));
  const fs::path tsv = home / "out.data";
  Ok({"export-file", "English", "German", "words", tsv.string(), "--format", "tsv"});
  // English, a tab and German are 7 + 1 + 6 = 14 characters. The format comes from --format here,
  // as the name ends in .data.
  EXPECT_EQ(nalo::test::ReadBytes(tsv).substr(0, 14), "English\tGerman");
}

TEST_F(ForeignFileVerbsTest, FailuresCreateNothing) {
  const fs::path good = Write("good.csv", "house,Haus\n");
  // This table must exist first: the case WORDS needs it for the clash of names, and the export
  // case needs something to export.
  Ok({"import-file", "English", "German", "words", good.string()});
  const std::string before = nalo::test::ReadBytes(home / "data/English/German/words.dat");
  const fs::path open = Write("open.csv", "a,\"b\nc,d\n");
  const fs::path noLanguages = Write("none.kvtml", "<kvtml><identifiers/></kvtml>");
  // The arguments of one failing call and a text that its error line must contain.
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
  // The import cases for the table other fail at different stages, and none may leave its file
  // behind.
  EXPECT_FALSE(fs::exists(home / "data/English/German/other.dat"));
  EXPECT_EQ(nalo::test::ReadBytes(home / "data/English/German/words.dat"), before);
}

}  // namespace
}  // namespace nalo::cli
