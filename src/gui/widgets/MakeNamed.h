// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Making a widget, or another object, together with its objectName: menus, tests and settings find controls by
// that name.

#include <QString>
#include <utility>

namespace nalo {

// A new T with objectName name; args go to T's constructor, the parent among them as that constructor takes it.
template <class T, class... Args>
T* MakeNamed(const QString& name, Args&&... args) {
  auto* object = new T(std::forward<Args>(args)...);
  object->setObjectName(name);
  return object;
}

}  // namespace nalo
