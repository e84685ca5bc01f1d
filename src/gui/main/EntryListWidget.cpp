// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/EntryListWidget.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <memory>

#include "core/data/Language.h"
#include "core/view/ListNavigation.h"
#include "gui/dialogs/TextConversion.h"

namespace nalo {

namespace {

// How near a column border a press in the header grabs it, in pixels either side.
constexpr int kBorderGrip = 4;
// The narrowest a dragged column gets.
constexpr int kMinColumnWidth = 16;
// Pixels between a right-to-left text, which ends at its cell's right edge, and the next column's text.
constexpr int kRightToLeftGap = 4;

// A one-pixel 3D frame: raised has the light edge at top and left.
void Frame3D(QPainter& painter, const QRect& r, bool raised, const QPalette& palette) {
  const QColor light = palette.color(QPalette::Light);
  const QColor dark = palette.color(QPalette::Dark);
  painter.setPen(raised ? light : dark);
  painter.drawLine(r.left(), r.top(), r.right(), r.top());
  painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
  // The second pair of lines overwrites the ends of the first, so the bottom-left and top-right
  // corners take this colour.
  painter.setPen(raised ? dark : light);
  painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
}

}  // namespace

EntryListWidget::EntryListWidget(QWidget* parent) : QWidget(parent) {
  setObjectName("LV");
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
  setFocusPolicy(Qt::StrongFocus);
  // The pointer shows where a column border can be dragged.
  setMouseTracking(true);
  lang1_ = lang2_ = ApplyFont(nullptr, font());
  update();
}

// Null stands for no rows or an index out of range; CellText relies on this check before it reads
// the row.
const EntryListRow* EntryListWidget::Row(int i) const {
  if (!rows_ || i < 0 || i >= RowCount()) return nullptr;
  return &(*rows_)[static_cast<std::size_t>(i)];
}

void EntryListWidget::SetLanguages(const Language* language1, const Language* language2) {
  pairSet_ = language1 && language2;
  lang1_ = ApplyFont(language1, font());
  lang2_ = ApplyFont(language2, font());
  PageChanged();
}

void EntryListWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The language columns stretch with the list, keeping their share of it, once the user has seen them: the
  // sizes that the layout gives the list before it is shown are no change of the user's.
  const int oldWidth = event->oldSize().width();
  if (painted_ && oldWidth > 0 && oldWidth != width() && ColWidth1 + ColWidth2 > 0) {
    const double scale = static_cast<double>(width()) / oldWidth;
    ColWidth1 = std::max(kMinColumnWidth, static_cast<int>(std::lround(ColWidth1 * scale)));
    ColWidth2 = std::max(kMinColumnWidth, static_cast<int>(std::lround(ColWidth2 * scale)));
    if (OnColumnsResized) OnColumnsResized();
  }
  PageChanged();
}

// Fewer or more rows fit: the rows shown still reach no further than the last row.
void EntryListWidget::PageChanged() {
  TopRow = std::min(TopRow, LastTopRow());
  update();
  if (OnPageChanged) OnPageChanged();
}

void EntryListWidget::EndUpdate() {
  Updating = false;
  // Paint events that arrived while Updating was set drew nothing, so the whole widget is redrawn.
  update();
}

void EntryListWidget::SetItemIndex(int i) {
  if (i == ItemIndex) return;
  if (i < 0 || i >= RowCount()) i = -1;
  const int old = ItemIndex;
  ItemIndex = i;
  if (old != i) {
    if (IsRowVisible(old)) update(RowRect(old));
    if (IsRowVisible(i)) update(RowRect(i));
  }
  // A screen reader reads the selected row: its cells, as the list shows them.
  const QString row = i < 0 ? QString() : QStringList{CellText(i, 0), CellText(i, 1), CellText(i, 2)}.join(" | ");
  if (row != accessibleDescription()) {
    setAccessibleDescription(row);
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
  }
  if (OnSelectionChanged) OnSelectionChanged();
}

void EntryListWidget::SetTopRow(int i) {
  i = std::clamp(i, 0, LastTopRow());
  if (i == TopRow) return;
  TopRow = i;
  update();
}

