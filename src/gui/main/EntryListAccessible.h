// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What assistive technology sees of the entry list: a table of three columns whose cells are made only when they
// are asked for, with the texts that the list shows, so a long view costs nothing until a screen reader reads it.

#include <QAccessibleWidget>
#include <unordered_map>

namespace nalo {

class EntryListWidget;

class EntryListAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit EntryListAccessible(EntryListWidget* list);
  ~EntryListAccessible() override;

  void* interface_cast(QAccessible::InterfaceType type) override;
  // Without a name of its own the list is called after its two languages.
  QString text(QAccessible::Text kind) const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  // Row -1 is the header.
  QAccessibleInterface* cellAt(int row, int column) const override;
  int selectedCellCount() const override;
  QList<QAccessibleInterface*> selectedCells() const override;
  QString columnDescription(int column) const override;
  QString rowDescription(int) const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override;
  int columnCount() const override;
  int rowCount() const override;
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override;
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override;
  // The selection follows the keys and the mouse only: the main window acts on each change.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

  EntryListWidget* List() const;

 private:
  // The cells asked for so far, by row and column; the accessibility cache owns them until this table goes.
  mutable std::unordered_map<qint64, QAccessible::Id> cells_;
};

// Lets the accessibility framework build an EntryListAccessible for every entry list; once per program.
void InstallEntryListAccessibility();

}  // namespace nalo
