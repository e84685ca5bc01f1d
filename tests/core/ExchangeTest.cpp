// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/ExchangeFile.h"

#include <gtest/gtest.h>

#include "PairFixture.h"
#include "core/data/Entry.h"
#include "core/data/TableFile.h"

namespace nalo {
namespace {
namespace fs = std::filesystem;
using test::MakeEntry;

// Checks how a pair of languages and their entries leave one program folder as an exchange file
// and arrive in another. The file holds the magic, a version number, both language definitions,
// the table and, where set, the locales. Reading fills an ExchangeImport without touching the
// registry; PrepareImportNames then settles the names, TakeImportLanguages sets the pair, and
// CreateImportedTable writes the table, in that order. The fixture supplies the registry with
// English, German and French, of which English and German are the current pair.
class ExchangeTest : public test::PairFixture {
 protected:
  // English gets settings of its own, so that a definition which loses its alphabet, equal
  // characters or font size on the way shows up as a difference.
  ExchangeTest() {
    english.Alphabet = "abc";
    english.EqualChars = {"a\xE0"};
    english.FontSize = 12;
  }
  // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
  static std::string LanguageBytes(const Language& lang) {
    StringSink sink;
    EXPECT_TRUE(lang.WriteLanguage(sink));
    return sink.Bytes;
  }
  // The bytes of an exchange file whose table is written with the pair (first, second) of the registry.
  std::string Exchange(Language& first, Language& second, const Entries& entries) {
    StringSink sink;
    WriteFixedText(sink, kExchangeMagic);
    WriteVarInt(sink, 1);
    EXPECT_TRUE(english.WriteLanguage(sink));
    EXPECT_TRUE(german.WriteLanguage(sink));
    // The table writer takes its two languages from the registry's pair, while the definitions
    // above are always English, then German. Switching the pair just for the table makes files
    // whose table is swapped or belongs to other languages.
    SetPair(first, second);
    EXPECT_TRUE(WriteTableTo(sink, state.Languages, entries, false));
    // The usual pair is put back, since one test calls this helper several times and the fixture's
    // pair must not depend on the last call.
    SetPair(english, german);
    return sink.Bytes;
  }
};

TEST_F(ExchangeTest, ExportWritesBothLanguagesAndOneUnswappedTable) {
  Entry fromA = MakeEntry(1, {"house"}, {"Haus"});
  // Different paths stand for entries gathered from two tables; the file must still hold a single
  // table.
  fromA.FilePath = "/a.dat";
  Entry fromB = MakeEntry(2, {"tree"}, {"Baum"});
  fromB.FilePath = "/b.dat";
  const Entries entries = {fromA, fromB};
  StringSink table;
  ASSERT_TRUE(WriteTableTo(table, state.Languages, entries, false));
  ASSERT_TRUE(WriteExchange(state.Languages, home / "out.nalox", entries));
  // Comparing the whole file, not a part, also shows that nothing follows the table here. The
  // version is the single byte 01 after the ten letters of the magic.
  EXPECT_EQ(test::ReadBytes(home / "out.nalox"),
            "NALOXTABLE" + test::Hex("01") + LanguageBytes(english) + LanguageBytes(german) + table.Bytes);

  ExchangeImport import;
  ASSERT_TRUE(import.ReadExchange(home / "out.nalox"));
  EXPECT_EQ(import.ImportFileName, home / "out.nalox");
  ASSERT_TRUE(import.ImportLanguage1 && import.ImportLanguage2);
  EXPECT_EQ(import.ImportLanguage1->Name, "English");
  EXPECT_EQ(import.ImportLanguage1->Alphabet, "abc");
  EXPECT_EQ(import.ImportLanguage1->EqualChars, english.EqualChars);
  EXPECT_EQ(import.ImportLanguage2->Name, "German");
  ASSERT_EQ(import.ImportEntries.size(), 2u);
  EXPECT_EQ(import.ImportEntries[1].Expressions2(), TextList{"Baum"});
  // Reading keeps the identifiers of the file. New ones are given out later, by
  // CreateImportedTable.
  EXPECT_TRUE(import.ImportEntries[1].SameID(fromB));
  // Neither the registry nor the pair took part in the read.
  EXPECT_EQ(state.Languages.Count(), 3u);
  EXPECT_EQ(state.Languages.Language1, &english);

  import.FreeImport();
  EXPECT_FALSE(import.ImportLanguage1);
  EXPECT_TRUE(import.ImportEntries.empty());
}

TEST_F(ExchangeTest, ReadingNeedsNoPairAndReadsATableStoredTheOtherWaySwapped) {
  // The definitions say English, German, but the table is stored as German, English. So "Haus",
  // written as first expression, must come back as second, in the order of the definitions.
  test::WriteBytes(home / "swapped.nalox", Exchange(german, english, {MakeEntry(1, {"Haus"}, {"house"})}));
  // The pair is cleared after the file is built, because building it needs one.
  state.Languages.ClearPair();
  ExchangeImport import;
  ASSERT_TRUE(import.ReadExchange(home / "swapped.nalox"));
  ASSERT_EQ(import.ImportEntries.size(), 1u);
  EXPECT_EQ(import.ImportEntries[0].Expressions1(), TextList{"house"});
  EXPECT_EQ(import.ImportEntries[0].Expressions2(), TextList{"Haus"});
  EXPECT_FALSE(state.Languages.HasPair());
}

TEST_F(ExchangeTest, ADamagedFileReadsNothing) {
  const std::string good = Exchange(english, german, {MakeEntry(1, {"house"}, {"Haus"})});
  std::string version2 = good;
  // Offsets 0 to 9 hold the magic, so offset 10 is the version byte, here turned from 1 into 2.
  version2[10] = 2;
  const std::string cases[] = {
      "NALOWTABLE" + good.substr(10),  // another magic
      version2,
      Exchange(english, french, {MakeEntry(1, {"house"}, {"maison"})}),  // a table of other languages
      good.substr(0, good.size() - 6),                                   // cut inside the last expression
      good.substr(0, 30),
      "",
  };
  for (const std::string& bytes : cases) {
    test::WriteBytes(home / "bad.nalox", bytes);
    // The import starts with an old entry, so the empty list below proves that a failed read
    // clears what was there before.
    ExchangeImport import;
    import.ImportEntries.push_back(MakeEntry(9, {"old"}));
    EXPECT_FALSE(import.ReadExchange(home / "bad.nalox")) << bytes.size();
    // In some cases, such as the table of other languages, both definitions are intact. They must
    // be dropped all the same, so that no half import remains.
    EXPECT_FALSE(import.ImportLanguage1 || import.ImportLanguage2);
    EXPECT_TRUE(import.ImportEntries.empty());
  }
}

TEST_F(ExchangeTest, ImportNamesAreMadeSafeAndMustNotClash) {
  struct Case {
    const char* typed1;
    const char* typed2;
    ImportNamesCheck check;
    const char* name1;
    // The index of a registered language with that name, regardless of case: 0 for English, 1 for
    // German. -1 means that the name is new.
    int index1;
  };
  // Blanks at the ends go and a colon becomes an underscore, so " Eng:lish " gives "Eng_lish". A
  // new name can still clash through its file name, which lacks the extension: "English.x" would
  // take the file of English, and "NEW.b" that of "new.a". The typed case is kept, as "english"
  // shows.
  const Case cases[] = {
      {"english", "GERMAN", ImportNamesCheck::Ok, "english", 0},
      {"Klingon", "German", ImportNamesCheck::Ok, "Klingon", -1},
      {" Eng:lish ", "German", ImportNamesCheck::Ok, "Eng_lish", -1},
      {"..", "German", ImportNamesCheck::Ok, "__", -1},
      {"german", "German", ImportNamesCheck::SameLanguage, "german", -1},
      {"English.x", "German", ImportNamesCheck::FileTaken1, "English.x", -1},
      {"German", "english.old", ImportNamesCheck::FileTaken2, "German", 1},
      {"new.a", "NEW.b", ImportNamesCheck::FileTaken2, "new.a", -1},
  };
  for (const Case& c : cases) {
    ImportNames names;
    EXPECT_EQ(PrepareImportNames(state.Languages, c.typed1, c.typed2, names), c.check) << c.typed1;
    EXPECT_EQ(names.Name1, c.name1);
    // Index1 isn't compared once both names mean the same language, so the -1 in that row says
    // nothing.
    if (c.check != ImportNamesCheck::SameLanguage) {
      EXPECT_EQ(names.Index1, c.index1) << c.typed1;
    }
  }
  // An extension is replaced in the file name alone, so the dot in the folder "/x.y" doesn't
  // count. The right extension stays as typed, in any case.
  EXPECT_EQ(WithExchangeExtension("/x/lesson.txt"), fs::path("/x/lesson.nalox"));
  EXPECT_EQ(WithExchangeExtension("/x.y/lesson"), fs::path("/x.y/lesson.nalox"));
  EXPECT_EQ(WithExchangeExtension("/x/lesson.NALOX"), fs::path("/x/lesson.NALOX"));
  const std::pair<const char*, const char*> proposals[] = {
      {"/x/lesson.nalox", "lesson.dat"},
      {"/x.y/my.words.nalox", "my.words.dat"},
      {"/x.y/plain", "plain.dat"},
      {"/x/W\xC3\xB6rter.nalox", "W\xC3\xB6rter.dat"},
  };
  // Only the last extension is exchanged: "my.words.nalox" proposes "my.words.dat". A name without
  // one just gets ".dat".
  for (const auto& [file, proposed] : proposals) {
    ExchangeImport import;
    import.ImportFileName = file;
    EXPECT_EQ(import.ProposedTableName(), proposed) << file;
  }
  // Characters such as "?" and "/" become underscores and ".." becomes "__", so the typed name
  // can't lead into another folder.
  EXPECT_EQ(TableFileNameOf("lesson?1"), "lesson_1.dat");
  EXPECT_EQ(TableFileNameOf("words.nalox"), "words.dat");
  EXPECT_EQ(TableFileNameOf(".."), "__.dat");
  EXPECT_EQ(TableFileNameOf("a/b"), "a_b.dat");
}

TEST_F(ExchangeTest, ImportCreatesTheMissingLanguageAndANewTableWithFreshIdentifiers) {
  const Entries exported = {MakeEntry(1, {"house"}, {"Haus"}), MakeEntry(2, {"tree"}, {"Baum"})};
  ASSERT_TRUE(WriteExchange(state.Languages, home / "lesson.nalox", exported));

  // A second program folder with its own registry plays the receiving side. It knows German but
  // not English.
  test::TempFolder otherHome;
  ClockSeededRandom otherRandom(7);
  ProgramState other(otherHome.Path(), otherRandom);
  other.Languages.NewLanguage().Name = "German";
  ExchangeImport import;
  ASSERT_TRUE(import.ReadExchange(home / "lesson.nalox"));
  ImportNames names;
  // "german" finds the registered German in spite of its case, while "Englisch" is new. The import
  // thus renames the exported English.
  ASSERT_EQ(PrepareImportNames(other.Languages, "Englisch", "german", names), ImportNamesCheck::Ok);
  // Both flags start as true, so the call has to clear them itself.
  bool failed1 = true, failed2 = true;
  TakeImportLanguages(other.Languages, import, names, failed1, failed2);
  EXPECT_FALSE(failed1 || failed2);
  ASSERT_EQ(other.Languages.Count(), 2u);
  const Language& created = *other.Languages.Language1;
  EXPECT_EQ(created.Name, "Englisch");
  EXPECT_EQ(created.Alphabet, "abc");
  EXPECT_EQ(created.FontSize, 12);
  // The language already present is used as it is; the pair points to the registry's own object,
  // not to the imported copy.
  EXPECT_EQ(other.Languages.Language2, &other.Languages.At(0));
  EXPECT_TRUE(fs::exists(otherHome / "langs/Englisch.dat"));
  // This is the folder of the swapped pair. The table below goes to data/Englisch/German.
  EXPECT_TRUE(fs::is_directory(otherHome / "data/German/Englisch"));

  fs::path path;
  Entries view;
  EXPECT_EQ(
      CreateImportedTable(other.Languages, otherRandom, import.ImportEntries, TableFileNameOf("lesson?1"), path, view),
      ImportTableResult::Created);
  EXPECT_EQ(path, otherHome / "data/Englisch/German/lesson_1.dat");
  Entries read;
  ASSERT_TRUE(ReadTable(other.Languages, path, read).ok);
  ASSERT_EQ(read.size(), 2u);
  // The expressions match the exported ones, but each identifier is new. The view carries the same
  // identifiers as the file, so it can be shown without reading the table again.
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].Expressions1(), exported[i].Expressions1());
    EXPECT_FALSE(read[i].SameID(exported[i]));
    EXPECT_TRUE(read[i].SameID(view[i]));
  }

  // The same name again, in either folder and any case, is refused and writes nothing.
  const fs::path first = path;
  // The calls below overwrite path, so first keeps the name of the created table.
  const std::string before = test::ReadBytes(first);
  EXPECT_EQ(CreateImportedTable(other.Languages, otherRandom, import.ImportEntries, "LESSON_1.dat", path, view),
            ImportTableResult::NameExists);
  // The view still held the two entries of the first import; a refusal empties it.
  EXPECT_TRUE(view.empty());
  EXPECT_EQ(test::ReadBytes(first), before);
  // With the pair swapped the target folder changes to data/German/Englisch, where the name is
  // free. It's refused because of the table in the other folder.
  std::swap(other.Languages.Language1, other.Languages.Language2);
  EXPECT_EQ(CreateImportedTable(other.Languages, otherRandom, import.ImportEntries, "lesson_1.dat", path, view),
            ImportTableResult::NameExists);
  // Even a refusal hands back the path it was about, though no file is made there.
  EXPECT_EQ(path, otherHome / "data/German/Englisch/lesson_1.dat");
  EXPECT_FALSE(fs::exists(path));
}

