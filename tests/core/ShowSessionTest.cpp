// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "PairFixture.h"
#include "core/data/EntryListFile.h"
#include "core/data/PairFolders.h"
#include "core/pattern/Pattern.h"
#include "core/training/ShowSession.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

// One screen of a show and how long it stays.
struct Step {
  // 1 or 2 for a line of that side, 0 for a blank.
  int Side;
  std::string Text;
  // 0 when the show waits for a key instead of a time.
  int Interval;
  bool operator==(const Step&) const = default;
};

// GoogleTest finds this by the namespace of Step, so it has to stay in the same one. Without it a
// failed comparison would print raw bytes.
void PrintTo(const Step& step, std::ostream* os) {
  *os << "(" << step.Side << ", \"" << step.Text << "\", " << step.Interval << ")";
}

Step Screen(const ShowSession& show) {
  return {show.Screen().Side, show.Screen().Text, show.Interval()};
}

Entry TwoSided(std::int32_t id, TextList side1, TextList side2) {
  return MakeEntry(id, std::move(side1), std::move(side2));
}

// Loads a show from a real table and steps through it without waiting. A test changes the settings
// first, calls Load, and then uses Run or Tick.
class ShowSessionTest : public PairFixture {
 protected:
  ShowSessionTest() : source(state.Sources()) {
    // A show that isn't endless reaches Finished, which lets Run stop early. FirstLanguage 0
    // starts with side 1.
    settings.EndlessLoop = false;
    settings.FirstLanguage = 0;
  }

  // A show of the table words.dat holding entries.
  ShowSession& Load(const Entries& entries) {
    // The table has to be on disk before its entries are counted and the source is opened; the
    // session then loads from that source.
    WriteTableHere("words.dat", entries);
    source.SetSelectedFiles("words.dat");
    source.CountEntries();
    source.OpenSource();
    show = std::make_unique<ShowSession>(settings, source, state.Sources(), random);
    show->LoadShow();
    return *show;
  }

  // The screen after loading, then the screen after each of ticks more steps while the show runs.
  std::vector<Step> Run(int ticks) {
    // The first screen is there without a tick, so the result has at most ticks + 1 steps.
    std::vector<Step> steps{Screen(*show)};
    for (int i = 0; i < ticks && !show->Finished(); ++i) {
      show->Tick();
      // The tick that ends the show adds no step.
      if (!show->Finished()) steps.push_back(Screen(*show));
    }
    return steps;
  }

  ShowSettings settings;
  EntrySource source;
  // Declared last and so destroyed first, before the settings and the source that it was built
  // with.
  std::unique_ptr<ShowSession> show;
};

