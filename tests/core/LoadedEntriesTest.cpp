// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/LoadedEntries.h"

#include <gtest/gtest.h>

namespace nalo {
namespace {

Entry Named(const std::string& expression) {
  Entry entry;
  entry.SetLines(EntryField::Expressions1, {expression});
  return entry;
}

// Rows point at the view's entries: an entry keeps its address whatever is added or removed around it.
TEST(LoadedEntries, EntriesKeepTheirAddressesAndTheViewOrder) {
  LoadedEntries list;
  Entries table;
  for (const char* word : {"a", "b", "c"}) table.push_back(Named(word));
  list.Append(std::move(table));
  Entry* const b = list[1];
  std::vector<Entry*> added;
  for (int i = 0; i < 100; ++i) added.push_back(list.Append(Named("n" + std::to_string(i))));
  EXPECT_EQ(list[1], b);
  EXPECT_EQ(b->Expression1(0), "b");
  EXPECT_EQ(list.size(), 103u);
  EXPECT_EQ(list.back(), added.back());

  Entry* const gone = list[0];
  EXPECT_EQ(list.RemoveIf([&](const Entry* e) { return e == gone || e == added[5]; }), 2u);
  EXPECT_TRUE(gone->Expressions1().empty());  // its texts are given back at once
  EXPECT_EQ(list[0], b);
  EXPECT_EQ(list.at(6)->Expression1(0), "n4");
  EXPECT_EQ(list.at(7)->Expression1(0), "n6");
  EXPECT_EQ(added[50]->Expression1(0), "n50");
  list.clear();
  EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace nalo
