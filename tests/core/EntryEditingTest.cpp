// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/EntryEditing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "PairFixture.h"
#include "core/data/TableFile.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

class EntryEditingTest : public PairFixture {
 protected:
  Entry* Find(const std::string& expression) {
    for (Entry* entry : view.ViewEntries)
      if (entry->Expression1(0) == expression) return entry;
    ADD_FAILURE() << "no entry " << expression;
    return nullptr;
  }
  // What the view and the tables hold once the view wrote its changes; each table's entries sorted, since an
  // entry that comes back joins its table at the end.
  std::string Snapshot(const std::vector<fs::path>& tables) {
    EXPECT_TRUE(view.WritePendingChanges().Ok);
    const auto line = [](const Entry& e) {
      return e.EntryIDText() + " " + e.JoinedExpressions1() + "|" + e.JoinedExpressions2();
    };
    std::vector<std::string> lines;
    for (const Entry* entry : view.ViewEntries) lines.push_back("view " + line(*entry));
    for (const fs::path& table : tables) {
      Entries stored;
      EXPECT_TRUE(ReadTable(state.Languages, table, stored).ok) << table;
      for (const Entry& entry : stored) lines.push_back(table.filename().string() + " " + line(entry));
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
  }
  // Makes each step, then undoes them all, then redoes them all: each undo brings back what was before its
  // step, each redo what was after it, in the view and in every table.
  void ExpectEveryStepUndoneAndRedone(const std::vector<fs::path>& tables,
                                      const std::vector<std::pair<EditKind, std::function<void()>>>& steps) {
    std::vector<std::string> states{Snapshot(tables)};
    for (const auto& [kind, step] : steps) {
      step();
      ASSERT_NE(editing.NextUndo(), nullptr);
      EXPECT_EQ(editing.NextUndo()->Kind, kind);
      states.push_back(Snapshot(tables));
    }
    for (std::size_t i = steps.size(); i > 0; --i) {
      const UndoneStep undone = editing.Undo();
      ASSERT_TRUE(undone.Outcome.Ok) << "undo of step " << i;
      EXPECT_EQ(Snapshot(tables), states[i - 1]) << "undo of step " << i;
    }
    EXPECT_EQ(editing.NextUndo(), nullptr);
    for (std::size_t i = 1; i <= steps.size(); ++i) {
      ASSERT_TRUE(editing.Redo().Outcome.Ok) << "redo of step " << i;
      EXPECT_EQ(Snapshot(tables), states[i]) << "redo of step " << i;
    }
    EXPECT_EQ(editing.NextRedo(), nullptr);
  }
  // What the tables' files hold, sorted: what a crash now would leave.
  std::string OnDisk(const std::vector<fs::path>& tables) {
    std::vector<std::string> lines;
    for (const fs::path& table : tables) {
      Entries stored;
      EXPECT_TRUE(ReadTable(state.Languages, table, stored).ok) << table;
      for (const Entry& e : stored) lines.push_back(table.filename().string() + " " + e.JoinedExpressions1() + "\n");
    }
    std::sort(lines.begin(), lines.end());
    std::string text;
    for (const std::string& line : lines) text += line;
    return text;
  }
  // A mixed view of every entry of the tables, as a search over them gives.
  void OpenMixedView(const std::vector<fs::path>& tables) {
    for (const fs::path& table : tables) {
      Entries stored;
      ASSERT_TRUE(ReadTable(state.Languages, table, stored).ok);
      for (Entry& entry : stored) {
        entry.FilePath = table.string();
        view.ViewEntries.Append(std::move(entry));
      }
    }
    view.RebuildRows(kSortID);
  }
  void Merge(const std::string& source, const std::string& target) {
    view.MergeSource = Find(source);
    ASSERT_TRUE(editing.MergeInto(Find(target), true).Ok);
  }
  const auto Rename(const std::string& to) {
    return [to](Entry& entry) {
      entry.SetLines(EntryField::Expressions1, {to});
      return true;
    };
  }

  EntryView view{state.Languages, state.Workspace, state.Random, state.SavedRefs, state.Writers};
  EntryTransfer transfer{view, state.Languages, state.Random};
  EntryEditing editing{view, transfer, state.Languages};
};

TEST_F(EntryEditingTest, EveryStepOfATableViewIsUndoneAndRedoneInTheViewAndTheOtherTable) {
  const fs::path words = WriteTableHere("words.dat", Numbered(1, 5, "w"));
  const fs::path other = WriteTableHere("other.dat", Numbered(10, 1, "o"));
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  ExpectEveryStepUndoneAndRedone(
      {words, other},
      {{EditKind::Add, [&] { ASSERT_NE(editing.Add(Rename("new")), nullptr); }},
       {EditKind::Edit, [&] { ASSERT_TRUE(editing.Edit(Find("w1"), Rename("W1"))); }},
       {EditKind::Swap, [&] { editing.Swap(Find("w2")); }},
       {EditKind::Delete, [&] { ASSERT_TRUE(editing.Delete(Find("w3")).Ok); }},
       {EditKind::Merge, [&] { Merge("w4", "W1"); }},
       {EditKind::Move, [&] { ASSERT_TRUE(editing.CopyToTable(Find("w5"), "other.dat", true).Ok); }},
       {EditKind::Copy, [&] { ASSERT_TRUE(editing.CopyToTable(Find("new"), "other.dat", false).Ok); }},
       {EditKind::Paste, [&] { ASSERT_NE(editing.PasteText(transfer.ItemTextOf(*Find("W1"))).Added, nullptr); }},
       {EditKind::Cut, [&] { ASSERT_TRUE(editing.Delete(Find("new"), EditKind::Cut).Ok); }}});
}

TEST_F(EntryEditingTest, EveryStepOfAMixedViewIsUndoneAndRedoneInTheEntriesOwnTables) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 3, "a"));
  const fs::path b = WriteTableHere("b.dat", Numbered(10, 2, "b"));
  const fs::path c = WriteTableHere("c.dat", {});
  OpenMixedView({a, b});
  ExpectEveryStepUndoneAndRedone(
      {a, b, c}, {{EditKind::Edit, [&] { ASSERT_TRUE(editing.Edit(Find("a1"), Rename("A1"))); }},
                  {EditKind::Delete, [&] { ASSERT_TRUE(editing.Delete(Find("b10")).Ok); }},
                  {EditKind::Move, [&] { ASSERT_TRUE(editing.CopyToTable(Find("a2"), "c.dat", true).Ok); }},
                  {EditKind::Merge, [&] { Merge("b11", "A1"); }},
                  {EditKind::Copy, [&] { ASSERT_TRUE(editing.CopyToTable(Find("a3"), "b.dat", false).Ok); }},
                  {EditKind::Swap, [&] { editing.Swap(Find("a3")); }}});
}

