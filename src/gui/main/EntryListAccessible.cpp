// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/EntryListAccessible.h"

#include "gui/main/EntryListWidget.h"

namespace nalo {
namespace {

// Presents the entry list to Qt's accessibility framework as a table whose cells are built on
// demand. The factory makes an EntryListAccessible for a list widget; its ways to a cell lead
// through cellAt, which checks the range, looks in cells_ and otherwise creates and registers a
// cell. A cell keeps its table, row and column and reads the rest from the widget. Row -1 is the
// header, so child indexes and cache keys are shifted by one row.
constexpr int kColumns = 3;

// One cell of the list, or of its header (row -1); it reads the list each time, so it never holds a stale text.
class EntryCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  EntryCellAccessible(const EntryListAccessible* table, int row, int column)
      : table_(table), row_(row), column_(column) {}

  // A cached cell can outlast its row: when the list shrinks to 5 rows, the cell of row 7 turns
  // invalid. A header cell, at row -1, stays valid as long as the widget exists.
  bool isValid() const override { return List() && row_ < List()->RowCount(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return table_->window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return const_cast<EntryListAccessible*>(table_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}
  QAccessible::Role role() const override { return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters because the result is a void pointer: the second base lies at another
    // address than the object's first one.
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !isValid()) return {};
    return row_ < 0 ? List()->HeaderCaption(column_) : List()->CellText(row_, column_);
  }

  // Gives screen coordinates, or an empty rectangle for a row out of sight. The third column takes
  // what the first two leave: with widths of 200 and 150 in a list 500 wide, the columns span 0 to
  // 199, 200 to 349 and 350 to 499.
  QRect rect() const override {
    const EntryListWidget* list = List();
    if (!isValid() || (row_ >= 0 && !list->IsRowVisible(row_))) return {};
    const QRect row = row_ < 0 ? QRect(0, 0, list->width(), list->HeaderHeight) : list->RowRect(row_);
    const int left = column_ == 0 ? 0 : column_ == 1 ? list->ColWidth1 : list->ColWidth1 + list->ColWidth2;
    const int right = column_ == 0 ? list->ColWidth1 : column_ == 1 ? list->ColWidth1 + list->ColWidth2 : list->width();
    // The corner points of a QRect belong to it, hence right - 1.
    const QRect cell(QPoint(left, row.top()), QPoint(right - 1, row.bottom()));
    return QRect(list->mapToGlobal(cell.topLeft()), cell.size());
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) return state;
    if (row_ >= 0) {
      state.selectable = true;
      state.selected = isSelected();
      // The list selects whole rows, so all three cells of the selected row report the focus while
      // the widget has it.
      state.focused = state.selected && List()->hasFocus();
      state.focusable = true;
    }
    state.invisible = row_ >= 0 && !List()->IsRowVisible(row_);
    state.offscreen = state.invisible;
    return state;
  }

  // Without the test of row_, a header cell would count as selected whenever ItemIndex is -1.
  bool isSelected() const override { return row_ >= 0 && isValid() && List()->ItemIndex == row_; }
  QList<QAccessibleInterface*> columnHeaderCells() const override {
    if (row_ < 0) return {};
    return {table_->cellAt(-1, column_)};
  }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return const_cast<EntryListAccessible*>(table_); }

 private:
  EntryListWidget* List() const { return table_->List(); }

  const EntryListAccessible* table_;
  int row_;
  int column_;
};

// Numbers the cells as child() does: the header has 0 to 2, and row 2, column 1 has (2 + 1) * 3 +
// 1 = 10. The row is widened first, so that a large one does not overflow an int.
qint64 CellKey(int row, int column) {
  return (static_cast<qint64>(row) + 1) * kColumns + column;
}

QAccessibleInterface* EntryListFactory(const QString&, QObject* object) {
  if (auto* list = qobject_cast<EntryListWidget*>(object)) return new EntryListAccessible(list);
  // Null leaves objects of other classes to the framework's other factories.
  return nullptr;
}

}  // namespace

EntryListAccessible::EntryListAccessible(EntryListWidget* list) : QAccessibleWidget(list, QAccessible::Table) {}

