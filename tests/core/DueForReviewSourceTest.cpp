// SPDX-License-Identifier: GPL-3.0-or-later
// A test of the entries due for review: the source asks the review log, and the test asks each entry in the
// order due, on the side due.
#include <gtest/gtest.h>

#include "ReviewFixture.h"
#include "core/data/TestProfile.h"
#include "core/training/TestSession.h"

namespace nalo {
namespace {

namespace sk = source_kind;

struct Asked {
  std::int32_t id;
  int answerSide;
  bool operator==(const Asked&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Asked& a) {
  return out << a.id << "/" << a.answerSide;
}

class DueForReviewSourceTest : public test::ReviewFixture {
 protected:
  DueForReviewSourceTest() {
    WriteTableHere("words.dat", test::Numbered(1, 6, "w"));
    // Long before today, so that every reviewed direction is overdue: the lower the stability, the lower the
    // retrievability now.
    EXPECT_TRUE(Record(2, 1, 100, Grade::Good));
    EXPECT_TRUE(Record(3, 2, 100, Grade::Easy));
    EXPECT_TRUE(Record(5, 2, 100, Grade::Again));
    profile.EntrySource.SetKind(sk::kDueForReview);
    profile.AskFor = 1;  // new entries are asked for side 2
  }

  std::vector<Asked> AskedInTest() {
    profile.EntrySource.CountEntries();
    profile.EntrySource.OpenSource();
    TestSession session(state.Sources(), profile);
    session.LoadQuestions();
    std::vector<Asked> asked;
    for (; !session.AtEnd(); session.NextQuestion())
      asked.push_back({session.CurrentQuestion().Entry->ID1, session.CurrentQuestion().AnswerSide()});
    return asked;
  }

  // The workspace's profile: the new entries are asked as it asks.
  TestProfile& profile = state.Workspace.TestProfile;
};

TEST_F(DueForReviewSourceTest, TheTestAsksTheDueEntriesInOrderOnTheirDueSideThenTheNewOnes) {
  for (const bool allEntries : {true, false}) {
    SCOPED_TRACE(allEntries);
    profile.AllEntries = allEntries;
    profile.QuestionCount = 100;
    EXPECT_EQ(AskedInTest(), (std::vector<Asked>{{5, 2}, {2, 1}, {3, 2}, {1, 2}, {4, 2}, {6, 2}}));
    EXPECT_EQ(profile.EntrySource.Kind, sk::kDueForReview);
  }
  // A count of questions takes the first ones due.
  profile.AllEntries = false;
  profile.QuestionCount = 2;
  EXPECT_EQ(AskedInTest(), (std::vector<Asked>{{5, 2}, {2, 1}}));
}

TEST_F(DueForReviewSourceTest, AContextWithoutAReviewLogFallsBackToAllTables) {
  SourceContext context = state.Sources();
  context.DueForReview = nullptr;
  EntrySource source(context);
  source.SetKind(sk::kDueForReview);
  source.CountEntries();
  EXPECT_EQ(source.Kind, sk::kAllFiles);
  EXPECT_EQ(source.TotalEntries(), 6);
}

}  // namespace
}  // namespace nalo
