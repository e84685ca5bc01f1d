// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's icon: the window's, the About box's and the message dialogs' picture.

#include <QIcon>

namespace nalo {

// Drawn from the SVG file that the installation also puts into the desktop's icon theme, so the window and the
// menu entry show the same picture.
QIcon ProgramIcon();

}  // namespace nalo
