// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/DialogBase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "gui/dialogs/DialogHelpers.h"

namespace nalo::test {
namespace {

// A message that was active over the dialog leaves no window active when it closes; the dialog's owner must be
// active again after the dialog, whichever way it closes.
TEST(DialogBaseTest, TheOwnerIsActiveAgainAfterTheDialogCloses) {
  QWidget owner;
  owner.show();
  for (const int result : {QDialog::Accepted, QDialog::Rejected}) {
    DialogBase dialog(&owner);
    dialog.show();
    QWidget message;
    message.show();
    message.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&message));
    message.hide();
    dialog.done(result);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &owner; })) << result;
  }
}

// A modal dialog that is minimised, as a window manager may offer in spite of the dialog's hints, comes back;
// a dialog that isn't modal stays minimised.
TEST(DialogBaseTest, AMinimisedModalDialogComesBack) {
  QWidget owner;
  owner.show();
  for (const bool modal : {true, false}) {
    DialogBase dialog(&owner);
    UseDialogBorder(&dialog);
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    dialog.setModal(modal);
    dialog.show();
    dialog.setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    EXPECT_EQ(dialog.isMinimized(), !modal) << modal;
  }
}

}  // namespace
}  // namespace nalo::test
