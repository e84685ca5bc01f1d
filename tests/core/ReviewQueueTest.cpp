// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/review/ReviewQueue.h"

#include <gtest/gtest.h>

#include "ReviewFixture.h"
#include "core/view/EntryTransfer.h"
#include "core/view/EntryView.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;

// Runs reviews through the log, the entry index and the queue, and checks which items come out and
// in what order. A test writes tables, records answers on chosen days, then asks Due for one day's
// list, which joins the log's directions with the entries that the tables hold. Shown reduces that
// list to Listed values, so a whole queue can be compared and printed at once. Answers have to be
// recorded before Due is called, because the list is computed from the log at that moment. The
// second test changes the tables through a view and a transfer in between.
struct Listed {
  std::int32_t id;
  int side;
  bool isNew;
  bool operator==(const Listed&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Listed& l) {
  return out << l.id << "/" << l.side << (l.isNew ? " new" : "");
}

class ReviewQueueTest : public test::ReviewFixture {
 protected:
  // Reads the index anew on each call, so one test can ask about the same log with other days,
  // sides or settings.
  std::vector<ReviewItem> Due(int today, std::uint8_t askFor, const ReviewSettings& settings = {}) {
    return DueReviews(log->Directions(Pair()), PairEntryIndex::Read(state.Languages), settings, today, askFor);
  }
  static std::vector<Listed> Shown(const std::vector<ReviewItem>& items) {
    std::vector<Listed> shown;
    for (const ReviewItem& item : items) shown.push_back({item.Entry.ID1, item.Side, item.New});
    return shown;
  }
};

TEST_F(ReviewQueueTest, TheMostOverdueComeFirstThenTheDaysShareOfNewEntriesInTableOrder) {
  WriteTableHere("words.dat", {test::MakeEntry(1, {"a"}, {"A"}), test::MakeEntry(2, {"b"}, {"B"}),
                               test::MakeEntry(3, {"c"}, {"C"}), test::MakeEntry(4, {"d"}, {"D"}),
                               test::MakeEntry(5, {"one-sided"}, {}), test::MakeEntry(6, {"f"}, {"F"}),
                               test::MakeEntry(7, {"g"}, {"G"}), test::MakeEntry(8, {"h"}, {"H"})});
  ASSERT_TRUE(Record(1, 1, 100, Grade::Good));  // S 2.3: due on day 102
  ASSERT_TRUE(Record(2, 1, 90, Grade::Good));   // due on day 92, long overdue
  ASSERT_TRUE(Record(3, 2, 100, Grade::Easy));  // S 8.3: not due before day 108
  ASSERT_TRUE(Record(4, 1, 103, Grade::Good));  // first asked today

  ReviewSettings settings;
  // Entry 4 used one of these three on day 103, so two new items are left for each list below.
  settings.NewPerDay = 3;
  // Entry 4 already took one of today's three, and no other direction of it is new today; entry 3 was never
  // asked for side 1; entry 5 can't be asked.
  EXPECT_EQ(Shown(Due(103, 0, settings)),
            (std::vector<Listed>{{2, 1, false}, {1, 1, false}, {3, 1, true}, {6, 1, true}}));
  // Overdue items keep the side they were recorded with, even when new ones are asked for side 2.
  // Entry 3 is missing here because its side 2 already has a review.
  EXPECT_EQ(Shown(Due(103, 1, settings)),
            (std::vector<Listed>{{2, 1, false}, {1, 1, false}, {6, 2, true}, {7, 2, true}}));
  EXPECT_EQ(Shown(Due(103, 2, settings)),
            (std::vector<Listed>{{2, 1, false}, {1, 1, false}, {3, 1, true}, {6, 1, true}}));

  const std::vector<ReviewItem> due = Due(103, 0, settings);
  // A lower retrievability means more overdue: entry 2, due on day 92, stands before entry 1, due
  // on day 102.
  EXPECT_LT(due[0].Retrievability, due[1].Retrievability);
  EXPECT_LT(due[1].Retrievability, settings.DesiredRetention);
  EXPECT_EQ(due[1].DueDay, 102);
  // A new item has no due day of its own and takes the day asked about.
  EXPECT_EQ(due[2].DueDay, 103);
  const PairEntryIndex index = PairEntryIndex::Read(state.Languages);
  // New entries don't count here, so these are entries 2 and 1. By day 108 entry 3 is due, and so
  // is entry 4, first answered Good on day 103.
  EXPECT_EQ(DueCount(log->Directions(Pair()), index, settings, 103), 2);
  EXPECT_EQ(DueCount(log->Directions(Pair()), index, settings, 108), 4);
  // Entry 4 has used up a share of one, so no new item is left. The overdue ones are not limited
  // by it.
  settings.NewPerDay = 1;
  EXPECT_EQ(Shown(Due(103, 0, settings)), (std::vector<Listed>{{2, 1, false}, {1, 1, false}}));

  // The entries themselves, in the order of the list, from their table.
  const Entries entries = EntriesOf(state.Languages, index, due);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].Expressions1(), TextList{"b"});
  EXPECT_EQ(entries[3].Expressions1(), TextList{"f"});
  EXPECT_EQ(fs::path(entries[3].FilePath).filename(), "words.dat");
}