// A move out of a table view and a merge of entries of two tables in a mixed view: the step, its undo and its
// redo each leave the files as they are meant to be at once, not once the view is written a moment later.
TEST_F(EntryEditingTest, AStepThatTakesAnEntryBetweenFilesWritesThemAtOnceAlsoWhenUndoneAndRedone) {
  const fs::path a = WriteTableHere("a.dat", Numbered(1, 2, "a"));
  const fs::path b = WriteTableHere("b.dat", Numbered(10, 1, "b"));
  const auto expectWrittenAtOnce = [&](const char* what, const std::function<void()>& step) {
    const std::string before = OnDisk({a, b});
    step();
    const std::string after = OnDisk({a, b});
    EXPECT_NE(after, before) << what;
    ASSERT_TRUE(view.WritePendingChanges().Ok);
    EXPECT_EQ(OnDisk({a, b}), after) << what << ": nothing was left for the view's write";
    ASSERT_TRUE(editing.Undo().Outcome.Ok);
    EXPECT_EQ(OnDisk({a, b}), before) << what << " undone";
    ASSERT_TRUE(editing.Redo().Outcome.Ok);
    EXPECT_EQ(OnDisk({a, b}), after) << what << " redone";
  };
  ASSERT_TRUE(view.OpenTable("a.dat").Ok);
  expectWrittenAtOnce("move", [&] { ASSERT_TRUE(editing.CopyToTable(Find("a1"), "b.dat", true).Ok); });

  ASSERT_TRUE(view.CloseForReplace().Ok);
  OpenMixedView({a, b});
  expectWrittenAtOnce("merge", [&] { Merge("b10", "a2"); });
}

TEST_F(EntryEditingTest, TheHistoryKeepsTheLastStepsOfTheOpenViewAndANewStepEndsTheRedos) {
  WriteTableHere("words.dat", Numbered(1, 1, "w"));
  WriteTableHere("other.dat", {});
  ASSERT_TRUE(view.OpenTable("words.dat").Ok);
  for (std::size_t i = 0; i < EditHistory::kMaxSteps + 5; ++i) editing.Swap(view.ViewEntries[0]);
  std::size_t undone = 0;
  while (editing.NextUndo() && editing.Undo().Outcome.Ok) ++undone;
  EXPECT_EQ(undone, EditHistory::kMaxSteps);

  ASSERT_TRUE(editing.Redo().Outcome.Ok);
  ASSERT_NE(editing.NextRedo(), nullptr);
  ASSERT_TRUE(editing.Edit(view.ViewEntries[0], Rename("named")));
  EXPECT_EQ(editing.NextRedo(), nullptr);
  EXPECT_EQ(editing.NextUndo()->Word, "named");
  const EditStep* named = editing.NextUndo();
  ASSERT_TRUE(editing.Edit(view.ViewEntries[0], [](Entry&) { return true; }));
  EXPECT_EQ(editing.NextUndo(), named);  // confirmed unchanged: no step

  // Another view has none of the steps of the one before.
  ASSERT_TRUE(view.OpenTable("other.dat").Ok);
  EXPECT_EQ(editing.NextUndo(), nullptr);
}

}  // namespace
}  // namespace nalo::test
