// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interchange/OtherProgramTable.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "PairFixture.h"
#include "core/interchange/CsvFile.h"
#include "core/interchange/FlashcardText.h"
#include "core/matching/AnswerCheck.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

const fs::path kFixtures = fs::path(NALO_TEST_DATA) / "foreign";

// Reads from memory, so a case needs no file. The format argument replaces options.Format, so a
// format set in the options passed here is lost; the other options are kept.
OtherProgramReadResult ReadText(std::string_view bytes, OtherProgramFormat format,
                                OtherProgramReadOptions options = {}) {
  options.Format = format;
  return ReadOtherProgramBytes(bytes, options);
}

// A cell is a list of texts, and this joins them with "|" so that a row compares as plain strings:
// a cell of "gehen" and "laufen" gives "gehen|laufen". A single text that holds "|" looks the
// same, and a cell without texts looks like one with an empty text.
std::vector<std::string> Cells(const OtherProgramRow& row) {
  std::vector<std::string> cells;
  for (const OtherProgramCell& cell : row) {
    std::string joined;
    for (std::size_t i = 0; i < cell.size(); ++i) joined += (i > 0 ? "|" : "") + cell[i];
    cells.push_back(joined);
  }
  return cells;
}

using Texts = std::vector<std::string>;

TEST(OtherProgramReadTest, CsvFixture) {
  OtherProgramReadOptions options;
  options.Header = true;
  const OtherProgramReadResult read = ReadOtherProgramFile(kFixtures / "words.csv", options);
  ASSERT_TRUE(read.Ok) << read.Error.Message();
  const OtherProgramTable& table = read.Table;
  EXPECT_EQ(table.Format, OtherProgramFormat::Csv);
  EXPECT_EQ(table.Encoding, "UTF-8");
  EXPECT_EQ(table.Separator, ';');
  EXPECT_EQ(table.ColumnNames, (Texts{"English", "German", "Note"}));  // the byte order mark is no part of it
  EXPECT_EQ(table.ColumnCount, 3u);
  ASSERT_EQ(table.Rows.size(), 5u);
  EXPECT_EQ(Cells(table.Rows[0]), (Texts{"to (go)", "gehen", "a \"quoted\" note"}));
  // Rows aren't padded: this one has two cells although ColumnCount is 3, while the next-but-one
  // row keeps its empty third cell. Code that takes a cell by its column must check the row's size
  // first.
  EXPECT_EQ(Cells(table.Rows[1]), (Texts{"house", "Haus"}));
  EXPECT_EQ(Cells(table.Rows[2]), (Texts{"street", "Straße\nGasse", "semi;colon"}));
  EXPECT_EQ(Cells(table.Rows[3]), (Texts{"flāt", "flach", ""}));
  // Rows are numbered by the line they start on: the empty line and the line break inside quotes count.
  EXPECT_EQ(table.RowNumbers, (std::vector<std::size_t>{2, 3, 5, 7, 8}));

  // The limit counts data rows only. Header is still set, so the first line goes to the column
  // names and two of the five rows follow.
  options.RowLimit = 2;
  EXPECT_EQ(ReadOtherProgramFile(kFixtures / "words.csv", options).Table.Rows.size(), 2u);
}

TEST(OtherProgramReadTest, SeparatorFormatAndEncodingAreDetected) {
  struct Case {
    std::string text;
    char separator;
    OtherProgramFormat format;
  } cases[] = {
      {"a,b\nc,d\n", ',', OtherProgramFormat::Csv},
      {"a;b;c\nd;e;f\n", ';', OtherProgramFormat::Csv},
      {"a\tb\nc\td\n", '\t', OtherProgramFormat::Tsv},
      {"a|b\nc|d\n", '|', OtherProgramFormat::Csv},
      {"\"x;y\",b\n\"z;w\",d\n", ',', OtherProgramFormat::Csv},  // separators inside quotes don't count
      {"a;b,c\nd;e,f,g\n", ';', OtherProgramFormat::Csv},        // the one that splits every row alike
      {"one\ntwo\n", ',', OtherProgramFormat::Csv},
      {"#separator:Semicolon\n#html:false\na;b\n", ';', OtherProgramFormat::Anki},
      {"  <?xml version=\"1.0\"?><kvtml/>", ',', OtherProgramFormat::Kvtml},
  };
  // Each text goes through detection first and is then read in the format the case found. In
  // "a;b,c" and "d;e,f,g" the semicolon gives 2 and 2 cells but the comma 2 and 3, so the
  // semicolon wins; "one" and "two" hold no separator at all, and the comma is the fallback.
  for (const Case& c : cases) {
    const OtherProgramFormat format = DetectOtherProgramFormat(c.text);
    EXPECT_EQ(format, c.format) << c.text;
    // XML has no separator, so the comma in the KVTML case only fills the field and is compared
    // with nothing.
    if (format != OtherProgramFormat::Kvtml) {
      EXPECT_EQ(ReadText(c.text, format).Table.Separator, c.separator) << c.text;
    }
  }

  // In UTF-8 the byte DF must be followed by a continuation byte, and "e" is none, so the text is
  // taken as windows-1252, where 80 is the euro sign. The literal is split because "e" is a hex
  // digit and would otherwise be read as part of the escape.
  const OtherProgramReadResult latin = ReadText(
      "Stra\xDF"
      "e,\x80\n",
      OtherProgramFormat::Csv);
  EXPECT_EQ(latin.Table.Encoding, "windows-1252");
  EXPECT_EQ(Cells(latin.Table.Rows[0]), (Texts{"Straße", "€"}));
  OtherProgramReadOptions utf8;
  // A named encoding switches the detection off: the same stray byte DF now becomes U+FFFD, and
  // the comma after it still separates the cells.
  utf8.Encoding = "UTF-8";
  EXPECT_EQ(Cells(ReadText("a\xDF,b\n", OtherProgramFormat::Csv, utf8).Table.Rows[0]), (Texts{"a\uFFFD", "b"}));
}