// The character sets travel in the definitions, the locales after the table: a reader of the first version,
// which reads the table right after the two definitions, still reads the file.
TEST_F(ExchangeTest, CharacterSetsAndLocalesTravelWithTheTable) {
  // The assignment replaces every field, hence the name is set again. The object stays at its
  // address, so the registry's pair still points to it.
  english = NewUnicodeLanguage();
  english.Name = "English";
  english.Locale = "en-GB";
  german.Locale = "de";
  const Entries entries = {MakeEntry(1, {"\u00E9t\u00E9"}, {"Sommer"})};
  StringSink sink;
  ASSERT_TRUE(WriteExchangeTo(sink, state.Languages, entries));
  ExchangeImport import;
  ByteReader in(sink.Bytes);
  ASSERT_TRUE(import.ReadExchangeFrom(in));
  EXPECT_TRUE(import.ImportLanguage1->IsUnicode());
  EXPECT_EQ(import.ImportLanguage1->Locale, "en-GB");
  EXPECT_EQ(import.ImportLanguage2->Locale, "de");
  EXPECT_EQ(import.ImportEntries[0].Expressions1(), TextList{"\u00E9t\u00E9"});
  // The definitions are those of version 4, without the locale: a reader of them stops where the table starts.
  Language first;
  // A second reader walks the same bytes by hand. Each read moves it on, so magic, version and the
  // two definitions must be taken in just this order.
  ByteReader definitions(sink.Bytes);
  ReadFixedText(definitions, kExchangeMagic.size());
  ReadVarInt(definitions);
  ASSERT_TRUE(first.ReadLanguage(definitions));
  Language second;
  ASSERT_TRUE(second.ReadLanguage(definitions));
  EXPECT_EQ(second.Name, "German");
  // The table's magic comes directly after the second definition, so nothing was slipped in
  // between.
  EXPECT_EQ(ReadFixedText(definitions, kTableMagic.size()), kTableMagic);
  // Without locales the file is byte for byte what it was.
  english.Locale.clear();
  german.Locale.clear();
  StringSink plain;
  ASSERT_TRUE(WriteExchangeTo(plain, state.Languages, entries));
  EXPECT_EQ(plain.Bytes.find(kExchangeLocalesMagic), std::string::npos);
}
}  // namespace
}  // namespace nalo
