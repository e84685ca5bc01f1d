// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A one-line label that shows as much of its text as its width allows, ending in an ellipsis, with the whole text
// in its tooltip then. It asks for no width of its own: the layout gives it its room.

#include <QLabel>
#include <QString>

namespace nalo {

class ElidedLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  void SetFullText(const QString& text);
  const QString& FullText() const { return fullText_; }
  // The width that the whole text needs in the label's font.
  int FullTextWidth() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Elide();
  QSize Edges() const;

  QString fullText_;
};

}  // namespace nalo
