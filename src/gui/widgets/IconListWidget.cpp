// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/IconListWidget.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace nalo {
namespace {

// Hands the drawing of every item to its list box, at the list box's row height.
class IconItemDelegate : public QStyledItemDelegate {
 public:
  explicit IconItemDelegate(IconListWidget* box) : QStyledItemDelegate(box), box_(box) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // One painter serves all the rows of a repaint, and DrawItem sets its pen and font, so each
    // row hands it back as it was.
    painter->save();
    box_->DrawItem(*painter, option.rect, index.row(), option.state.testFlag(QStyle::State_Selected));
    painter->restore();
    // The focused list marks its current item with a dotted frame in the item's text colour, which shows on the
    // highlight as well as on the window colour, from the moment the list has the focus.
    if (option.state.testFlag(QStyle::State_HasFocus)) {
      const bool selected = option.state.testFlag(QStyle::State_Selected);
      painter->save();
      painter->setPen(
          QPen(selected ? box_->HighlightTextColor() : box_->palette().color(QPalette::Text), 1, Qt::DotLine));
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
      painter->restore();
    }
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return {option.rect.width(), box_->RowHeight()};
  }

 private:
  IconListWidget* box_;
};

// A one-pixel panel frame: topLeft along the top and left edges, bottomRight along the bottom and right ones.
void DrawPanelFrame(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight) {
  painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), topLeft);
  painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), topLeft);
  // These two come last and so win the corners they share with the first two, bottom left and top
  // right.
  painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
  painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
}

// An unset colour is looked up at each call and never stored, so it follows a later change of the
// palette.
QColor OrSystem(const QColor& color, const QPalette& palette, QPalette::ColorRole role) {
  return color.isValid() ? color : palette.color(role);
}

}  // namespace

IconListWidget::IconListWidget(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new IconItemDelegate(this));
  // Lets the view measure one item for all of them, which holds because RowHeight() doesn't depend
  // on the row.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  colors_.Changed = [this] { Changed(); };
  textColors_.Changed = [this] { Changed(); };
  imageIndexes_.Changed = [this] { Changed(); };
}

// The list box doesn't own the images; the QPointer turns null when they are destroyed, and
// TextRect and DrawItem then go on without pictures.
void IconListWidget::SetImages(PixmapList* images) {
  images_ = images;
  Changed();
}

void IconListWidget::SetItemHeight(int height) {
  itemHeight_ = height;
  // The view keeps the item positions from its last layout, so a new height needs a new layout and
  // not just a repaint.
  doItemsLayout();
  Changed();
}

void IconListWidget::SetPicOffset(int offset) {
  picOffset_ = offset;
  Changed();
}

void IconListWidget::SetTextOffset(int offset) {
  textOffset_ = offset;
  Changed();
}

void IconListWidget::SetVertPicOffset(int offset) {
  vertPicOffset_ = offset;
  Changed();
}

void IconListWidget::SetVertTextOffset(int offset) {
  vertTextOffset_ = offset;
  // This offset counts twice in RowHeight(), so unlike the other offsets it can change the height
  // of the rows.
  doItemsLayout();
  Changed();
}

void IconListWidget::SetHighlightColor(const QColor& color) {
  highlightColor_ = color;
  Changed();
}

void IconListWidget::SetHighlightTextColor(const QColor& color) {
  highlightTextColor_ = color;
  Changed();
}

void IconListWidget::SetShadow3D(const QColor& color) {
  shadow3D_ = color;
  Changed();
}

void IconListWidget::SetHighlight3D(const QColor& color) {
  highlight3D_ = color;
  Changed();
}

void IconListWidget::SetEffect3D(bool effect) {
  effect3D_ = effect;
  Changed();
}

QColor IconListWidget::HighlightColor() const {
  return OrSystem(highlightColor_, palette(), QPalette::Highlight);
}

QColor IconListWidget::HighlightTextColor() const {
  return OrSystem(highlightTextColor_, palette(), QPalette::HighlightedText);
}

QColor IconListWidget::Shadow3D() const {
  return OrSystem(shadow3D_, palette(), QPalette::Dark);
}

QColor IconListWidget::Highlight3D() const {
  return OrSystem(highlight3D_, palette(), QPalette::Light);
}

