#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTest>

#include "SelectionFixture.h"
#include "gui/entries/ColumnWidthsDialog.h"
#include "gui/main/MainDialogs.h"
#include "gui/dialogs/UiText.h"

namespace nalo {
namespace {

using test::WhenModal;

QStringList SectionTexts(const QHeaderView* header) {
  return {header->model()->headerData(0, Qt::Horizontal).toString(),
          header->model()->headerData(1, Qt::Horizontal).toString()};
}

class ColumnWidthsDialogTest : public test::SelectionFixture {};

TEST_F(ColumnWidthsDialogTest, SectionsShowThePairOrNothing) {
  {
    ColumnWidthsDialog form(state, messages);
    EXPECT_EQ(form.windowTitle(), UiText(state.Interface, 49));
    EXPECT_EQ(SectionTexts(form.hc), (QStringList{"English", "German"}));
    EXPECT_FALSE(form.hc->sectionsClickable());
  }
  state.Languages.Language1 = nullptr;
  state.Languages.Language2 = nullptr;
  ColumnWidthsDialog form(state, messages);
  EXPECT_EQ(SectionTexts(form.hc), (QStringList{"", ""}));
}

TEST_F(ColumnWidthsDialogTest, ClientWidthIsLimitedByTheScreen) {
  ColumnWidthsDialog form(state, messages);
  form.SetClientWidth(420);
  EXPECT_EQ(form.width(), 420);
  EXPECT_EQ(form.hc->width(), 420);
  form.SetClientWidth(100000);
  EXPECT_EQ(form.width(), form.screen()->geometry().width() - 30);
  // The buttons stay inside the window.
  EXPECT_LE(form.BtnHelp->geometry().right(), form.width());
  EXPECT_LT(form.hc->geometry().bottom(), form.BtnOK->y());
}

TEST_F(ColumnWidthsDialogTest, OkAnswersTheDraggedWidthsCancelKeepsThem) {
  ProgramDialogs dialogs(state, messages);
  int width1 = 120;
  int width2 = 90;
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<ColumnWidthsDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->width(), 500);
    EXPECT_EQ(form->hc->sectionSize(0), 120);
    EXPECT_EQ(form->hc->sectionSize(1), 90);
    // Drag the divider after the first section 40 pixels to the right.
    QWidget* surface = form->hc->viewport();
    const int y = form->hc->height() / 2;
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(119, y));
    QTest::mouseMove(surface, QPoint(140, y));
    QTest::mouseMove(surface, QPoint(159, y));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(159, y));
    form->hc->resizeSection(1, 75);
    form->BtnOK->click();
  });
  ASSERT_TRUE(dialogs.ColumnSize(500, width1, width2));
  EXPECT_EQ(width1, 160);
  EXPECT_EQ(width2, 75);

  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<ColumnWidthsDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    form->hc->resizeSection(0, 10);
    QTest::keyClick(form->BtnOK, Qt::Key_Escape);
  });
  EXPECT_FALSE(ColumnSizeDialog(state, 500, width1, width2, nullptr, &messages));
  EXPECT_EQ(width1, 160);
  EXPECT_EQ(width2, 75);
}

}  // namespace
}  // namespace nalo