TEST(OtherProgramReadTest, FlashcardFixture) {
  const OtherProgramReadResult read = ReadOtherProgramFile(kFixtures / "words.txt", {});
  ASSERT_TRUE(read.Ok) << read.Error.Message();
  const OtherProgramTable& table = read.Table;
  EXPECT_EQ(table.Format, OtherProgramFormat::Anki);
  EXPECT_EQ(table.Separator, '\t');
  EXPECT_EQ(table.ColumnNames, (Texts{"Front", "Back"}));
  ASSERT_EQ(table.Rows.size(), 3u);
  EXPECT_EQ(Cells(table.Rows[0]), (Texts{"to go", "gehen\nlaufen"}));
  EXPECT_EQ(Cells(table.Rows[1]), (Texts{"fish & chips", "Fisch\tund <Pommes>"}));
  EXPECT_EQ(Cells(table.Rows[2]), (Texts{"café au lait", "Café"}));
  EXPECT_EQ(table.RowNumbers, (std::vector<std::size_t>{5, 6, 7}));

  // Without #separator the fields are separated by tabs; what names no character or tag stays as it is.
  EXPECT_EQ(Cells(ReadText("#html:true\n<div>a&nbsp;&bogus; &#0;</div><div>1 < 2</div>\tx\n", OtherProgramFormat::Anki)
                      .Table.Rows[0]),
            (Texts{"a &bogus; &#0;\n1 < 2", "x"}));
  std::size_t images = 0;
  // A no-break space becomes a plain space, and one name can stand for two characters: &bne; gives
  // "=" and U+20E5. The image leaves no text, not even the space before it, and is reported
  // through the count alone.
  EXPECT_EQ(
      HtmlToText("&oelig;uvre&hellip; &Auml;&nbsp;&bne; &CounterClockwiseContourIntegral; <img src=x.png>", images),
      "\u0153uvre\u2026 \u00C4 =\u20E5 \u2233");
  EXPECT_EQ(images, 1u);
  std::string sounds = "Hund [sound:hund.mp3] [sound:bellen.ogg]";
  // The tags are cut out of the string in place and their number is returned. The spaces that
  // stood before them go as well, so "Hund" ends without one.
  EXPECT_EQ(RemoveSoundTags(sounds), 2u);
  EXPECT_EQ(sounds, "Hund");
  // A gap needs a number between "c" and the colons; c12 has one, while {{c::x}} has none and
  // {{Front}} is only a field name.
  EXPECT_TRUE(HoldsClozeGap("ein {{c12::Hund}} bellt"));
  EXPECT_FALSE(HoldsClozeGap("{{c::x}} {{Front}}"));
  // Without #html:true the fields are plain text.
  EXPECT_EQ(Cells(ReadText("#separator:tab\na<b>&amp;\tx\n", OtherProgramFormat::Anki).Table.Rows[0]),
            (Texts{"a<b>&amp;", "x"}));
}

