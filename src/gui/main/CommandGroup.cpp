// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/CommandGroup.h"

#include "gui/main/MainWindow.h"

namespace nalo {

// Binds the group's references through the window's accessors, so the window must outlive the
// group built on it.
CommandGroup::CommandGroup(MainWindow& window)
    : window_(window),
      state_(window.State()),
      view_(window.View()),
      messages_(window.Messages()),
      dialogs_(window.Dialogs()) {}

}  // namespace nalo