void EntryListWidget::MakeRowVisible(int i) {
  // A row out of view becomes the top row; one that is partly visible at the bottom does not cause
  // scrolling.
  if (!IsRowVisible(i)) SetTopRow(i);
}

void EntryListWidget::RowsChanged() {
  if (ItemIndex >= RowCount()) ItemIndex = -1;
  TopRow = std::min(TopRow, LastTopRow());
  update();
}

// The tallest font in use sets one height for all rows. "Gg" measures a capital together with a
// descender. A text height of 15 with a margin of 1 gives 15 + 2 + 1 = 18, the last pixel being
// for the separator line.
int EntryListWidget::RowHeight() const {
  int height = QFontMetrics(font()).boundingRect("Gg").height();
  if (pairSet_) {
    height = std::max(height, QFontMetrics(lang1_.Font).boundingRect("Gg").height());
    height = std::max(height, QFontMetrics(lang2_.Font).boundingRect("Gg").height());
  }
  return height + 2 * CellMargin + 1;
}

int EntryListWidget::PageRows() const {
  // A widget 210 high with a header of 20 and rows of 18 has 190 / 18 = 10 whole rows. An eleventh
  // is partly visible and painted but not counted.
  return std::max(0, height() - HeaderHeight) / RowHeight();
}

int EntryListWidget::LastTopRow() const {
  return nalo::LastTopRow(RowCount(), PageRows());
}

QRect EntryListWidget::RowRect(int i) const {
  const int h = RowHeight();
  return QRect(0, HeaderHeight + h * (i - TopRow), width(), h);
}

bool EntryListWidget::IsRowVisible(int i) const {
  if (i < 0 || i >= RowCount()) return false;
  const int y = RowHeight() * (i - TopRow);
  // The row's top edge decides: it must lie at or below the header and above the widget's bottom,
  // so a row cut off at the bottom still counts.
  return y >= 0 && y + HeaderHeight < height();
}

int EntryListWidget::RowAt(int y) const {
  // With a header of 20, rows of 18 and top row 5, y = 60 gives 40 / 18 + 5 = 7. Division
  // truncates towards zero, so y = 19 would also give the top row; the header test below excludes
  // it.
  const int r = (y - HeaderHeight) / RowHeight() + TopRow;
  return y >= HeaderHeight && r < RowCount() && IsRowVisible(r) ? r : -1;
}

int EntryListWidget::ColumnAt(int x) const {
  // A boundary belongs to the column on its right: with widths of 200 each, x = 199 is column 0, x
  // = 200 is column 1 and x = 400 is column 2.
  if (x < ColWidth1) return 0;
  if (x < ColWidth1 + ColWidth2) return 1;
  return 2;
}

QString EntryListWidget::CellText(int row, int column) const {
  if (!Row(row)) return {};
  const auto i = static_cast<std::size_t>(row);
  switch (column) {
    case 0: return lang1_.Decode(rows_->Text1(i));
    case 1: return lang2_.Decode(rows_->Text2(i));
    default: return QString::fromStdString(rows_->IDText(i));
  }
}

Qt::LayoutDirection EntryListWidget::ColumnDirection(int column) const {
  switch (column) {
    case 0: return lang1_.Direction;
    case 1: return lang2_.Direction;
    default: return Qt::LeftToRight;
  }
}

QString EntryListWidget::HeaderCaption(int column) const {
  switch (column) {
    case 0: return lang1_.Name;
    case 1: return lang2_.Name;
    default: return QStringLiteral("ID");
  }
}

void EntryListWidget::paintEvent(QPaintEvent* event) {
  if (Updating || !parentWidget()) return;
  painted_ = true;
  QPainter painter(this);
  for (int i = TopRow; i < RowCount() && IsRowVisible(i); ++i) PaintRow(painter, i, event->rect());
  PaintHeader(painter);
}

