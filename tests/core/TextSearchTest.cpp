// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PairFixture.h"
#include "core/data/EntrySource.h"
#include "core/search/SearchHistory.h"
#include "core/search/TextSearch.h"

namespace nalo::test {
namespace {

using namespace std::string_literals;

Entry Walking() {
  Entry entry = MakeEntry(1, {"{to} [really] go", "Walk"}, {"gehen"});
  entry.SetLines(EntryField::Description1, {"a verb", "of motion"});
  entry.SetLines(EntryField::Description2, {"Bewegung"});
  return entry;
}

TEST(TextSearchTest, HitRulesForEachOptionAndCombination) {
  struct Case {
    const char* term;
    SearchOptions options;  // case-sensitive, complete, descriptions, language
    bool hit;
  };
  const Case cases[] = {
      // One word of a spelling is found only by a partial search.
      {"go", {true, false, false, 0}, true},
      {"go", {true, true, false, 0}, false},
      // A whole spelling is found both ways; one with the optional part too.
      {"to go", {true, true, false, 0}, true},
      {"to really go", {true, false, false, 0}, true},
      {"to really go", {true, true, false, 0}, true},
      {"really to", {true, false, false, 0}, false},
      // The end of a spelling, and a whole one, also when case counts; other capitals only without it.
      {"alk", {true, false, false, 0}, true},
      {"Walk", {true, false, false, 0}, true},
      {"walk", {true, false, false, 0}, false},
      {"walk", {false, false, false, 0}, true},
      {"WALK", {false, true, false, 0}, true},
      {"WALK", {true, true, false, 0}, false},
      // A description is searched only when asked, and then as plain text, also by a complete search.
      {"motion", {true, false, false, 0}, false},
      {"motion", {false, false, false, 0}, false},
      {"motion", {true, true, false, 0}, false},
      {"motion", {false, true, false, 0}, false},
      {"motion", {true, false, true, 0}, true},
      {"motion", {true, true, true, 0}, true},
      {"MOTION", {true, false, true, 0}, false},
      {"MOTION", {false, true, true, 0}, true},
      {"verb\r\nof", {true, false, true, 0}, true},
      // The search language: both, one of the two, and any other stored value as both.
      {"gehen", {true, false, false, 1}, false},
      {"gehen", {true, false, false, 2}, true},
      {"Bewegung", {true, false, true, 1}, false},
      {"Bewegung", {true, false, true, 2}, true},
      {"gehen", {true, false, false, 7}, true},
      {"go", {true, false, false, 2}, false},
      // A term of blanks is a term: no spelling holds two blanks in a row.
      {"  ", {true, false, false, 0}, false},
  };
  const Entry entry = Walking();
  for (const Case& c : cases) {
    TextSearch search(c.term, c.options);
    EXPECT_EQ(search.IsHit(entry), c.hit)
        << "«" << c.term << "» case " << c.options.CaseSensitive << " complete " << c.options.Complete
        << " descriptions " << c.options.Descriptions << " language " << int(c.options.InLanguage);
  }
}

TEST(TextSearchTest, ProgressStepsOfTheSourceSize) {
  EXPECT_EQ(SearchStep(0), 4);
  EXPECT_EQ(SearchStep(60), 4);
  EXPECT_EQ(SearchStep(61), 2);
  EXPECT_EQ(SearchStep(100'000), 3333);
}

// Stops at the step with `stopAt` entries visited (0: never) and records the steps and blinks.
class RecordingObserver : public SearchObserver {
 public:
  explicit RecordingObserver(int stopAt = 0) : stopAt_(stopAt) {}
  bool StepReached(int visited) override {
    Steps.push_back(visited);
    return visited == stopAt_;
  }
  void Blink() override { ++Blinks; }
  std::vector<int> Steps;
  int Blinks = 0;

 private:
  int stopAt_;
};

class TextSearchWalkTest : public PairFixture {
 protected:
  // The hits' identifiers (ID1) in the order the walk found them.
  std::vector<int> Hits(const char* term, SearchOptions options, SearchObserver* observer = nullptr,
                        SearchRun* run = nullptr) {
    EntrySource& source = state.Workspace.FindSource;
    source.CountEntries();
    source.OpenSource();
    std::vector<int> ids;
    TextSearch search(term, options);
    const SearchRun done = search.Run(
        source, [&ids](const Entry& entry) { ids.push_back(entry.ID1); }, observer);
    source.CloseSource();
    if (run) *run = done;
    return ids;
  }
};

TEST_F(TextSearchWalkTest, HitsInWalkOrderEachEntryOnceAndDamagedTablesSkipped) {
  Entries a = Numbered(1, 3, "dog ");
  a[1].SetLines(EntryField::Expressions2, {"Hund"});
  a[2].SetLines(EntryField::Expressions2, {"dog"});  // a hit on both sides
  const std::filesystem::path first = WriteTableHere("a.dat", a);
  WriteBytes(Folder(english, german) / "b.dat", "not a table");
  WriteTableHere("c.dat", Numbered(10, 2, "hot dog "));
  state.Workspace.FindSource.SetSelectedFiles("a.dat;b.dat;c.dat");

  const std::vector<int> expected{1, 2, 3, 10, 11};
  EXPECT_EQ(Hits("dog", {}), expected);

  // The hit carries its table, for the view that writes it back.
  EntrySource& source = state.Workspace.FindSource;
  source.CountEntries();
  source.OpenSource();
  std::vector<std::string> files;
  TextSearch("dog 2", {}).Run(source, [&files](const Entry& entry) { files.push_back(entry.FilePath); });
  source.CloseSource();
  EXPECT_EQ(files, std::vector<std::string>{first.string()});
}

TEST_F(TextSearchWalkTest, AStopAtAStepKeepsTheHitsBeforeIt) {
  WriteTableHere("a.dat", Numbered(1, 200, "word "));
  state.Workspace.FindSource.SetAllFiles();

  // 200 entries: a step every 6, a blink every 85.
  RecordingObserver all;
  SearchRun run;
  EXPECT_EQ(Hits("word", {}, &all, &run).size(), 200u);
  EXPECT_EQ(all.Steps.size(), 33u);
  EXPECT_EQ(all.Steps.front(), 6);
  EXPECT_EQ(all.Blinks, 2);
  EXPECT_FALSE(run.Stopped);
  EXPECT_EQ(run.Visited, 200);

  // Stopped at the second step: the entry at hand is not examined.
  RecordingObserver stopping(12);
  const std::vector<int> hits = Hits("word", {}, &stopping, &run);
  EXPECT_EQ(hits.size(), 11u);
  EXPECT_EQ(hits.back(), 11);
  EXPECT_TRUE(run.Stopped);
  EXPECT_EQ(run.Visited, 12);
  EXPECT_EQ(stopping.Steps, (std::vector<int>{6, 12}));
}

TEST(SearchHistoryTest, ATermMovesToTheTopAndTheOldestGoesAtTheLimit) {
  SearchHistory history;
  history.Use("House");
  history.Use("tree");
  history.Use("HOUSE");
  EXPECT_EQ(history.Items(), (TextList{"House", "tree"}));

  for (int i = 0; i < 98; ++i) history.Use("term " + std::to_string(i));
  ASSERT_EQ(history.Items().size(), 100u);
  EXPECT_EQ(history.Items().back(), "tree");
  history.Use("one more");
  ASSERT_EQ(history.Items().size(), 100u);
  EXPECT_EQ(history.Items().front(), "one more");
  EXPECT_EQ(history.Items().back(), "House");
  history.Use("\xC4rger");  // Ärger: capitals beyond ASCII compare without case too
  history.Use("\xE4RGER");
  EXPECT_EQ(history.Items().front(), "\xC4rger");
  EXPECT_EQ(history.Items().size(), 100u);
}

TEST(SearchHistoryTest, FileRoundTripAndDamagedFiles) {
  TempFolder folder;
  const std::filesystem::path path = SearchHistoryPath(folder.Path());
  EXPECT_EQ(path.filename(), "searchhist.txt");

  SearchHistory history;
  EXPECT_FALSE(history.Load(path));
  EXPECT_TRUE(history.Save(path));  // no items: no file
  EXPECT_FALSE(std::filesystem::exists(path));
  history.Use("b");
  history.Use("  ");
  EXPECT_TRUE(history.Save(path));
  EXPECT_EQ(ReadBytes(path), "  \r\nb\r\n");

  struct Case {
    std::string bytes;
    TextList items;
  };
  const Case cases[] = {
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\r\n\r\n\nb\r\n", {"a", "b"}},  // empty lines are no terms
      {"a\nb\0c\nd"s, {"a", "b"}},       // a NUL ends the items
      {"\xC3\xA4rger\n", {"\xC3\xA4rger"}},
      {std::string(4'000'000, 'x'), {}},  // one line beyond what is read is cut off
      {"first\n" + std::string(4'000'000, 'x'), {"first"}},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    EXPECT_TRUE(history.Load(path));
    EXPECT_EQ(history.Items(), c.items) << c.bytes.substr(0, 20);
  }
  // Only the first 100 lines are taken.
  std::string many;
  for (int i = 0; i < 150; ++i) many += "t" + std::to_string(i) + "\n";
  WriteBytes(path, many);
  EXPECT_TRUE(history.Load(path));
  ASSERT_EQ(history.Items().size(), 100u);
  EXPECT_EQ(history.Items().back(), "t99");

  // A history that can't be written answers false and leaves nothing behind.
  EXPECT_FALSE(history.Save(folder / "missing" / "searchhist.txt"));
  std::filesystem::create_directory(folder / "folder.txt");
  EXPECT_FALSE(history.Load(folder / "folder.txt"));
  EXPECT_TRUE(history.Items().empty());
}

// A term is looked for in each language's own encoding and case: a Russian language of Windows-1251 and a Greek
// one of Unicode.
TEST_F(TextSearchWalkTest, TheTermIsEncodedAndFoldedPerLanguage) {
  english.Charset = 204;
  german = NewUnicodeLanguage();
  german.Name = "German";
  WriteTableHere("words.dat", {MakeEntry(1, {"\xB8\xEB\xEA\xE0"}, {"\u03BF\u03B4\u03CC\u03C2"}),  // ёлка, οδός
                               MakeEntry(2, {"\xE4\xEE\xEC"}, {"\u039F\u0394\u039F\u03A3"})});    // дом, ΟΔΟΣ
  state.Workspace.FindSource.SetAllFiles();
  const auto hits = [this](std::string_view term, bool caseSensitive) {
    EntrySource& source = state.Workspace.FindSource;
    source.CountEntries();
    source.OpenSource();
    std::vector<int> ids;
    TextSearch search(term, {caseSensitive, false, false, 0}, english.Rules(), german.Rules());
    search.Run(source, [&ids](const Entry& entry) { ids.push_back(entry.ID1); });
    source.CloseSource();
    return ids;
  };
  EXPECT_EQ(hits("\u0401\u041B\u041A\u0410", false), std::vector<int>{1});  // ЁЛКА
  EXPECT_EQ(hits("\u0401\u041B\u041A\u0410", true), std::vector<int>{});
  EXPECT_EQ(hits("\u03BF\u03B4\u03BF\u03C2", false), (std::vector<int>{2}));  // οδος: ΟΔΟΣ, not οδός
  EXPECT_EQ(hits("\u03BF\u0301", true), (std::vector<int>{1}));               // ό typed decomposed
  EXPECT_EQ(hits("\u0434", true), (std::vector<int>{2}));
}

}  // namespace
}  // namespace nalo::test