TEST_F(ShowSessionTest, SidesFollowWithOneBlankBetweenThemAndTwoBetweenEntries) {
  struct Case {
    const char* Name;
    std::uint8_t FirstLanguage;
    bool NextOnKey;
    bool EndlessLoop;
    std::vector<Step> Expected;
  };
  // Two lines of one side follow each other without a blank. The times 1200 and 500 are the
  // defaults of the settings, which this test leaves alone.
  const std::vector<Case> cases = {
      {"language 1 first", 0, false, false, {{1, "a1", 1200}, {1, "a2", 1200}, {0, "", 500}, {2, "b1", 1200}}},
      {"language 2 first", 1, false, false, {{2, "b1", 1200}, {0, "", 500}, {1, "a1", 1200}, {1, "a2", 1200}}},
      {"endless: two blanks, then the entry again",
       0,
       false,
       true,
       {{1, "a1", 1200},
        {1, "a2", 1200},
        {0, "", 500},
        {2, "b1", 1200},
        {0, "", 500},
        {0, "", 500},
        {1, "a1", 1200},
        {1, "a2", 1200}}},
      {"next on key: one press per line and per blank",
       0,
       true,
       true,
       {{1, "a1", 0}, {1, "a2", 0}, {0, "", 0}, {2, "b1", 0}, {0, "", 0}, {0, "", 0}, {1, "a1", 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    settings.FirstLanguage = c.FirstLanguage;
    settings.NextOnKey = c.NextOnKey;
    settings.EndlessLoop = c.EndlessLoop;
    Load({TwoSided(1, {"a1", "a2"}, {"b1"})});
    // One tick less than the number of steps, as the first screen needs none. For the first case,
    // 3 ticks give 4 screens.
    EXPECT_EQ(Run(static_cast<int>(c.Expected.size()) - 1), c.Expected);
    // The show isn't finished while its last line stands; it takes one more tick.
    if (!c.EndlessLoop) {
      show->Tick();
      EXPECT_TRUE(show->Finished());
    }
  }
}

TEST_F(ShowSessionTest, EntriesFollowInTheShuffledOrderWithTheirTimes) {
  settings.ExpressionTime = 700;
  settings.PauseTime = 50;
  Load({TwoSided(1, {"one"}, {"eins"}), TwoSided(2, {"two"}, {"zwei"})});
  // The order is random, so the expected steps are built from the items. An item refers to its
  // entry by the index in ShowEntries.
  const std::vector<ShowItem>& items = show->ShowItems();
  ASSERT_EQ(items.size(), 2u);
  const Entry& first = show->ShowEntries()[items[0].EntryIndex];
  const Entry& second = show->ShowEntries()[items[1].EntryIndex];
  const std::vector<Step> expected = {
      {1, first.Expression1(0), 700},  {0, "", 50}, {2, first.Expression2(0), 700}, {0, "", 50}, {0, "", 50},
      {1, second.Expression1(0), 700}, {0, "", 50}, {2, second.Expression2(0), 700}};
  // 20 is more than the 8 screens need, so the list also shows that nothing follows the second
  // entry.
  EXPECT_EQ(Run(20), expected);
  EXPECT_TRUE(show->Finished());
}

TEST_F(ShowSessionTest, OneExpressionShowsTheSameLineEveryRoundAsAFreshVariant) {
  settings.OneExpression1 = true;
  settings.EndlessLoop = true;
  Load({TwoSided(1, {"(x|y|z) first", "(x|y|z) second", "(x|y|z) third"}, {"b1", "b2"})});
  // The line is chosen when the show is loaded and kept for all rounds, while x, y or z is chosen
  // again each time.
  const int line = show->ShowItems()[0].Line1;
  const std::string expected = std::vector<std::string>{"first", "second", "third"}[static_cast<std::size_t>(line)];
  std::set<std::string> variants;
  std::string side2;
  int rounds = 0;
  // A round takes 6 screens: one line of side 1, a blank, two lines of side 2 and two blanks. The
  // 301 screens therefore hold about 50 rounds, enough for all three variants to turn up.
  for (const Step& step : Run(300)) {
    if (step.Side == 2) side2 += step.Text + " ";
    if (step.Side != 1) continue;
    ++rounds;
    EXPECT_TRUE(MatchExpression(step.Text, "(x|y|z) " + expected)) << step.Text;
    variants.insert(step.Text);
  }
  EXPECT_GT(rounds, 20);
  EXPECT_EQ(variants.size(), 3u);
  // Side 2, without the option, shows both of its lines every round.
  EXPECT_EQ(side2.substr(0, 12), "b1 b2 b1 b2 ");
}

TEST_F(ShowSessionTest, AnEndlessShowReshufflesAndStartsWithTheFirstItemOfTheNewOrder) {
  settings.EndlessLoop = true;
  Entries entries;
  for (int i = 1; i <= 6; ++i) entries.push_back(TwoSided(i, {"e" + std::to_string(i)}, {"g" + std::to_string(i)}));
  Load(entries);
  std::set<std::vector<std::size_t>> orders;
  for (int round = 0; round < 8; ++round) {
    std::vector<std::size_t> order;
    // The order is noted before the ticks of this round, because the last of them brings the next
    // round and its new order.
    for (const ShowItem& item : show->ShowItems()) order.push_back(item.EntryIndex);
    orders.insert(order);
    // Each round shows every entry once, in the order of the items.
    std::vector<std::string> shown;
    for (std::size_t n = 0; n < order.size(); ++n) {
      shown.push_back(show->Screen().Text);
      // Five ticks lead from one entry's side 1 to the next: blank, side 2, blank, blank, side 1.
      for (int k = 0; k < 5; ++k) show->Tick();  // side 2 and the blanks
    }
    std::vector<std::string> expected;
    for (const std::size_t index : order) expected.push_back(show->ShowEntries()[index].Expression1(0));
    EXPECT_EQ(shown, expected) << "round " << round;
  }
  // A reshuffle may repeat an order by chance, so the test asks for two different ones among the
  // eight rounds.
  EXPECT_GT(orders.size(), 1u);
  EXPECT_FALSE(show->Finished());
}

TEST_F(ShowSessionTest, LoadingTakesEachQualifyingEntryOnce) {
  // Entry 3 has no side-2 line; entry 1 stands in both tables.
  WriteTableHere("more.dat", {TwoSided(1, {"again"}, {"wieder"}), TwoSided(4, {"four"}, {"vier"})});
  const Entries words = {TwoSided(1, {"one"}, {"eins"}), TwoSided(2, {"two"}, {"zwei"}), TwoSided(3, {"three"}, {})};
  struct Case {
    bool AllEntries;
    int EntryCount;
    std::size_t Expected;
  };
  // Entries 1, 2 and 4 qualify. AllEntries takes these three whatever the count says, a count of 2
  // limits them, and a count of 50 takes what there is.
  for (const Case c : {Case{true, 0, 3}, Case{false, 2, 2}, Case{false, 50, 3}}) {
    settings.AllEntries = c.AllEntries;
    settings.EntryCount = c.EntryCount;
    WriteTableHere("words.dat", words);
    source.SetSelectedFiles("words.dat;more.dat");
    source.CountEntries();
    source.OpenSource();
    ShowSession session(settings, source, state.Sources(), random);
    session.LoadShow();
    std::set<std::int32_t> ids;
    for (const Entry& entry : session.ShowEntries()) ids.insert(entry.ID1);
    EXPECT_EQ(session.ShowItems().size(), c.Expected);
    // As many identifiers as items means that entry 1, found in both tables, was taken once.
    EXPECT_EQ(ids.size(), c.Expected);
    EXPECT_FALSE(ids.count(3));
  }
}

TEST_F(ShowSessionTest, ASourceWithoutQualifyingEntriesLoadsNothing) {
  Load({TwoSided(1, {}, {"nur"})});
  EXPECT_FALSE(show->HasItems());
  EXPECT_TRUE(show->Finished());
  // An empty show can still be ticked and marked; neither needs a check by the caller.
  show->Tick();
  EXPECT_EQ(show->MarkForLeaflet(), LeafletMark::Nothing);
  EXPECT_TRUE(show->Leaflet().empty());
}

TEST_F(ShowSessionTest, TheLeafletHoldsEachMarkedEntryOnceAndIsSavedForThePair) {
  settings.EndlessLoop = true;
  Load({TwoSided(1, {"one"}, {"eins"}), TwoSided(2, {"two"}, {"zwei"})});
  // Taken through the items, as the shuffled order decides which entry is shown first.
  const Entry& first = show->ShowEntries()[show->ShowItems()[0].EntryIndex];
  const Entry& second = show->ShowEntries()[show->ShowItems()[1].EntryIndex];
  // Positions count from 1.
  EXPECT_EQ(show->ShownPosition(), 1);
  EXPECT_EQ(show->ItemCount(), 2);
  EXPECT_EQ(show->MarkForLeaflet(), LeafletMark::Added);
  show->Tick();  // the blank between the sides
  EXPECT_EQ(show->MarkForLeaflet(), LeafletMark::AlreadyThere);
  show->Tick();  // side 2
  show->Tick();  // the first blank between the entries: the entry just seen is marked, not the next one
  EXPECT_EQ(show->ShownPosition(), 1);
  show->MarkForLeaflet();
  ASSERT_EQ(show->Leaflet().size(), 1u);
  EXPECT_TRUE(RefMatches(first, show->Leaflet()[0]));
  // This is the second blank; the tick after it brings the next entry and moves the position to 2.
  show->Tick();
  show->Tick();  // the second entry
  EXPECT_EQ(show->ShownPosition(), 2);
  EXPECT_EQ(show->MarkForLeaflet(), LeafletMark::Added);
  ASSERT_EQ(show->Leaflet().size(), 2u);
  EXPECT_TRUE(RefMatches(second, show->Leaflet()[1]));

  // A folder in the way of the list: the marks stay for another try.
  const fs::path leaflet = LeafletPath(state.Languages, english, german);
  // A folder can't be replaced by a file, so the save fails at this path and names it in failed.
  fs::create_directories(leaflet);
  fs::path failed;
  EXPECT_FALSE(show->SaveLeaflet(failed));
  EXPECT_EQ(failed, leaflet);
  EXPECT_EQ(show->Leaflet().size(), 2u);
  // The folder is empty, so this call removes it and the same marks can be saved.
  fs::remove(leaflet);
  ASSERT_TRUE(show->SaveLeaflet(failed));
  RefList saved;
  ASSERT_TRUE(ReadRefList(saved, LeafletPath(state.Languages, english, german)));
  // The marks are saved in the order in which they were made.
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_TRUE(RefMatches(first, saved[0]));
  EXPECT_TRUE(RefMatches(second, saved[1]));
}

TEST_F(ShowSessionTest, AShowWithoutMarksLeavesTheLeafletListAsItWas) {
  const fs::path leaflet = LeafletPath(state.Languages, english, german);
  fs::create_directories(leaflet.parent_path());
  WriteBytes(leaflet, Hex("01 05 00 00 00 06 00 00 00 07 00 00 00"));
  Load({TwoSided(1, {"one"}, {"eins"})});
  fs::path failed;
  // Having nothing to save counts as success, and the existing list is neither emptied nor written
  // again.
  EXPECT_TRUE(show->SaveLeaflet(failed));
  EXPECT_EQ(ToHex(ReadBytes(leaflet)), "01 05 00 00 00 06 00 00 00 07 00 00 00");
}

TEST_F(ShowSessionTest, TheShownEntriesAreSavedInTheOrderTaken) {
  Load({TwoSided(1, {"one"}, {"eins"}), TwoSided(2, {"two"}, {"zwei"})});
  const fs::path path = home / "shown.lst";
  ASSERT_TRUE(show->SaveShownEntries(path));
  RefList saved;
  ASSERT_TRUE(ReadRefList(saved, path));
  ASSERT_EQ(saved.size(), 2u);
  // The list follows ShowEntries, the order in which entries were taken from the source, and not
  // the shuffled order of ShowItems.
  EXPECT_TRUE(RefMatches(show->ShowEntries()[0], saved[0]));
  EXPECT_TRUE(RefMatches(show->ShowEntries()[1], saved[1]));
}

}  // namespace
}  // namespace nalo::test
