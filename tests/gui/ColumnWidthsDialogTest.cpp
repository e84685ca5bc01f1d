// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTest>

#include "SelectionFixture.h"
#include "gui/dialogs/UiText.h"
#include "gui/entries/ColumnWidthsDialog.h"
#include "gui/main/MainDialogs.h"

namespace nalo {
namespace {

using test::WhenModal;

// Reads the captions from the header's model, so the header need not be shown or painted. The pair
// has two languages, hence sections 0 and 1.
QStringList SectionTexts(const QHeaderView* header) {
  return {header->model()->headerData(0, Qt::Horizontal).toString(),
          header->model()->headerData(1, Qt::Horizontal).toString()};
}

class ColumnWidthsDialogTest : public test::SelectionFixture {};

TEST_F(ColumnWidthsDialogTest, SectionsShowThePairOrNothing) {
  {
    // The inner scope ends this form's life before the languages are set to null below.
    ColumnWidthsDialog form(state, messages);
    EXPECT_EQ(form.windowTitle(), UiText(state.Interface, TextId::ColumnWidthsTitle));
    EXPECT_EQ(SectionTexts(form.Header), (QStringList{"English", "German"}));
    EXPECT_FALSE(form.Header->sectionsClickable());
  }
  // Without a pair the dialog must still open, with both sections present and their captions
  // empty.
  state.Languages.Language1 = nullptr;
  state.Languages.Language2 = nullptr;
  ColumnWidthsDialog form(state, messages);
  EXPECT_EQ(SectionTexts(form.Header), (QStringList{"", ""}));
}

TEST_F(ColumnWidthsDialogTest, ClientWidthIsLimitedByTheScreen) {
  ColumnWidthsDialog form(state, messages);
  form.SetClientWidth(420);
  EXPECT_EQ(form.width(), 420);
  EXPECT_EQ(form.Header->width(), 420);
  // A width that fits is taken as it is, like the 420 above; a larger one is cut to the screen's
  // width less 30.
  form.SetClientWidth(100000);
  EXPECT_EQ(form.width(), form.screen()->geometry().width() - 30);
  // The buttons stay inside the window.
  EXPECT_LE(form.HelpButton->geometry().right(), form.width());
  EXPECT_LT(form.Header->geometry().bottom(), form.OkButton->y());
}

TEST_F(ColumnWidthsDialogTest, OkAnswersTheDraggedWidthsCancelKeepsThem) {
  ProgramDialogs dialogs(state, messages);
  int width1 = 120;
  int width2 = 90;
  // WhenModal comes before the call that opens the dialog, because that call returns only once the
  // dialog is closed.
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<ColumnWidthsDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->width(), 500);
    EXPECT_EQ(form->Header->sectionSize(0), 120);
    EXPECT_EQ(form->Header->sectionSize(1), 90);
    // Drag the divider after the first section 40 pixels to the right.
    QWidget* surface = form->Header->viewport();
    const int y = form->Header->height() / 2;
    // Section 0 covers x = 0 to 119, so the press lands on its last pixel, within reach of the
    // divider. Releasing at 159 adds 40 to the 120, which gives the 160 expected below.
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(119, y));
    QTest::mouseMove(surface, QPoint(140, y));
    QTest::mouseMove(surface, QPoint(159, y));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(159, y));
    form->Header->resizeSection(1, 75);
    form->OkButton->click();
  });
  ASSERT_TRUE(dialogs.ColumnSize(500, width1, width2));
  EXPECT_EQ(width1, 160);
  EXPECT_EQ(width2, 75);

  // The second run starts from 160 and 75, the first run's results. Escape closes it after section
  // 0 was set to 10, and that 10 must not reach width1.
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<ColumnWidthsDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    form->Header->resizeSection(0, 10);
    QTest::keyClick(form->OkButton, Qt::Key_Escape);
  });
  EXPECT_FALSE(ColumnSizeDialog(state, 500, width1, width2, nullptr, &messages));
  EXPECT_EQ(width1, 160);
  EXPECT_EQ(width2, 75);
}

}  // namespace
}  // namespace nalo
