#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "gui/dialogs/DialogBase.h"

namespace nalo {
namespace {

// A message that was active over the dialog leaves no window active when it closes; the dialog's owner must be
// active again after the dialog, whichever way it closes.
TEST(DialogBase, TheOwnerIsActiveAgainAfterTheDialogCloses) {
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

}  // namespace
}  // namespace nalo