EntryListAccessible::~EntryListAccessible() {
  // Each cell points back to this table, so none may stay registered after it.
  for (const auto& [key, id] : cells_) QAccessible::deleteAccessibleInterface(id);
}

EntryListWidget* EntryListAccessible::List() const {
  // The constructor takes nothing but an EntryListWidget, which makes the static cast valid.
  return static_cast<EntryListWidget*>(widget());
}

void* EntryListAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString EntryListAccessible::text(QAccessible::Text kind) const {
  const QString own = QAccessibleWidget::text(kind);
  if (kind != QAccessible::Name || !own.isEmpty()) return own;
  QStringList languages{List()->HeaderCaption(0), List()->HeaderCaption(1)};
  // A caption that is empty is dropped, so that no stray comma is left.
  languages.removeAll(QString());
  return languages.join(QStringLiteral(", "));
}

// The children are the header's cells, then the rows' cells row by row.
int EntryListAccessible::childCount() const {
  return (rowCount() + 1) * kColumns;
}

QAccessibleInterface* EntryListAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  // Index 10 gives row 10 / 3 - 1 = 2 and column 10 % 3 = 1; indexes 0 to 2 give row -1, the
  // header.
  return cellAt(index / kColumns - 1, index % kColumns);
}

// Reverses child(). The parent is compared first, so a cell of another table gives -1 instead of
// an index that means nothing here.
int EntryListAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (!child || child->parent() != this) return -1;
  auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
  return cell ? (cell->rowIndex() + 1) * kColumns + cell->columnIndex() : -1;
}

QAccessibleInterface* EntryListAccessible::childAt(int x, int y) const {
  const QPoint local = List()->mapFromGlobal(QPoint(x, y));
  if (!List()->rect().contains(local)) return nullptr;
  const int column = List()->ColumnAt(local.x());
  // The header is tested first, so RowAt is asked only about points below it.
  if (local.y() < List()->HeaderHeight) return cellAt(-1, column);
  const int row = List()->RowAt(local.y());
  return row >= 0 ? cellAt(row, column) : nullptr;
}

// The focus lies on a row, and its first cell stands for it.
QAccessibleInterface* EntryListAccessible::focusChild() const {
  return List()->hasFocus() && List()->ItemIndex >= 0 ? cellAt(List()->ItemIndex, 0) : nullptr;
}

QAccessibleInterface* EntryListAccessible::cellAt(int row, int column) const {
  if (row < -1 || row >= rowCount() || column < 0 || column >= kColumns) return nullptr;
  const qint64 key = CellKey(row, column);
  // A cell asked for again is the same object, found through the id under which it was registered.
  if (const auto found = cells_.find(key); found != cells_.end())
    return QAccessible::accessibleInterface(found->second);
  auto* cell = new EntryCellAccessible(this, row, column);
  // Registering hands the cell to Qt's cache, so only the id is kept here and nothing in this
  // class deletes the pointer directly.
  cells_.emplace(key, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

int EntryListAccessible::selectedCellCount() const {
  // One selected row gives 3 cells, no selection gives 0.
  return selectedRowCount() * kColumns;
}

QList<QAccessibleInterface*> EntryListAccessible::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  for (const int row : selectedRows())
    for (int column = 0; column < kColumns; ++column) cells.push_back(cellAt(row, column));
  return cells;
}

QString EntryListAccessible::columnDescription(int column) const {
  return column >= 0 && column < kColumns ? List()->HeaderCaption(column) : QString();
}

int EntryListAccessible::selectedRowCount() const {
  return static_cast<int>(selectedRows().size());
}

int EntryListAccessible::columnCount() const {
  return kColumns;
}

int EntryListAccessible::rowCount() const {
  return List()->RowCount();
}

QList<int> EntryListAccessible::selectedRows() const {
  const int row = List()->ItemIndex;
  // An ItemIndex outside the rows counts as no selection.
  if (row >= 0 && row < rowCount()) return {row};
  return {};
}

bool EntryListAccessible::isRowSelected(int row) const {
  return row >= 0 && row == List()->ItemIndex;
}

void InstallEntryListAccessibility() {
  // The initializer of a local static runs once, so further calls do not install the factory
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(EntryListFactory);
    return true;
  }();
  (void)installed;
}

}  // namespace nalo
