// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program state with the languages English, German and French and the pair (English, German) in a temporary
// program folder, a scripted message service, and a way to put table files into the pair folders.

#include <QListWidget>
#include <string>

#include "../core/PairFixture.h"
#include "GuiTestUtil.h"

namespace nalo::test {

class SelectionFixture : public PairFixture {
 protected:
  // An empty table file is enough for listing and for the colouring of languages.
  void Table(const Language& a, const Language& b, const std::string& name) {
    std::filesystem::create_directories(Folder(a, b));
    WriteBytes(Folder(a, b) / name, "");
  }

  static QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
  }

  ScriptedMessages messages;
};

}  // namespace nalo::test
