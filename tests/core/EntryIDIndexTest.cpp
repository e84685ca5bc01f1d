// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/EntryIDIndex.h"

#include <gtest/gtest.h>

namespace nalo {
namespace {

// Numbers are added while the index grows; an identifier already there keeps its first number.
TEST(EntryIDIndex, KeepsTheFirstNumberOfEachIdentifierWhileItGrows) {
  Entries entries(3000);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    entries[i].ID1 = static_cast<std::int32_t>(i % 1000);  // every identifier three times
    entries[i].ID2 = -7;
    entries[i].ID3 = static_cast<std::int32_t>(i % 1000) * 31;
  }
  EntryIDIndex index([&entries](std::uint32_t n) -> const Entry& { return entries[n]; });
  EXPECT_FALSE(index.Find(0, -7, 0));
  for (std::uint32_t n = 0; n < entries.size(); ++n) EXPECT_EQ(index.Insert(n), n < 1000) << n;
  for (std::int32_t id = 0; id < 1000; ++id) EXPECT_EQ(index.Find(id, -7, id * 31), static_cast<std::uint32_t>(id));
  EXPECT_FALSE(index.Find(5, -7, 6));
  EXPECT_FALSE(index.Find(1000, -7, 31000));
  index.Clear();
  EXPECT_FALSE(index.Find(5, -7, 5 * 31));
  index.Reserve(10);
  EXPECT_TRUE(index.Insert(2999));
  EXPECT_EQ(index.Find(999, -7, 999 * 31), 2999u);
}

}  // namespace
}  // namespace nalo