void EntryListWidget::PaintRow(QPainter& painter, int i, const QRect& clip) {
  const QRect r = RowRect(i);
  if (!r.intersects(clip)) return;
  const bool selected = i == ItemIndex;
  const QPalette& pal = palette();
  painter.fillRect(r, pal.color(selected ? QPalette::Highlight : QPalette::Base));
  painter.setPen(pal.color(QPalette::Button));
  painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
  if (MarkedEntry && Row(i)->Entry == MarkedEntry) {
    // A dashed frame in the selection's colour (in the text's colour on the selected row itself).
    painter.setPen(QPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Highlight), 2, Qt::DashLine));
    painter.drawRect(r.adjusted(1, 1, -1, -2));
  }
  painter.setPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text));
  const int x2 = ColWidth1 + ColWidth2;
  const struct {
    QRect Cell;
    const QFont& Font;
    int Column;
  } cells[] = {{QRect(0, r.top(), ColWidth1, r.height()), lang1_.Font, 0},
               {QRect(ColWidth1, r.top(), ColWidth2, r.height()), lang2_.Font, 1},
               {QRect(x2, r.top(), std::max(0, width() - x2), r.height()), font(), 2}};
  for (const auto& cell : cells) {
    const Qt::LayoutDirection direction = ColumnDirection(cell.Column);
    // A text of a right-to-left language starts at the cell's right edge and is cut at its left one.
    const int trailing = direction == Qt::RightToLeft ? CellMargin + kRightToLeftGap : CellMargin;
    const QRect inner = cell.Cell.adjusted(CellMargin, CellMargin, -trailing, -CellMargin);
    if (inner.width() <= 0) continue;
    painter.setFont(cell.Font);
    painter.setLayoutDirection(direction);
    const QString text = QFontMetrics(cell.Font).elidedText(CellText(i, cell.Column), Qt::ElideRight, inner.width());
    painter.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  }
  painter.setLayoutDirection(layoutDirection());
}

void EntryListWidget::PaintHeader(QPainter& painter) {
  const QPalette& pal = palette();
  painter.fillRect(QRect(0, 0, width(), HeaderHeight), pal.color(QPalette::Button));
  painter.setFont(font());
  const int x2 = ColWidth1 + ColWidth2;
  const QRect cells[] = {QRect(0, 0, ColWidth1, HeaderHeight), QRect(ColWidth1, 0, ColWidth2, HeaderHeight),
                         QRect(x2, 0, std::max(0, width() - x2), HeaderHeight)};
  for (int c = 0; c < 3; ++c) {
    const QRect& cell = cells[c];
    if (cell.width() <= 0) continue;
    Frame3D(painter, cell, true, pal);
    painter.setPen(pal.color(QPalette::ButtonText));
    // The caption is centred on the cell while that leaves the sort indicator at its left free; a longer one
    // starts right of the indicator and ends in an ellipsis.
    const QRect inner = cell.adjusted(1, 1, -1, -1);
    const int indicatorRoom = 3 + 16 + 2;
    const QRect beside = inner.adjusted(indicatorRoom - 1, 0, 0, 0);
    const QString caption = painter.fontMetrics().elidedText(HeaderCaption(c), Qt::ElideRight, beside.width());
    const bool centred = painter.fontMetrics().horizontalAdvance(caption) <= inner.width() - 2 * indicatorRoom;
    painter.drawText(centred ? inner : beside, Qt::AlignCenter | Qt::TextSingleLine, caption);
    PaintSortIndicator(painter, cell, c == SortColumn());
  }
}

void EntryListWidget::PaintSortIndicator(QPainter& painter, const QRect& cell, bool active) {
  const QPalette& pal = palette();
  const QRect box(cell.left() + 3, cell.top() + 3, 16, HeaderHeight - 6);
  Frame3D(painter, box, false, pal);
  if (!active) Frame3D(painter, box.adjusted(1, 1, -1, -1), true, pal);
  const QPointF centre = QRectF(box).center();
  const qreal half = std::min<qreal>(4, (box.height() - 4) / 2.0);
  if (half <= 0) return;
  // Up for ascending, down for descending; the unsorted columns show up.
  const qreal turn = active && rows_ && rows_->Descending() ? -1 : 1;
  QPainterPath triangle;
  triangle.moveTo(centre.x(), centre.y() - turn * half);
  triangle.lineTo(centre.x() + half, centre.y() + turn * (half / 2 + 1));
  triangle.lineTo(centre.x() - half, centre.y() + turn * (half / 2 + 1));
  triangle.closeSubpath();
  painter.fillPath(triangle,
                   active ? pal.color(QPalette::ButtonText) : pal.color(QPalette::Disabled, QPalette::ButtonText));
}

