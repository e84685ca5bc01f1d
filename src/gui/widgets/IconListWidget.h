// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// IconListWidget: a list box that draws its items itself, each with its own background and text colour and a
// picture from an image list, with a highlight for the selected item and an optional raised or sunken 3D look.

#include <QColor>
#include <QList>
#include <QListWidget>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <algorithm>

#include "gui/widgets/ItemValues.h"

class QPainter;

namespace nalo {

// Pictures of one size, shared by reference: a list box that shows them forgets them when they are destroyed.
class PixmapList : public QObject {
  Q_OBJECT

 public:
  explicit PixmapList(QSize size, QObject* parent = nullptr) : QObject(parent), size_(size) {}
  QSize Size() const { return size_; }
  int Count() const { return static_cast<int>(pictures_.size()); }
  const QPixmap& At(int i) const { return pictures_.at(i); }
  void Add(const QPixmap& picture) { pictures_.append(picture); }

 private:
  QSize size_;
  QList<QPixmap> pictures_;
};

class IconListWidget : public QListWidget {
  Q_OBJECT

 public:
  explicit IconListWidget(QWidget* parent = nullptr);

  // Background colour, text colour and picture index of item i, for each item that has an entry. Every change
  // repaints the control.
  ItemColours& Colors() { return colors_; }
  ItemColours& TextColors() { return textColors_; }
  ItemNumbers& ImageIndexes() { return imageIndexes_; }
  const ItemColours& Colors() const { return colors_; }
  const ItemColours& TextColors() const { return textColors_; }
  const ItemNumbers& ImageIndexes() const { return imageIndexes_; }

  PixmapList* Images() const { return images_; }
  void SetImages(PixmapList* images);

  void SetItemHeight(int height);
  int PicOffset() const { return picOffset_; }
  void SetPicOffset(int offset);
  void SetTextOffset(int offset);
  int VertPicOffset() const { return vertPicOffset_; }
  void SetVertPicOffset(int offset);
  void SetVertTextOffset(int offset);
  QColor HighlightColor() const;
  void SetHighlightColor(const QColor& color);
  QColor HighlightTextColor() const;
  void SetHighlightTextColor(const QColor& color);
  QColor Shadow3D() const;
  void SetShadow3D(const QColor& color);
  QColor Highlight3D() const;
  void SetHighlight3D(const QColor& color);
  bool Effect3D() const { return effect3D_; }
  void SetEffect3D(bool effect);

  // The row height actually used: ItemHeight, or more when the font needs it.
  int RowHeight() const;

  // Draws item i into rect: the control's colour, the item's background (or the highlight when selected), the
  // 3D frame, the text (cut off with an ellipsis where it doesn't fit) and then the picture.
  void DrawItem(QPainter& painter, const QRect& rect, int i, bool selected) const;

 signals:
  // The mouse entered or left the enabled control.
  void MouseIn(IconListWidget* control);
  void MouseOut(IconListWidget* control);

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void Changed();
  // Where an item's text goes: right of the picture room, below the vertical text offset.
  QRect TextRect(const QRect& itemRect) const;

  ItemColours colors_;
  ItemColours textColors_;
  ItemNumbers imageIndexes_;
  QPointer<PixmapList> images_;
  int itemHeight_ = 16;
  int picOffset_ = 2;
  int textOffset_ = 5;
  int vertPicOffset_ = 1;
  int vertTextOffset_ = 2;
  // Invalid: the system's colour of that role.
  QColor highlightColor_;
  QColor highlightTextColor_;
  QColor shadow3D_;
  QColor highlight3D_;
  bool effect3D_ = false;
};

}  // namespace nalo