TEST(OtherProgramReadTest, TsvEscapesWhatItCantHoldAndQuotesNothing) {
  // The third cell holds a real backslash followed by "n". Doubling each backslash on writing
  // keeps that pair apart from the escape for a line break, so the cell reads back as it was.
  const std::vector<std::string> cells = {"tab\there", "two\nlines", "back\\slash \\n", "\"quoted\", as is", ""};
  std::string text;
  AppendTsvRow(text, cells);
  EXPECT_EQ(text, "tab\\there\ttwo\\nlines\tback\\\\slash \\\\n\t\"quoted\", as is\t\n");
  const OtherProgramReadResult read = ReadText(text + "\r\n\\x and \\\t\\r\r\nlast", OtherProgramFormat::Tsv);
  ASSERT_TRUE(read.Ok) << read.Error.Message();
  ASSERT_EQ(read.Table.Rows.size(), 3u);
  EXPECT_EQ(Cells(read.Table.Rows[0]), cells);
  EXPECT_EQ(Cells(read.Table.Rows[1]), (Texts{"\\x and \\", "\r"}));  // what no escape names stays as written
  EXPECT_EQ(read.Table.RowNumbers, (std::vector<std::size_t>{1, 3, 4}));
}

TEST(OtherProgramReadTest, AHeaderIsSeenByItsNamesAndTheNamesMapTheColumns) {
  // The literals are split after A7 because the "a" that follows is a hex digit. Mappings below
  // are listed as expressions 1, expressions 2, description 1, description 2, with -1 for a part
  // without a column.
  const std::array<std::string, 2> pair = {"English",
                                           "Fran\xC3\xA7"
                                           "ais"};
  const struct {
    Texts header;
    bool isHeader;
    std::vector<int> mapping;  // of a table with this header as its column names
  } cases[] = {
      {{"English",
        "Fran\xC3\xA7"
        "ais"},
       true,
       {0, 1, -1, -1}},
      {{" FRAN\xC3\x87"
        "AIS ",
        "english", "English description"},
       true,
       {1, 0, 2, -1}},
      {{"Note",
        "Fran\xC3\xA7"
        "ais",
        "English",
        "Fran\xC3\xA7"
        "ais comment"},
       true,
       {2, 1, -1, 3}},
      {{"Front", "Back"}, true, {0, 1, -1, -1}},
      {{"question", "answer", "x"}, true, {0, 1, -1, -1}},
      {{"English", "German"}, false, {0, 1, -1, -1}},
      {{"Back", "Front"}, false, {0, 1, -1, -1}},
      {{"house", "maison"}, false, {0, 1, -1, -1}},
  };
  // Each header is used twice, as a first row to be judged and as the names of a table built by
  // hand, whose ColumnCount must therefore be set here. The two answers are independent: "Back",
  // "Front" is no header, yet a mapping is still suggested, the first two columns in their order.
  for (const auto& c : cases) {
    OtherProgramRow row;
    for (const std::string& cell : c.header) row.push_back({cell});
    EXPECT_EQ(LooksLikeHeader(row, pair), c.isHeader) << c.header[0];
    OtherProgramTable table;
    table.ColumnNames = c.header;
    table.ColumnCount = c.header.size();
    const ColumnMapping mapping = SuggestedColumnMapping(table, pair);
    EXPECT_EQ(
        std::vector<int>({mapping.Expressions1, mapping.Expressions2, mapping.Description1, mapping.Description2}),
        c.mapping)
        << c.header[0];
  }
  // The columns of a flashcard note's bookkeeping are never suggested.
  const OtherProgramReadResult anki =
      ReadText("#guid column:1\n#tags column:3\nid1\tdog\ttag\tHund\n", OtherProgramFormat::Anki);
  ASSERT_TRUE(anki.Ok) << anki.Error.Message();
  // The directives count columns from 1, so guid is index 0 and tags index 2. The row has four
  // cells, which means that the names can be fewer than the columns.
  EXPECT_EQ(anki.Table.ColumnNames, (Texts{"guid", "", "tags"}));
  const ColumnMapping mapping = SuggestedColumnMapping(anki.Table, pair);
  // With guid at 0 and tags at 2 left out, the first two free columns are 1 and 3, "dog" and
  // "Hund". Taking the first two columns as they come would have made the id an expression.
  EXPECT_EQ(std::vector<int>({mapping.Expressions1, mapping.Expressions2}), std::vector<int>({1, 3}));
}

