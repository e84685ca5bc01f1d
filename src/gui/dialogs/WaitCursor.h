// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The hourglass while something takes long.

#include <QApplication>

namespace nalo {

// A wait cursor for the lifetime of the object.
struct WaitCursor {
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace nalo
