// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

#include "gui/dialogs/DialogBase.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WidgetAccelerators.h"

namespace nalo {
namespace {

// Without a preference string the lowest allowed byte wins, so the letters below are easy to follow.
const AcceleratorState kState;

// The expected texts pin down which controls take part and that they all draw on one set of
// letters. SetCancelButton comes before the assignment, which runs once over the finished form.
TEST(AcceleratorsOnWidgets, FormControlsGetTheirMarks) {
  DialogBase form;
  auto* ok = new QPushButton("OK", &form);
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", &form);
  SetCancelButton(cancel);
  auto* options = new QCheckBox("Options", &form);
  auto* name = new QLabel("Name", &form);
  // The buddy is what makes this label eligible: Qt gives a label's mark an effect only when it
  // has a buddy. The label without one must keep its text, and its bare ampersand, unchanged.
  name->setBuddy(new QLineEdit(&form));
  auto* plain = new QLabel("Plain & simple", &form);
  auto* group = new QGroupBox("Group", &form);
  // Same caption as the box around it, to show that nesting opens no new set.
  auto* radio = new QRadioButton("Group", group);
  auto* cyrillic = new QCheckBox(QString::fromUtf8("Жx"), &form);

  AssignFormAccelerators(&form, kState);
  EXPECT_EQ(ok->text(), "&OK");
  EXPECT_EQ(cancel->text(), "&Cancel");
  // O is gone to OK, which leaves p, t, i, n and s; i has the lowest byte.
  EXPECT_EQ(options->text(), "Opt&ions");
  EXPECT_EQ(name->text(), "&Name");
  EXPECT_EQ(plain->text(), "Plain & simple");
  EXPECT_EQ(group->title(), "&Group");
  // G is taken by the box and o by OK, so p wins over r and u.
  EXPECT_EQ(radio->text(), "Grou&p");
  EXPECT_EQ(cyrillic->text(), QString::fromUtf8("Ж&x"));  // a character outside Windows-1252 keeps its place
}

TEST(AcceleratorsOnWidgets, MainWindowWithMenuBarAndPopupMenu) {
  QMainWindow window;
  QMenu* file = window.menuBar()->addMenu("File");
  QAction* open = file->addAction("Open");
  file->addSeparator();
  QAction* other = file->addAction("Other");
  QAction* edit = window.menuBar()->addMenu("Edit")->menuAction();
  // This menu hangs on no menu bar entry; its only tie to the window is its parent.
  auto* popup = new QMenu(&window);
  QAction* cut = popup->addAction("Cut & Paste");
  auto* central = new QWidget(&window);
  window.setCentralWidget(central);
  auto* go = new QPushButton("Go", central);
  go->setDefault(true);
  auto* extra = new QCheckBox("Extra", central);

  AssignFormAndMenuAccelerators(&window, kState);
  EXPECT_EQ(file->title(), "&File");
  EXPECT_EQ(edit->text(), "&Edit");
  // In an action's text a single ampersand marks the next character, so the literal one has to
  // come out doubled.
  EXPECT_EQ(cut->text(), "&Cut && Paste");  // the pop-up's items share the menu bar's set
  EXPECT_EQ(open->text(), "&Open");         // a submenu has a set of its own
  // Open holds O, and of t, h, e and r the lowest is e. It is free here although Edit has E in the
  // menu bar.
  EXPECT_EQ(other->text(), "Oth&er");
  EXPECT_EQ(go->text(), "&Go");
  EXPECT_EQ(extra->text(), "Extr&a");  // E went to the menu bar's Edit
}

TEST(LayoutHelpersOnWidgets, EnableControlTreeReachesEveryChild) {
  QWidget form;
  auto* group = new QGroupBox("G", &form);
  auto* edit = new QLineEdit(group);
  auto* panel = new QWidget(group);
  auto* check = new QCheckBox("C", panel);
  EnableControlTree(group, false);
  EXPECT_FALSE(group->isEnabled());
  // isEnabled() would be false for any child of a disabled group. isEnabledTo() leaves the named
  // ancestor out, so these two checks fail unless the child itself was disabled.
  EXPECT_FALSE(edit->isEnabledTo(group));
  EXPECT_FALSE(check->isEnabledTo(panel));
  EnableControlTree(group, true);
  EXPECT_TRUE(check->isEnabled());
  EXPECT_TRUE(edit->isEnabled());
}

TEST(LayoutHelpersOnWidgets, ArrangeCenterAndBevel) {
  QWidget form;
  form.resize(400, 300);
  std::vector<QWidget*> buttons;
  for (int i = 0; i < 3; ++i) {
    buttons.push_back(new QPushButton("B", &form));
    buttons.back()->setGeometry(5 * i, 200 + i, 75 + i, 25);
  }
  // The widths 75, 76 and 77 all become the first button's 75. The row is then 225 wide without
  // gaps and starts at (400 - 225) / 2 = 87; its top is 300 - 25 - 15 = 260.
  ArrangeButtonRow(buttons);
  EXPECT_EQ(buttons[0]->geometry(), QRect(87, 260, 75, 25));
  EXPECT_EQ(buttons[2]->geometry(), QRect(237, 260, 75, 25));

  auto* label = new QLabel("Margins", &form);
  label->setGeometry(10, 20, 50, 13);
  auto* bevel = new QFrame(&form);
  bevel->setGeometry(0, 0, 10, 2);
  PlaceBevelBesideLabel(label, bevel);
  // Left is 10 + 50 + 5 = 65, and the width reaches to 10 short of the form's edge: 390 - 65 =
  // 325. Top is 20 + (13 - 2) / 2 = 25.
  EXPECT_EQ(bevel->geometry(), QRect(65, 25, 325, 2));
  auto* edit = new QLineEdit(&form);
  edit->setGeometry(100, 40, 80, 25);
  label->resize(50, 21);
  CenterVertically(label, edit);
  // 40 + (25 - 21) / 2 = 42; x stays as it was.
  EXPECT_EQ(label->pos(), QPoint(10, 42));
}

TEST(LanguageMenusOnWidgets, LevelsCheckMarksAndClicks) {
  LanguageMenuPlan plan;
  plan.MoreCaption = "More";
  for (int i = 0; i < 17; ++i)
    plan.Interface.Levels.back().push_back({"Language " + std::to_string(i), "l" + std::to_string(i) + ".txt", i == 2});
  // The 17th language moves to a second level. It must be copied before the pop below removes it.
  plan.Interface.Levels.push_back({plan.Interface.Levels[0].back()});
  plan.Interface.Levels[0].pop_back();
  plan.Documentation.Levels[0].push_back({"Deutsch", "doc_de", true});

  QMenu interfaceMenu;
  QMenu docMenu;
  std::vector<std::string> clicked;
  const auto build = [&] {
    BuildLanguageMenus(
        &interfaceMenu, &docMenu, plan, [&clicked](const std::string& v) { clicked.push_back(v); },
        [&clicked](const std::string& v) { clicked.push_back("doc:" + v); });
  };
  build();
  build();  // building again replaces the items
  // No event loop runs here, so anything released with deleteLater() would still be alive and
  // could be counted by findChildren below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  const QList<QAction*> items = interfaceMenu.actions();
  // 16 languages, the separator and the "More" entry.
  ASSERT_EQ(items.size(), 18);
  EXPECT_TRUE(items[16]->isSeparator());
  ASSERT_TRUE(items[17]->menu());
  EXPECT_EQ(items[17]->text(), "More");
  ASSERT_EQ(items[17]->menu()->actions().size(), 1);
  EXPECT_EQ(items[17]->menu()->actions()[0]->text(), "Language 16");
  EXPECT_TRUE(items[2]->isChecked());
  EXPECT_FALSE(items[3]->isChecked());
  // The search is recursive, so a submenu left over from the first build would make this 2.
  EXPECT_EQ(interfaceMenu.findChildren<QMenu*>().size(), 1);
  ASSERT_EQ(docMenu.actions().size(), 1);
  EXPECT_TRUE(docMenu.actions()[0]->isChecked());

  items[5]->trigger();
  docMenu.actions()[0]->trigger();
  // Comparing the whole list also shows that each click reports once, although the menus were
  // built twice, and that the handler gets the item's value, not its caption.
  EXPECT_EQ(clicked, (std::vector<std::string>{"l5.txt", "doc:doc_de"}));
}

}  // namespace
}  // namespace nalo