// With the defaults of 16 and 2, a font 11 pixels high needs 11 + 4 = 15 and the row stays at 16;
// one of 20 needs 24 and gets it.
int IconListWidget::RowHeight() const {
  // A larger desktop font than the list was laid out for must not cut its text off.
  return std::max(itemHeight_, fontMetrics().height() + 2 * vertTextOffset_);
}

QRect IconListWidget::TextRect(const QRect& itemRect) const {
  // With the default offsets the text starts at 2 + 5 = 7, and pictures 16 wide move it to 23,
  // which leaves 177 of a row of 200. The room is kept even for an item without a picture, so the
  // texts line up.
  int textLeft = picOffset_ + textOffset_;
  if (images_) textLeft += images_->Size().width();
  return {itemRect.left() + textLeft, itemRect.top() + vertTextOffset_, itemRect.width() - textLeft,
          itemRect.height() - vertTextOffset_};
}

void IconListWidget::DrawItem(QPainter& painter, const QRect& rect, int i, bool selected) const {
  const QColor controlColor = palette().color(QPalette::Base);
  painter.fillRect(rect, controlColor);
  const QColor background = colors_.Has(i) ? colors_.At(i) : controlColor;

  QColor textColor;
  if (selected && !effect3D_) {
    painter.fillRect(rect, HighlightColor());
    textColor = HighlightTextColor();
  } else if (selected) {
    painter.fillRect(rect, background);
    DrawPanelFrame(painter, rect, Shadow3D(), Highlight3D());
    textColor = palette().color(QPalette::HighlightedText);
  } else {
    painter.fillRect(rect, background);
    if (effect3D_) DrawPanelFrame(painter, rect, Highlight3D(), Shadow3D());
    textColor = textColors_.Has(i) ? textColors_.At(i) : palette().color(QPalette::Text);
  }

  // An item without an entry shows the picture of its own number, and an index outside the image
  // list shows none: with the entries 3 and -1, item 0 shows picture 3, item 1 nothing and item 2
  // picture 2.
  const int picture = imageIndexes_.Has(i) ? imageIndexes_.At(i) : i;
  if (const QListWidgetItem* it = item(i)) {
    painter.setPen(textColor);
    painter.setFont(font());
    const QRect textRect = TextRect(rect);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     fontMetrics().elidedText(it->text(), Qt::ElideRight, textRect.width()));
  }
  if (images_ && picture >= 0 && picture < images_->Count())
    painter.drawPixmap(rect.left() + picOffset_, rect.top() + vertPicOffset_, images_->At(picture));
}

void IconListWidget::Changed() {
  // The items are painted on the viewport, so an update of the widget itself wouldn't redraw them.
  viewport()->update();
}

void IconListWidget::changeEvent(QEvent* event) {
  QListWidget::changeEvent(event);
  // The row height depends on the font.
  if (event->type() == QEvent::FontChange) doItemsLayout();
}

void IconListWidget::keyPressEvent(QKeyEvent* event) {
  // Without a selection the first move selects the first item, wherever the current item stands.
  const int key = event->key();
  // The base class would move on from the current item: with item 0 current but not selected, Down
  // would go to item 1 and skip the first.
  if (count() > 0 && selectedItems().isEmpty() && event->modifiers() == Qt::NoModifier &&
      (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home)) {
    setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

bool IconListWidget::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QListWidget::viewportEvent(event);
  // An item whose text is cut off shows all of it as its tooltip.
  const auto* help = static_cast<QHelpEvent*>(event);
  const QListWidgetItem* it = itemAt(help->pos());
  // TextRect gives the same width that DrawItem cuts the text to, so the tooltip comes just when
  // the ellipsis shows.
  if (it && fontMetrics().horizontalAdvance(it->text()) > TextRect(visualItemRect(it)).width())
    QToolTip::showText(help->globalPos(), it->text(), viewport(), visualItemRect(it));
  else
    QToolTip::hideText();
  return true;
}

void IconListWidget::enterEvent(QEnterEvent* event) {
  QListWidget::enterEvent(event);
  if (isEnabled()) emit MouseIn(this);
}

void IconListWidget::leaveEvent(QEvent* event) {
  QListWidget::leaveEvent(event);
  if (isEnabled()) emit MouseOut(this);
}

}  // namespace nalo