TEST(OtherProgramReadTest, KvtmlFixture) {
  const OtherProgramReadResult read = ReadOtherProgramFile(kFixtures / "words.kvtml", {});
  ASSERT_TRUE(read.Ok) << read.Error.Message();
  const OtherProgramTable& table = read.Table;
  EXPECT_EQ(table.ColumnNames, (Texts{"English", "Deutsch", "English comment", "Deutsch comment"}));
  // The columns of both languages come first and their comments after them, so the locales repeat
  // in the same order.
  EXPECT_EQ(table.ColumnLocales, (Texts{"en", "de", "en", "de"}));
  ASSERT_EQ(table.Rows.size(), 3u);
  EXPECT_EQ(Cells(table.Rows[0]), (Texts{"to go", "gehen|laufen", "irregular", "informal"}));
  EXPECT_EQ(Cells(table.Rows[1]), (Texts{"to (go) [away]", "weg & fort", "", ""}));
  EXPECT_EQ(Cells(table.Rows[2]), (Texts{"", "ō", "", ""}));  // a translation of no identifier is left out
  // KVTML rows are numbered by entry from 1, not by line as in the text formats.
  EXPECT_EQ(table.RowNumbers, (std::vector<std::size_t>{1, 2, 3}));

  const ColumnMapping mapping = DefaultColumnMapping(table);
  EXPECT_EQ(std::vector<int>({mapping.Expressions1, mapping.Expressions2, mapping.Description1, mapping.Description2}),
            std::vector<int>({0, 1, 2, 3}));

  // Read as a stream, the rows come with the columns named already, so that an import chooses its columns at
  // the first row and needs no second reading.
  std::size_t rows = 0;
  const OtherProgramReadResult streamed = ReadOtherProgramRows(
      kFixtures / "words.kvtml", {}, [&](const OtherProgramTable& sofar, OtherProgramRow&, std::size_t) {
        EXPECT_EQ(sofar.ColumnNames, table.ColumnNames);
        EXPECT_EQ(DefaultColumnMapping(sofar), mapping);
        // The count is above 0 after each increment, so the callback returns true for every row,
        // and the reading runs on to the third.
        return ++rows > 0;
      });
  EXPECT_TRUE(streamed.Ok);
  EXPECT_EQ(rows, 3u);
}

