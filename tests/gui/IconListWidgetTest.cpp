// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

#include "gui/widgets/IconListWidget.h"

namespace nalo {
namespace {

// Tests an icon list box by grabbing its rows as images and comparing pixels with exact colours,
// and by sending it keys, tooltip requests and enter and leave events. The fixture prepares one
// shown box with five equal texts; Row turns an item into an image and Holds searches that image
// for a colour. The pixel tests rely on the fixture's font without antialiasing and on no item
// being current, because blended edges or a focus frame would add other colours. The four
// constants are pure, easily told apart colours for texts, pictures and backgrounds.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 160, 0);
const QColor kBlue(0, 0, 255);
const QColor kYellow(255, 255, 0);

// A shown list box of five items whose rows are 20 pixels high, drawn without antialiasing so that text pixels
// carry the exact text colour.
class PictureListBoxTest : public testing::Test {
 protected:
  PictureListBoxTest() {
    QFont font = box.font();
    font.setStyleStrategy(QFont::NoAntialias);
    box.setFont(font);
    box.SetItemHeight(20);
    for (const char* text : {"WWWW", "WWWW", "WWWW", "WWWW", "WWWW"}) box.addItem(text);
    // Five rows of 20 pixels need 100 of the 160, so all of them are visible and can be grabbed
    // without scrolling.
    box.resize(200, 160);
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The focused list frames its current item; without one, every pixel carries the colours under test.
    box.setCurrentRow(-1, QItemSelectionModel::NoUpdate);
  }

  // Row i of the drawn control.
  QImage Row(int i) {
    // The rectangle is in viewport coordinates, which is why the viewport is grabbed and not the
    // box with its frame.
    const QRect rect = box.visualItemRect(box.item(i));
    // RGB32 has no transparency, so a pixel's rgb() can be compared directly with that of an
    // opaque QColor.
    return box.viewport()->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // Compares without tolerance; a blended shade of the colour doesn't count.
  static bool Holds(const QImage& image, const QColor& color) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y).rgb() == color.rgb()) return true;
    return false;
  }

  IconListWidget box;
};

TEST_F(PictureListBoxTest, ItemsBeyondTheTextColorsUseTheFontColour) {
  box.TextColors().Assign({kRed, kGreen});
  const QColor font = box.palette().color(QPalette::Text);
  EXPECT_TRUE(Holds(Row(0), kRed));
  EXPECT_TRUE(Holds(Row(1), kGreen));
  for (int i = 2; i < 5; ++i) {
    EXPECT_TRUE(Holds(Row(i), font)) << i;
    EXPECT_FALSE(Holds(Row(i), kRed) || Holds(Row(i), kGreen)) << i;
  }
}

TEST_F(PictureListBoxTest, PicturesFollowTheIndexOrTheirOwnIndizes) {
  PixmapList images(QSize(8, 8));
  for (const QColor& color : {kRed, kGreen, kBlue}) {
    QPixmap picture(8, 8);
    picture.fill(color);
    images.Add(picture);
  }
  box.SetImages(&images);
  // Three pixels into an 8 by 8 picture, clear of its edges. Where no picture is drawn the same
  // spot shows the base colour.
  const auto pictureAt = [this](int i) {
    return Row(i).pixelColor(box.PicOffset() + 3, box.VertPicOffset() + 3).rgb();
  };
  EXPECT_EQ(pictureAt(0), kRed.rgb());
  EXPECT_EQ(pictureAt(1), kGreen.rgb());
  EXPECT_EQ(pictureAt(2), kBlue.rgb());
  EXPECT_EQ(pictureAt(3), box.palette().color(QPalette::Base).rgb());  // no fourth picture

  // Row 0 now takes picture 2, row 1 asks for a missing one and stays blank, and row 2, beyond the
  // two entries, falls back on its own index 2.
  box.ImageIndexes().Assign({2, 7});
  EXPECT_EQ(pictureAt(0), kBlue.rgb());
  EXPECT_EQ(pictureAt(1), box.palette().color(QPalette::Base).rgb());  // index 7 doesn't exist
  EXPECT_EQ(pictureAt(2), kBlue.rgb());

  // A destroyed image list is forgotten.
  {
    PixmapList gone(QSize(8, 8));
    box.SetImages(&gone);
  }
  EXPECT_EQ(box.Images(), nullptr);
  EXPECT_EQ(pictureAt(2), box.palette().color(QPalette::Base).rgb());
}