int EntryListWidget::BorderAt(int x) const {
  if (std::abs(x - ColWidth1) <= kBorderGrip) return 0;
  if (std::abs(x - (ColWidth1 + ColWidth2)) <= kBorderGrip) return 1;
  return -1;
}

QString EntryListWidget::CutOffText(const QPoint& pos) const {
  const int row = RowAt(pos.y());
  if (row < 0) return {};
  const int column = ColumnAt(pos.x());
  const int x2 = ColWidth1 + ColWidth2;
  const int cellWidth = column == 0 ? ColWidth1 : column == 1 ? ColWidth2 : width() - x2;
  const QFont& cellFont = column == 0 ? lang1_.Font : column == 1 ? lang2_.Font : font();
  const QString text = CellText(row, column);
  return QFontMetrics(cellFont).horizontalAdvance(text) > cellWidth - 2 * CellMargin ? text : QString();
}

bool EntryListWidget::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString text = CutOffText(help->pos());
  if (text.isEmpty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), text, this, RowRect(RowAt(help->pos().y())));
  }
  return true;
}

void EntryListWidget::HandlePress(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (pos.y() < HeaderHeight) {
    if (event->button() != Qt::LeftButton) return;
    // A press on a border drags it; anywhere else in the header it sorts.
    draggedBorder_ = BorderAt(pos.x());
    if (draggedBorder_ < 0 && OnHeaderClick) OnHeaderClick(ColumnAt(pos.x()));
    return;
  }
  if (MouseSelect) SetItemIndex(RowAt(pos.y()));
}

void EntryListWidget::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  HandlePress(event);
  QWidget::mousePressEvent(event);
}

void EntryListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  HandlePress(event);
  if (draggedBorder_ < 0 && event->position().y() >= HeaderHeight && OnDoubleClick) OnDoubleClick();
}

void EntryListWidget::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (draggedBorder_ == 0) {
    // The second column keeps its width: the border between it and the identifiers moves along.
    ColWidth1 = std::max(kMinColumnWidth, pos.x());
    update();
  } else if (draggedBorder_ == 1) {
    ColWidth2 = std::max(kMinColumnWidth, pos.x() - ColWidth1);
    update();
  } else {
    setCursor(pos.y() < HeaderHeight && BorderAt(pos.x()) >= 0 ? Qt::SplitHCursor : Qt::ArrowCursor);
  }
  QWidget::mouseMoveEvent(event);
}

void EntryListWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (draggedBorder_ >= 0) {
    draggedBorder_ = -1;
    if (OnColumnsResized) OnColumnsResized();
  }
  QWidget::mouseReleaseEvent(event);
}

void EntryListWidget::contextMenuEvent(QContextMenuEvent* event) {
  if (!PopupMenu) return;
  // From the keyboard the menu is of the selected row; the column is then the one the list is sorted by.
  const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
  const int row = byMouse ? RowAt(event->pos().y()) : ItemIndex;
  const int column = byMouse || !rows_ ? ColumnAt(event->pos().x()) : rows_->Column();
  std::unique_ptr<QAction> separator;
  std::unique_ptr<QAction> speak;
  if (OnSpeak && Row(row) && (!CanSpeak || CanSpeak(column))) {
    separator.reset(PopupMenu->addSeparator());
    speak.reset(PopupMenu->addAction(SpeakCaption));
    speak->setObjectName(QStringLiteral("ISpeakPopup"));
    connect(speak.get(), &QAction::triggered, this, [this, row, column] { OnSpeak(row, column); });
  }
  PopupMenu->exec(event->globalPos());
}

}  // namespace nalo