TEST(OtherProgramReadTest, DamagedAndHostileInput) {
  using Problem = OtherProgramReadError::Problem;
  // The document declares lol2 as four times "lol" and ext as the contents of a local file.
  // Reading it succeeds, but a reference to a declared entity stays in the cell as the characters
  // that were written.
  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE kvtml [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;&lol;\">"
      "<!ENTITY ext SYSTEM \"file:///etc/passwd\">]><kvtml><identifiers><identifier id=\"0\"><name>A</name>"
      "</identifier></identifiers><entries><entry><translation id=\"0\"><text>&lol2;&ext;</text></translation>"
      "</entry></entries></kvtml>";
  const OtherProgramReadResult entities = ReadText(laughs, OtherProgramFormat::Kvtml);
  ASSERT_TRUE(entities.Ok) << entities.Error.Message();
  EXPECT_EQ(entities.Table.Rows[0][0], OtherProgramCell{"&lol2;&ext;"});  // neither expanded nor fetched

  // The length must be given, since a string built from the bare literal would end at the NUL
  // after "a". The six bytes are a, NUL, b, comma, c and the line break.
  EXPECT_EQ(Cells(ReadText(std::string("a\0b,c\n", 6), OtherProgramFormat::Csv).Table.Rows[0]),
            (Texts{std::string("a\0b", 3), "c"}));  // read; the import reports the NUL

  // The place is the row where the trouble starts, not where it is noticed: the open quote is
  // reported for row 1 although the text runs on into the next line. It is 0 where no row is to
  // blame, as in an empty file. The sizes lie clearly beyond the limits: 70,000 bytes against
  // 65,536, and 10,000 commas, which make 10,001 cells, against 1000.
  struct Case {
    std::string bytes;
    OtherProgramFormat format;
    Problem problem;
    std::optional<std::size_t> where;  // none: the XML parser's offset
    std::string message;
  } cases[] = {
      {"a,\"b\nc,d\n", OtherProgramFormat::Csv, Problem::QuoteNotClosed, 1,
       "the quote opened in row 1 is never closed"},
      {"x\n\"" + std::string(50 * 1024 * 1024, 'x') + "\"\n", OtherProgramFormat::Csv, Problem::CellTooLong, 2,
       "a cell in row 2 is longer than 65536 bytes"},
      {"x\n" + std::string(70'000, 'x'), OtherProgramFormat::Tsv, Problem::CellTooLong, 2,
       "a cell in row 2 is longer than 65536 bytes"},
      {std::string(10'000, ','), OtherProgramFormat::Csv, Problem::TooManyColumns, 1,
       "row 1 has more than 1000 columns"},
      // No file is too large, only a cell.
      {std::string(64 * 1024 * 1024 + 1, 'a'), OtherProgramFormat::Tsv, Problem::CellTooLong, 1,
       "a cell in row 1 is longer than 65536 bytes"},
      {"", OtherProgramFormat::Csv, Problem::NoRows, 0, "the file holds no rows"},
      {"<kvtml><identifiers/><entries/></kvtml>", OtherProgramFormat::Kvtml, Problem::NoLanguages, 0, "no identifiers"},
      {"<kvtml/>", OtherProgramFormat::Kvtml, Problem::NoLanguages, 0, "no identifiers"},
      {"<kvtml><entries>", OtherProgramFormat::Kvtml, Problem::NotXml, std::nullopt,
       "not well-formed XML (the fault is at"},
      {"<html/>", OtherProgramFormat::Kvtml, Problem::NotKvtml, 0, "not a KVTML file"},
      {"a,b\n", OtherProgramFormat::Kvtml, Problem::NotXml, std::nullopt, "not well-formed XML"},
  };
  for (const Case& c : cases) {
    const OtherProgramReadResult read = ReadText(c.bytes, c.format);
    EXPECT_FALSE(read.Ok) << c.message;
    EXPECT_EQ(read.Error.Cause, c.problem) << read.Error.Message();
    if (c.where) {
      EXPECT_EQ(read.Error.Where, *c.where) << read.Error.Message();
    }
    // Only a part of the message has to match, so a case can leave out the XML parser's offset at
    // the end.
    EXPECT_NE(read.Error.Message().find(c.message), std::string::npos) << read.Error.Message();
    // A failed read hands out no rows, not even good ones: in the cases that start with "x" row 1
    // was complete before row 2 failed.
    EXPECT_TRUE(read.Table.Rows.empty());
  }
  EXPECT_EQ(ReadOtherProgramFile("/nonexistent/words.csv", {}).Error.Cause, Problem::NotRead);
}

// Columns are written from 1 and stored from 0, and both "-" and "0" stand for no column, so
// "1,2,-,3" gives 0, 1, -1, 2. Two to four parts are accepted. One side may go without a column,
// as in "0,2", but "-,0" leaves both without and is refused. 2000000000 fits an int and is refused
// all the same.
TEST(OtherProgramReadTest, ColumnMappingText) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<int> columns;
  } cases[] = {
      {"1,2", true, {0, 1, -1, -1}},
      {"2,1,3,4", true, {1, 0, 2, 3}},
      {"1,2,-,3", true, {0, 1, -1, 2}},
      {"0,2", true, {-1, 1, -1, -1}},
      {"1", false, {}},
      {"1,2,3,4,5", false, {}},
      {"a,b", false, {}},
      {"1,,2", false, {}},
      {"-,0", false, {}},
      {"1,2000000000", false, {}},
  };
  for (const Case& c : cases) {
    ColumnMapping mapping;
    EXPECT_EQ(ParseColumnMapping(c.text, mapping), c.ok) << c.text;
    // What a refused text leaves in the mapping isn't checked, so callers can't count on it.
    if (c.ok) {
      EXPECT_EQ(
          std::vector<int>({mapping.Expressions1, mapping.Expressions2, mapping.Description1, mapping.Description2}),
          c.columns)
          << c.text;
    }
  }
}

class OtherProgramImportTest : public test::PairFixture {
 protected:
  // No header is asked for, and the first line of these texts comes back as an entry. A failed
  // read is only recorded, because ASSERT can't be used in a function that returns a value; the
  // import then runs on a table without rows.
  OtherProgramEntries Import(std::string_view csv, OtherProgramImportChoices choices = {}) {
    const OtherProgramReadResult read = ReadText(csv, OtherProgramFormat::Csv);
    EXPECT_TRUE(read.Ok) << read.Error.Message();
    return EntriesFromOtherProgram(read.Table, choices, english, german, random);
  }
};

TEST_F(OtherProgramImportTest, TextsAreTakenLiterallyUnlessAskedOtherwise) {
  const OtherProgramEntries literal = Import("to (go),a|b\n[x] {y} \\z,w\n");
  ASSERT_EQ(literal.List.size(), 2u);
  const Entry& go = literal.List[0];
  EXPECT_TRUE(EntryMatches(go, "to (go)", 1, true));
  EXPECT_FALSE(EntryMatches(go, "to go", 1, true));
  EXPECT_TRUE(EntryMatches(go, "a|b", 2, true));
  EXPECT_FALSE(EntryMatches(go, "a", 2, true));
  EXPECT_TRUE(EntryMatches(literal.List[1], "[x] {y} \\z", 1, true));
  // The three numbers are combined because it is enough that one of them isn't zero: the import
  // must have given the entry an ID.
  EXPECT_NE(go.ID1 | go.ID2 | go.ID3, 0);

  OtherProgramImportChoices choices;
  choices.AsExpressions = true;
  // The entry is copied, since the list belongs to a temporary that is gone after this statement
  // and a reference into it would dangle. With at(), an empty list throws and fails the test
  // instead of being read out of bounds.
  const Entry pattern = Import("to (go),a|b\n", choices).List.at(0);
  EXPECT_TRUE(EntryMatches(pattern, "to go", 1, true));
  EXPECT_TRUE(EntryMatches(pattern, "a", 2, true));
}

TEST_F(OtherProgramImportTest, ColumnsLinesAndTheLanguagesRules) {
  // E0 is "à" in the code page of English, and the rule makes it equal to "a". Together with the
  // doubled space this turns "là  bas" into "la bas".
  english.EqualChars = {"a\xE0"};
  OtherProgramImportChoices choices;
  // Expressions 1 come from the third column, expressions 2 from the first and description 1 from
  // the second. The line break that ends a cell adds no line, but the empty line inside the
  // description stays.
  choices.Columns = {2, 0, 1, -1};
  const OtherProgramEntries imported = Import("\"gehen\nlaufen\n\",\"first\n\nthird\n\",\"là  bas\"\n,,\n", choices);
  ASSERT_EQ(imported.List.size(), 1u);
  const Entry& entry = imported.List[0];
  EXPECT_EQ(entry.Expressions1(), (TextList{"la bas"}));  // canonical, as the editor stores a line
  EXPECT_EQ(entry.Expressions2(), (TextList{"gehen", "laufen"}));
  EXPECT_EQ(entry.Description1(), (TextList{"first", "", "third"}));
  ASSERT_EQ(imported.Skipped.size(), 1u);
  EXPECT_EQ(imported.Skipped[0].Row, 7u);
  EXPECT_EQ(imported.Skipped[0].Column, 0);
}

TEST_F(OtherProgramImportTest, CharactersOutsideTheCodePageAreReported) {
  german.Charset = 204;  // Cyrillic: Windows-1251
  // The suffix s keeps the NUL in the string, which would otherwise end there. Each side is
  // checked against its own language: "ā" fails for English, while the Cyrillic words pass for
  // German and are stored as bytes of its code page.
  const std::string bytes = "house,дом\nflāt,плоский\nzero,\"a\0b\"\n"s;
  const OtherProgramEntries skipped = Import(bytes);
  ASSERT_EQ(skipped.List.size(), 1u);
  EXPECT_EQ(skipped.List[0].Expressions2(), (TextList{"\xE4\xEE\xEC"}));
  ASSERT_EQ(skipped.Skipped.size(), 2u);
  EXPECT_EQ(skipped.Skipped[0].Row, 2u);
  EXPECT_EQ(skipped.Skipped[0].Column, 1);
  EXPECT_EQ(skipped.Skipped[0].Reason, "U+0101 is not in the code page of English");
  EXPECT_EQ(skipped.Skipped[1].Reason, "U+0000 is a control character");
  EXPECT_TRUE(skipped.Replaced.empty());

  OtherProgramImportChoices choices;
  // Now the offending characters are replaced and all three rows are kept, the one with the NUL
  // included. Each replacement is still reported, so the caller can show what was changed.
  choices.ReplaceUnknown = true;
  const OtherProgramEntries replaced = Import(bytes, choices);
  ASSERT_EQ(replaced.List.size(), 3u);
  EXPECT_EQ(replaced.List[1].Expressions1(), (TextList{"fl?t"}));
  ASSERT_EQ(replaced.Replaced.size(), 2u);
  EXPECT_EQ(replaced.Replaced[0].Row, 2u);
  EXPECT_EQ(replaced.Replaced[0].Reason, "U+0101 replaced by \"?\"");
}

TEST_F(OtherProgramImportTest, ImportCreatesANewTableOnly) {
  const fs::path csv = home / "words.csv";
  test::WriteBytes(csv, "house,Haus\ntree,Baum\n");
  // The chooser is DefaultColumnMapping, and the empty options ask for no header, so both lines of
  // the file become entries. Only the table's name changes from call to call.
  const auto import = [&](const char* name) {
    return ImportOtherProgramFile(state.Languages, random, csv, {}, DefaultColumnMapping, {}, name);
  };
  OtherProgramImportOutcome outcome = import("new words");
  ASSERT_EQ(outcome.Status, OtherProgramImportOutcome::Result::Created);
  EXPECT_EQ(outcome.TablePath, Folder(english, german) / "new words.dat");
  EXPECT_EQ(outcome.Imported.Count, 2u);
  Entries written;
  ASSERT_TRUE(ReadTable(state.Languages, outcome.TablePath, written).ok);
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1].Expressions1(), (Texts{"tree"}));
  EXPECT_EQ(written[1].Expressions2(), (Texts{"Baum"}));

  // A name that either pair folder holds, in any case, is refused and the table there stays as it was.
  const fs::path existing = WriteTableIn(german, english, "Old.dat", test::Numbered(1, 3, "old"));
  const std::string before = test::ReadBytes(existing);
  // "new words" is the table made above in the English-German folder. "old" and "OLD" differ only
  // in case from Old.dat, which lies in the folder of the reversed pair.
  for (const char* name : {"new words", "old", "OLD"}) {
    outcome = import(name);
    EXPECT_EQ(outcome.Status, OtherProgramImportOutcome::Result::TableExists) << name;
    EXPECT_EQ(outcome.Imported.Count, 0u);
  }
  EXPECT_EQ(test::ReadBytes(existing), before);
  EXPECT_EQ(import("  ").Status, OtherProgramImportOutcome::Result::NameRefused);
}

