// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/EntryListAccessible.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include "../core/PairFixture.h"
#include "gui/main/EntryListWidget.h"

namespace nalo::test {
namespace {

// Checks what an EntryListWidget tells assistive technology through Qt's accessibility interfaces.
// The fixture installs the support, fills three sorted rows and hands them to the widget; each
// test then asks QAccessible for the widget's interface and walks from there to table, cells and
// headers. The rows belong to the fixture and the widget holds a pointer to them, so a test that
// changes them also calls RowsChanged before it looks again.
class EntryListAccessibleTest : public PairFixture {
 protected:
  EntryListAccessibleTest() {
    InstallEntryListAccessibility();
    // The entries are deliberately out of order: sorting by the first language turns dog, cat,
    // bird into rows 0 bird, 1 cat, 2 dog.
    entries = {MakeEntry(7, {"dog"}, {"Hund"}), MakeEntry(3, {"cat"}, {"Katze"}), MakeEntry(5, {"bird"}, {"Vogel"})};
    rows.RebuildRows(entries, kSortLanguage1, english.Alphabet, german.Alphabet);
    list.SetRows(&rows);
    list.SetLanguages(&english, &german);
    // Room for the header and exactly two rows, which puts row 2 out of view for the offscreen
    // checks.
    list.resize(400, list.HeaderHeight + 2 * list.RowHeight());
  }
  QAccessibleTableInterface* Table() {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&list);
    return face ? face->tableInterface() : nullptr;
  }

  Entries entries;
  EntryListRows rows;
  EntryListWidget list;
};

TEST_F(EntryListAccessibleTest, ReadsCountsCellsHeadersAndTheSelectedRow) {
  QAccessibleTableInterface* table = Table();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&list)->role(), QAccessible::Table);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&list)->text(QAccessible::Name), "English, German");
  EXPECT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->columnDescription(0), "English");
  EXPECT_EQ(table->columnDescription(1), "German");
  EXPECT_EQ(table->columnDescription(2), "ID");
  // Sorted by English: bird, cat, dog.
  QAccessibleInterface* cell = table->cellAt(1, 1);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->text(QAccessible::Name), "Katze");
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(table->cellAt(2, 2)->text(QAccessible::Name), QString::fromStdString(rows.IDText(2)));
  EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name), "German");
  // Asking twice for a cell must give the same interface object, not a new one per call.
  EXPECT_EQ(table->cellAt(1, 1), cell);
  EXPECT_EQ(table->cellAt(3, 0), nullptr);
  EXPECT_EQ(table->cellAt(0, 3), nullptr);

  EXPECT_TRUE(table->selectedRows().isEmpty());
  list.SetItemIndex(2);
  EXPECT_EQ(table->selectedRows(), QList<int>{2});
  EXPECT_TRUE(table->isRowSelected(2));
  EXPECT_TRUE(table->cellAt(2, 0)->state().selected);
  EXPECT_FALSE(cell->state().selected);
  // The third row lies below the two that the list shows.
  EXPECT_TRUE(table->cellAt(2, 0)->state().offscreen);
  EXPECT_FALSE(cell->state().offscreen);
}

TEST_F(EntryListAccessibleTest, ChildrenAreTheHeaderThenTheCellsRowByRow) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&list);
  EXPECT_EQ(face->childCount(), 4 * 3);
  EXPECT_EQ(face->child(0)->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(face->child(0)->text(QAccessible::Name), "English");
  // The header takes children 0 to 2, so row r, column c is child (r + 1) * 3 + c. Row 2, column 1
  // gives 10, the German text of dog.
  QAccessibleInterface* cell = face->child(3 * 3 + 1);
  EXPECT_EQ(cell->text(QAccessible::Name), "Hund");
  EXPECT_EQ(face->indexOfChild(cell), 10);
  EXPECT_EQ(cell->parent(), face);
}

TEST_F(EntryListAccessibleTest, ACellOfARowThatWentAwayIsNoLongerValid) {
  QAccessibleInterface* cell = Table()->cellAt(2, 0);
  ASSERT_TRUE(cell->isValid());
  rows.ClearRows();
  // The cell interface fetched earlier is still held here; it must answer as invalid with empty
  // text rather than read a row that is gone.
  list.RowsChanged();
  EXPECT_EQ(Table()->rowCount(), 0);
  EXPECT_FALSE(cell->isValid());
  EXPECT_EQ(cell->text(QAccessible::Name), "");
}

}  // namespace
}  // namespace nalo::test