TEST_F(PictureListBoxTest, SelectionAndThe3DLook) {
  const QColor highlight(10, 20, 120);
  const QColor highlightText(250, 250, 250);
  const QColor light(240, 240, 240);
  const QColor shadow(90, 90, 90);
  box.SetHighlightColor(highlight);
  box.SetHighlightTextColor(highlightText);
  box.SetHighlight3D(light);
  box.SetShadow3D(shadow);
  box.Colors().Assign({kYellow});
  box.TextColors().Assign({kRed});

  const struct {
    bool Effect3D;
    bool Selected;
    QColor Background, TopLeft, BottomRight, Text;
  } cases[] = {
      // Selected without 3D: the highlight, whatever the item's own colours.
      {false, true, highlight, highlight, highlight, highlightText},
      {false, false, kYellow, kYellow, kYellow, kRed},
      // 3D: a raised panel, or a pressed one with the system's selected-text colour.
      {true, false, kYellow, light, shadow, kRed},
      {true, true, kYellow, shadow, light, box.palette().color(QPalette::HighlightedText)},
  };
  for (const auto& c : cases) {
    box.SetEffect3D(c.Effect3D);
    box.clearSelection();
    if (c.Selected) box.item(0)->setSelected(true);
    // NoUpdate takes away the current item, and with it the focus frame, but leaves the selection
    // made above.
    box.setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    const QImage row = Row(0);
    const int right = row.width() - 1;
    const int bottom = row.height() - 1;
    const std::string label = std::to_string(c.Effect3D) + std::to_string(c.Selected);
    // Two pixels from the right edge at mid-height lies inside the one-pixel bevel and beyond the
    // short text, so it shows the plain background. The corners checked next belong to the bevel
    // itself.
    EXPECT_EQ(row.pixelColor(right - 2, bottom / 2).rgb(), c.Background.rgb()) << label;
    EXPECT_EQ(row.pixelColor(0, 0).rgb(), c.TopLeft.rgb()) << label;
    EXPECT_EQ(row.pixelColor(right, bottom).rgb(), c.BottomRight.rgb()) << label;
    EXPECT_TRUE(Holds(row, c.Text)) << label;
    if (c.Selected && !c.Effect3D) {
      EXPECT_FALSE(Holds(row, kRed) || Holds(row, kYellow)) << label;
    }
  }
}

TEST_F(PictureListBoxTest, ChangingOneTextColourRepaints) {
  box.TextColors().Assign({kGreen, kGreen, kGreen, kGreen, kGreen});
  int paints = 0;
  // Counts paint events on their way to the viewport; returning false lets them through, so the
  // box still draws itself.
  struct Counter : QObject {
    int& count;
    explicit Counter(int& c) : count(c) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++count;
      return false;
    }
  } counter(paints);
  box.viewport()->installEventFilter(&counter);
  // Delivers the repaint still pending from Assign, so that the count restarted below belongs to
  // the change of one entry.
  QCoreApplication::processEvents();
  paints = 0;

  box.TextColors().Set(9, kRed);  // no entry 9: nothing changes
  EXPECT_EQ(box.TextColors().Count(), 5);
  box.TextColors().Set(4, kRed);
  // A repaint is requested now but painted later from the event loop, which this macro keeps
  // running until the count rises.
  QTRY_VERIFY(paints > 0);
  box.viewport()->removeEventFilter(&counter);
  EXPECT_TRUE(Holds(Row(4), kRed));
}

TEST_F(PictureListBoxTest, TheFirstMoveWithoutSelectionSelectsTheFirstItem) {
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home}) {
    // A list that gets the focus makes its first item current without selecting it.
    for (const int current : {-1, 0}) {
      box.clearSelection();
      box.setCurrentRow(current, QItemSelectionModel::NoUpdate);
      QTest::keyClick(&box, key);
      ASSERT_EQ(box.selectedItems().size(), 1) << key;
      EXPECT_EQ(box.row(box.selectedItems().front()), 0) << key << " " << current;
    }
  }
  // The loop ended with item 0 selected, so Down goes to 1 and End to 4, the last of five.
  QTest::keyClick(&box, Qt::Key_Down);  // with a selection the keys move as usual
  EXPECT_EQ(box.currentRow(), 1);
  QTest::keyClick(&box, Qt::Key_End);
  EXPECT_EQ(box.currentRow(), 4);
}

TEST_F(PictureListBoxTest, ACutOffItemShowsItsWholeTextAsTooltip) {
  // 18 letters six times make 108 characters, far too wide for a box of 200 pixels, while "WWWW"
  // fits.
  const QString longText = QString("Altkirchenslawisch").repeated(6);
  box.item(1)->setText(longText);
  const auto tipAt = [this](int i) {
    // The application has a single tooltip, so one left by an earlier probe is dismissed first.
    QToolTip::hideText();
    const QPoint pos = box.visualItemRect(box.item(i)).center();
    QHelpEvent help(QEvent::ToolTip, pos, box.viewport()->mapToGlobal(pos));
    QCoreApplication::sendEvent(box.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(tipAt(0), QString());
  EXPECT_EQ(tipAt(1), longText);
  QToolTip::hideText();
}

TEST_F(PictureListBoxTest, MouseEventsOnlyWhileEnabled) {
  QSignalSpy in(&box, &IconListWidget::MouseIn);
  QSignalSpy out(&box, &IconListWidget::MouseOut);
  // Sends the events straight to the box, so the result doesn't depend on where the real pointer
  // is.
  const auto enterAndLeave = [this] {
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&box, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&box, &leave);
  };
  enterAndLeave();
  ASSERT_EQ(in.count(), 1);
  EXPECT_EQ(in.front().front().value<IconListWidget*>(), &box);
  EXPECT_EQ(out.count(), 1);

  // Disabled, the box gets the same two events but emits nothing: both counts stay at 1.
  box.setEnabled(false);
  enterAndLeave();
  EXPECT_EQ(in.count(), 1);
  EXPECT_EQ(out.count(), 1);
}

}  // namespace
}  // namespace nalo