class OtherProgramExportTest : public test::PairFixture {
 protected:
  OtherProgramExportTest() {
    // The reference points into entries and is used only before the next push_back, which may move
    // the elements.
    Entry& go = entries.emplace_back(test::MakeEntry(1, {"to (go|walk) [away]", "{to} leave"}, {"gehen"}));
    go.SetLines(EntryField::Description1, {"irregular", "a \"quoted\" note"});
    go.SetLines(EntryField::Description2, {"Verb"});
    entries.push_back(test::MakeEntry(2,
                                      {"Stra\xDF"
                                       "e, road; way"},
                                      {"Stra\xDF"
                                       "e"}));
    entries.push_back(test::MakeEntry(3, {"literal \\(text\\)"}, {}));
  }
  // Exports the entries and imports the file again, its header and columns found as for a file of others.
  Entries RoundTrip(const char* name, bool asExpressions) {
    // The name must end in a known extension, since the result of the format lookup is
    // dereferenced unchecked. For reading, only the language names are given: the format, the
    // header and the columns have to be found from the file, and a header that went unnoticed
    // would come back as a fourth entry.
    const fs::path path = home / name;
    EXPECT_TRUE(WriteOtherProgramFile(path, *OtherProgramFormatOfName(path), state.Languages, entries));
    OtherProgramReadOptions options;
    options.LanguageNames = PairLanguageNames(state.Languages);
    const OtherProgramReadResult read = ReadOtherProgramFile(path, options);
    EXPECT_TRUE(read.Ok) << read.Error.Message();
    OtherProgramImportChoices choices;
    choices.AsExpressions = asExpressions;
    choices.Columns = SuggestedColumnMapping(read.Table, options.LanguageNames);
    return EntriesFromOtherProgram(read.Table, choices, english, german, random).List;
  }
  // Lines are compared as shown because the stored texts can't all survive: "{to} leave" is
  // exported as "to leave". The side must be 1 or 2.
  static std::vector<std::string> ShownLines(const Entry& entry, int side) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < entry.Expressions(side).size(); ++i)
      lines.push_back(side == 1 ? entry.ShownExpression1(i) : entry.ShownExpression2(i));
    return lines;
  }
  // Patterns come back when the cells are taken as expressions, literal texts when they are taken literally;
  // a plain text either way.
  Entries entries;
  // These are indexes into entries and must follow the order in which the constructor adds them.
  static constexpr std::size_t kPatterned = 0, kPlain = 1, kLiteral = 2;
};

