// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The entry list: a custom-painted list with the columns language 1, language 2 and identifier, a header that
// sorts on a click, and rows that point into the main window's view. Only the visible rows are painted.

#include <QFont>
#include <QWidget>
#include <functional>

#include "core/view/EntryListRows.h"
#include "gui/widgets/LanguageTextFields.h"

class QMenu;

namespace nalo {

class Language;

class EntryListWidget : public QWidget {
  Q_OBJECT
 public:
  explicit EntryListWidget(QWidget* parent = nullptr);

  // The rows to show; they belong to the view.
  void SetRows(const EntryListRows* rows) { rows_ = rows; }
  int RowCount() const { return rows_ ? static_cast<int>(rows_->Count()) : 0; }
  const EntryListRow* Row(int i) const;

  int TopRow = 0;
  int ItemIndex = -1;
  int HeaderHeight = 20;
  int ColWidth1 = 200;
  int ColWidth2 = 200;
  int CellMargin = 1;
  bool Updating = false;
  bool MouseSelect = true;
  // The entry marked for a merge; its rows are drawn marked.
  const Entry* MarkedEntry = nullptr;
  // The sort column shown by the header's indicators.
  int SortColumn() const { return rows_ ? rows_->Column() : kSortLanguage1; }

  std::function<void(int column)> OnHeaderClick;
  // The user dragged a column's border, or the list's width stretched the columns: ColWidth1 and ColWidth2
  // changed.
  std::function<void()> OnColumnsResized;
  std::function<void()> OnSelectionChanged;
  std::function<void()> OnDoubleClick;
  // Set: the context menu of a row ends with Speak (SpeakCaption) where CanSpeak allows it for the column, and
  // Speak hands over the row and the column.
  std::function<bool(int column)> CanSpeak;
  std::function<void(int row, int column)> OnSpeak;
  QString SpeakCaption;
  // How many rows the list shows changed: it was resized, or its fonts changed.
  std::function<void()> OnPageChanged;
  QMenu* PopupMenu = nullptr;

  // The fonts, code pages and header names of the two languages (nullptr: not set).
  void SetLanguages(const Language* language1, const Language* language2);

  void BeginUpdate() { Updating = true; }
  void EndUpdate();
  void SetItemIndex(int i);
  // Never further than LastTopRow.
  void SetTopRow(int i);
  void MakeRowVisible(int i);
  // Keeps ItemIndex on an existing row after the rows changed.
  void RowsChanged();

  int RowHeight() const;
  // How many rows the list shows wholly.
  int PageRows() const;
  // The first row shown when the list is scrolled to its end.
  int LastTopRow() const;
  QRect RowRect(int i) const;
  bool IsRowVisible(int i) const;
  int RowAt(int y) const;
  int ColumnAt(int x) const;
  // The texts of a row's cells as shown.
  QString CellText(int row, int column) const;
  // The cell text at pos when its cell cuts it off (the list's tooltip); empty otherwise.
  QString CutOffText(const QPoint& pos) const;
  // The direction of a column's texts: that of its language, left to right for the identifiers.
  Qt::LayoutDirection ColumnDirection(int column) const;
  // The caption of a column's header: the language's name, "ID" for the identifiers.
  QString HeaderCaption(int column) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void HandlePress(QMouseEvent* event);
  // The column border (0: after language 1, 1: after language 2) that a press at x in the header would
  // drag; -1 for none.
  int BorderAt(int x) const;
  void PageChanged();
  void PaintRow(QPainter& painter, int i, const QRect& clip);
  void PaintHeader(QPainter& painter);
  void PaintSortIndicator(QPainter& painter, const QRect& cell, bool active);

  const EntryListRows* rows_ = nullptr;
  LanguageFont lang1_;
  LanguageFont lang2_;
  bool pairSet_ = false;
  // The border being dragged, or -1.
  int draggedBorder_ = -1;
  bool painted_ = false;
};

}  // namespace nalo
