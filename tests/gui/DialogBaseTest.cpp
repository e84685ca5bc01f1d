#include "gui/dialogs/DialogBase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "gui/dialogs/DialogHelpers.h"

namespace nalo::test {
namespace {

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