TEST_F(OtherProgramExportTest, RoundTripsKeepEveryLineAsItIsShown) {
  for (const char* name : {"words.csv", "words.tsv", "words.txt", "words.kvtml"}) {
    for (const bool asExpressions : {true, false}) {
      const Entries back = RoundTrip(name, asExpressions);
      ASSERT_EQ(back.size(), entries.size()) << name;
      // Each pass checks the plain entry and the one that its way of reading can restore. Taken as
      // an expression, "literal (text)" would turn into a pattern, and taken literally, "to
      // (go|walk) [away]" would lose its alternatives.
      for (const std::size_t i : {asExpressions ? kPatterned : kLiteral, kPlain}) {
        const Entry& entry = entries[i];
        // Only the plain entry holds "; " within a line. The patterned one has two lines on side
        // 1, which are joined in the file and parted again, so it compares equal without an
        // exception.
        if (std::string_view(name).ends_with(".kvtml") && i == kPlain) {
          // KVTML holds a side's lines in one text, separated by "; ", as its trainers show several meanings.
          EXPECT_EQ(ShownLines(back[i], 1), (Texts{"Stra\xDF"
                                                   "e, road",
                                                   "way"}));
        } else {
          EXPECT_EQ(ShownLines(back[i], 1), ShownLines(entry, 1)) << name;
        }
        EXPECT_EQ(ShownLines(back[i], 2), ShownLines(entry, 2)) << name;
        EXPECT_EQ(back[i].Description1(), entry.Description1()) << name;
        EXPECT_EQ(back[i].Description2(), entry.Description2()) << name;
      }
    }
  }
}