TEST_F(ReviewQueueTest, MovedEntriesKeepTheirHistoryCopiesStartNewAndDeletedOnesNeverFallDue) {
  WriteTableHere("words.dat", test::Numbered(1, 5, "w"));
  WriteTableHere("other.dat", {});
  for (std::int32_t id = 1; id <= 5; ++id) ASSERT_TRUE(Record(id, 1, 100, Grade::Good));
  EntryView view{state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers};
  EntryTransfer transfer{view, state.Languages, state.Random};
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  const auto find = [&view](const std::string& text) {
    for (Entry* entry : view.ViewEntries)
      if (entry->Expressions1()[0] == text) return entry;
    // The cast gives both returns the type Entry*, which the lambda needs to deduce its result.
    return static_cast<Entry*>(nullptr);
  };
  ASSERT_TRUE(transfer.CopyToTable(find("w1"), "other.dat", true).Ok);   // moved
  ASSERT_TRUE(transfer.CopyToTable(find("w2"), "other.dat", false).Ok);  // copied
  transfer.StartMerge(find("w3"));
  ASSERT_EQ(transfer.CheckMerge(find("w4")), MergeStep::AskUser);
  ASSERT_TRUE(transfer.MergeInto(find("w4"), true).Ok);  // w3 into w4
  ASSERT_TRUE(view.DeleteEntry(find("w5")).Ok);
  ASSERT_TRUE(view.CloseForReplace().Ok);

  // Good on day 100 falls due on day 102, so on day 103 each surviving entry with a history is
  // overdue.
  const std::vector<ReviewItem> items = Due(103, 0);
  std::vector<Listed> due;
  int fresh = 0;
  for (const ReviewItem& item : items) {
    if (item.New) {
      ++fresh;
      // Entry 3 was merged away and entry 5 deleted, so neither may come back as a new entry
      // either.
      EXPECT_NE(item.Entry.ID1, 3);
      EXPECT_NE(item.Entry.ID1, 5);
    } else {
      due.push_back({item.Entry.ID1, item.Side, false});
    }
  }
  // These reviews share their day and grade, so retrievability can't order them; sorting by
  // identifier makes the comparison stable.
  std::sort(due.begin(), due.end(), [](const Listed& a, const Listed& b) { return a.id < b.id; });
  EXPECT_EQ(due, (std::vector<Listed>{{1, 1, false}, {2, 1, false}, {4, 1, false}}));
  EXPECT_EQ(fresh, 1);  // the copy of w2, under its new identifier
  const PairEntryIndex index = PairEntryIndex::Read(state.Languages);
  EXPECT_EQ(index.Tables()[index.Find({1, 7, -1})->Table].filename(), "other.dat");
  int rows = 0;
  ASSERT_TRUE(log->ForEachReview(nullptr, [&rows](const LoggedReview&) { ++rows; }));
  // Moving, copying, merging and deleting neither add nor remove reviews: the five recorded rows
  // are still there, though three entries fall due.
  EXPECT_EQ(rows, 5);
}

}  // namespace
}  // namespace nalo
