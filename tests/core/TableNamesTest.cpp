// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/TableNames.h"

#include <gtest/gtest.h>

namespace nalo {
namespace {

using Names = std::vector<std::string>;

// JoinTableNames puts a backslash before each semicolon and each backslash inside a name, and
// SplitTableNames undoes it. Without the doubling, "ends\" and "next.dat" would join to
// "ends\;next.dat", which reads back as the single name "ends;next.dat".
TEST(TableNames, JoinAndSplitGiveBackEveryName) {
  const Names cases[] = {
      {},
      {"verbs.dat"},
      {"a.dat", "b.dat"},
      {"x;y.dat", "z.dat"},
      {"ends\\", "next.dat"},  // a backslash before the separator
      {"a\\;b", "\\\\", ";"},
      {"", "b.dat", ""},
  };
  for (const Names& names : cases) {
    const Names back = SplitTableNames(JoinTableNames(names));
    // An empty text can't tell no names from one empty name.
    if (names == Names{""}) continue;
    EXPECT_EQ(back, names) << JoinTableNames(names);
  }
  // A round trip alone would also pass with some other escape, so the exact text is fixed here.
  EXPECT_EQ(JoinTableNames({"x;y.dat", "a\\b.dat"}), "x\\;y.dat;a\\\\b.dat");
}

// A backslash escapes only a semicolon or another backslash; before other characters, or at the
// very end, it stays part of the name. A separator at the end yields one more, empty name.
TEST(TableNames, SplitKeepsALoneBackslash) {
  EXPECT_EQ(SplitTableNames("a\\b.dat;c.dat"), (Names{"a\\b.dat", "c.dat"}));
  EXPECT_EQ(SplitTableNames("a.dat;b\\;c.dat;"), (Names{"a.dat", "b;c.dat", ""}));
  EXPECT_EQ(SplitTableNames("tail\\"), (Names{"tail\\"}));
}

// The result has one flag per listed name, in the listed order, so "gone.dat" leaves no trace in
// it. \xC4 and \xE4 are one letter in its two cases.
TEST(TableNames, SelectionComparesWithoutRegardToCase) {
  const Names listed{"Verbs.dat", "x;y.dat", "nouns.dat", "\xC4pfel.dat"};
  EXPECT_EQ(NamesInSelection(listed, "VERBS.DAT;X\\;Y.DAT;\xE4PFEL.dat;gone.dat"),
            (std::vector<bool>{true, true, false, true}));
  EXPECT_EQ(NamesInSelection(listed, ""), (std::vector<bool>(4, false)));
  // Without the escape the name "x;y.dat" is two other names.
  EXPECT_EQ(NamesInSelection(listed, "x;y.dat"), (std::vector<bool>{false, false, false, false}));
}

TEST(TableNames, FileListNames) {
  for (const char* good : {"verbs", "Lesson_3", "a-b", "\xE4"}) EXPECT_TRUE(IsFileListName(good)) << good;
  // The last literal is split because "b" is a hex digit and would be read as part of the \xA0
  // escape.
  for (const char* bad : {"", "my list", "a\tb", "a=b",
                          "no\xA0"
                          "break"})
    EXPECT_FALSE(IsFileListName(bad)) << bad;
}

// A replaced line keeps its place and the spelling of its stored name, a new one goes to the end.
TEST(TableNames, StoreReplacesWithoutRegardToCaseAndRemoveFindsTheSame) {
  TextList lines{"verbs=a.dat", "nouns=b.dat;c.dat", "broken"};
  StoreFileList(lines, "Verbs", "x\\;y.dat");
  StoreFileList(lines, "new", "");
  EXPECT_EQ(lines, (TextList{"verbs=x\\;y.dat", "nouns=b.dat;c.dat", "broken", "new="}));

  EXPECT_TRUE(RemoveFileList(lines, "NOUNS"));
  EXPECT_FALSE(RemoveFileList(lines, "nouns"));
  EXPECT_FALSE(RemoveFileList(lines, "broken"));  // a line without "=" is no list
  EXPECT_EQ(lines, (TextList{"verbs=x\\;y.dat", "broken", "new="}));
}

}  // namespace
}  // namespace nalo