// Every format takes back a table of its own export, however large: each file here is larger than the 64 MiB
// that files were once limited to, and every entry comes back with its lines and descriptions.
TEST_F(OtherProgramExportTest, ALargeExportImportsAgainInEveryFormat) {
  constexpr int kCount = 200'000;
  // The filler alone brings about 59 million bytes: 160 per entry on side 1 and on six of seven
  // entries on side 2. The words around it must lift each file above 64 x 1,048,576 = 67,108,864,
  // so a lower count or a shorter filler can fail the size check below.
  const std::string filler(160, 'x');
  Entries large;
  large.reserve(kCount);
  for (int i = 1; i <= kCount; ++i) {
    const std::string n = std::to_string(i);
    Entry entry = test::MakeEntry(i, {"word " + n + ", \"said\" " + filler}, {"Wort \xE4" + n + " " + filler});
    // These numbers spread two-line sides and descriptions over the table, and every 70th entry
    // has both.
    if (i % 7 == 0) entry.SetLines(EntryField::Expressions2, {"Wort " + n, "zweites " + n});
    if (i % 10 == 0) entry.SetLines(EntryField::Description1, {"note " + n});
    large.push_back(std::move(entry));
  }
  LanguageRegistry& reg = state.Languages;
  const fs::path table = WriteTableHere("large.dat", large);
  // The walk reads the table from disk and hands over one entry at a time, so the export gets no
  // list from here. Its result tells whether the whole table could be read.
  const EntryWalk walk = [&](const std::function<void(const Entry&)>& visit) {
    return ForEachTableEntry(reg, table, visit).ok;
  };
  OtherProgramReadOptions options;
  options.LanguageNames = PairLanguageNames(reg);
  const ColumnChooser byName = [&](const OtherProgramTable& read) {
    return SuggestedColumnMapping(read, options.LanguageNames);
  };
  for (const char* name : {"large.csv", "large.tsv", "large.txt", "large.kvtml"}) {
    const fs::path file = home / name;
    ASSERT_TRUE(WriteOtherProgramFile(file, *OtherProgramFormatOfName(file), reg, walk)) << name;
    EXPECT_GT(fs::file_size(file), 64u << 20) << name;
    const OtherProgramImportOutcome outcome =
        ImportOtherProgramFile(reg, random, file, options, byName, {}, "back " + std::string(name));
    ASSERT_EQ(outcome.Status, OtherProgramImportOutcome::Result::Created) << name << outcome.ReadError.Message();
    EXPECT_EQ(outcome.Imported.Count, large.size()) << name;
    std::size_t i = 0;
    // Differing entries are counted and checked once at the end, so a broken format gives one
    // failure instead of up to 200,000.
    std::size_t differing = 0;
    ASSERT_TRUE(ForEachTableEntry(reg, outcome.TablePath, [&](const Entry& back) {
                  const Entry& entry = large[i++];
                  differing +=
                      back.Expressions1() != entry.Expressions1() || back.Expressions2() != entry.Expressions2() ||
                      back.Description1() != entry.Description1() || back.Description2() != entry.Description2();
                }).ok);
    EXPECT_EQ(i, large.size()) << name;
    EXPECT_EQ(differing, 0u) << name;
    // Each export is larger than 64 MiB, so it goes before the next format is written.
    fs::remove(file);
    fs::remove(outcome.TablePath);
  }
}

TEST_F(OtherProgramExportTest, FilesNameTheLanguages) {
  const fs::path csv = home / "words.csv";
  ASSERT_TRUE(WriteOtherProgramFile(csv, OtherProgramFormat::Csv, state.Languages, entries));
  const std::string text = test::ReadBytes(csv);
  // Rows end with CR LF, while the lines within a cell are parted by LF alone. A cell is quoted
  // when it holds a comma, a quote or a line break, and quotes inside it are doubled; "gehen"
  // stays bare. The third entry isn't compared, as only the start of the file is.
  EXPECT_TRUE(
      text.starts_with("English,German,English description,German description\r\n"
                       "\"to (go|walk) [away]\nto leave\",gehen,\"irregular\na \"\"quoted\"\" note\",Verb\r\n"
                       "\"Straße, road; way\",Straße,,\r\n"))
      << text;

  const fs::path kvtml = home / "words.kvtml";
  ASSERT_TRUE(WriteOtherProgramFile(kvtml, OtherProgramFormat::Kvtml, state.Languages, entries));
  // This needs xmllint to be installed: it exits with 0 only for well-formed XML, and a missing
  // program gives another status and fails the test too.
  EXPECT_EQ(std::system(("xmllint --noout " + kvtml.string()).c_str()), 0);
  const OtherProgramTable table = ReadOtherProgramFile(kvtml, {}).Table;
  EXPECT_EQ(table.ColumnNames, (Texts{"English", "German", "English comment", "German comment"}));
}

}  // namespace
}  // namespace nalo
