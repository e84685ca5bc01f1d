// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ScoreBar.h"

#include "gui/widgets/PaletteColours.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPalette>

namespace nalo::test {
namespace {

// Checks that ScoreBar derives its two colours from the palette and paints them in proportion to
// the progress. A light and a dark palette are built by hand, so the results don't hang on the
// desktop's theme. One test compares the colours with each other and with the window behind them;
// the other grabs the painted widget and reads single pixels.
QPalette LightPalette() {
  QPalette palette(QColor(0xEF, 0xEF, 0xEF), QColor(0xEF, 0xEF, 0xEF));
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
  return palette;
}

// A dark theme whose highlight is nearly as dark as its window.
QPalette DarkPalette() {
  QPalette palette(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
  palette.setColor(QPalette::WindowText, Qt::white);
  palette.setColor(QPalette::Highlight, QColor(0x1A, 0x3A, 0x5A));
  return palette;
}

TEST(ScoreBarTest, ColoursFollowThePaletteAndStandOutFromTheWindow) {
  ScoreBar light;
  light.setPalette(LightPalette());
  ScoreBar dark;
  dark.setPalette(DarkPalette());
  EXPECT_NE(light.RightColor(), dark.RightColor());
  EXPECT_NE(light.WrongColor(), dark.WrongColor());
  for (const ScoreBar* bar : {&light, &dark}) {
    const QColor window = bar->palette().color(QPalette::Window);
    EXPECT_GE(ContrastRatio(bar->RightColor(), window), 3.0);
    EXPECT_GE(ContrastRatio(bar->WrongColor(), window), 3.0);
    EXPECT_NE(bar->RightColor(), bar->WrongColor());
  }
  // The dark theme's highlight is kept in its hue, only made lighter.
  EXPECT_NEAR(dark.RightColor().hue(), DarkPalette().color(QPalette::Highlight).hue(), 2);
  EXPECT_GT(dark.RightColor().lightness(), DarkPalette().color(QPalette::Highlight).lightness());
}

TEST(ScoreBarTest, PaintsRightShareAndWrongRest) {
  ScoreBar bar;
  bar.setPalette(DarkPalette());
  // With progress 1 of 4 the colours meet about a quarter of the way across, near x = 25. The
  // pixels at x = 10 and x = 90 lie well to either side of that, and y = 12 is mid-height, clear
  // of the edges.
  bar.resize(102, 24);
  bar.SetMaximum(4);
  bar.SetProgress(1);
  const QImage image = bar.grab().toImage();
  EXPECT_EQ(image.pixel(10, 12), bar.RightColor().rgb());
  EXPECT_EQ(image.pixel(90, 12), bar.WrongColor().rgb());
}

}  // namespace
}  // namespace nalo::test
