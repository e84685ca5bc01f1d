// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/WidgetAccelerators.h"

#include <algorithm>

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "core/text/CodePage.h"
#include "gui/dialogs/DialogBase.h"

namespace nalo {

// Gives forms and menus their accelerator keys in three steps: CaptionTree copies the captions
// into CaptionNodes, AcceleratorState chooses a position in them, and WriteBack sets the marked
// captions on the widgets and actions. Positions stay valid across the steps because a node's
// caption has one byte for each UTF-16 unit of the original. A node refers to its widget by an
// index into its CaptionTree, so the same tree must build it and write it back. The remaining
// functions enable whole control trees and place widgets by handing their boxes to the engine's
// geometry rules.
QString MarkAccelerator(const QString& caption, int pos) {
  QString out;
  out.reserve(caption.size() + 4);
  for (qsizetype i = 0; i < caption.size(); ++i) {
    // pos counts characters of the caption before doubling: "Save & Exit" with 7 becomes "Save &&
    // &Exit". With -1 no character is marked, but each "&" is still doubled.
    if (i == pos) out += QLatin1Char('&');
    out += caption[i];
    if (caption[i] == QLatin1Char('&')) out += QLatin1Char('&');
  }
  return out;
}

namespace {

// One byte per UTF-16 unit, so that positions agree; a unit that Windows-1252 can't hold becomes NUL, which is
// never an accelerator.
std::string CaptionBytes(const QString& caption) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(caption.size()));
  for (const QChar ch : caption) {
    // Both halves of a surrogate pair become NUL, so an "A" after one emoji of two units is at
    // position 2 here and in the QString.
    const auto byte = ch.isSurrogate() ? std::nullopt : UnicodeToByte(ch.unicode());
    bytes.push_back(static_cast<char>(byte.value_or(0)));
  }
  return bytes;
}

bool IsChildControl(QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  // Menus and menu bars enter the tree through their actions instead, and a dialog whose parent is
  // the form is a window of its own.
  return widget && !widget->isWindow() && !qobject_cast<QMenu*>(widget) && !qobject_cast<QMenuBar*>(widget);
}

// Builds the caption tree of a form or menu, remembering where each caption came from, and writes the
// assigned captions back.
class CaptionTree {
 public:
  CaptionNode Form(QWidget* container) {
    CaptionNode node;
    // children() is in order of creation until a widget is raised or lowered, and the nodes keep
    // that order.
    for (QObject* child : container->children())
      if (IsChildControl(child)) node.Children.push_back(Control(static_cast<QWidget*>(child)));
    return node;
  }

  CaptionNode Menu(const QList<QAction*>& actions) {
    CaptionNode node;
    node.Kind = ControlKind::MenuItem;
    for (QAction* action : actions) {
      if (action->isSeparator()) continue;
      // An action without a submenu recurses into an empty list, which ends the descent and still
      // gives the node its Kind.
      CaptionNode item = Menu(action->menu() ? action->menu()->actions() : QList<QAction*>());
      item.Caption = CaptionBytes(action->text());
      item.Ref = Remember(action, action->text());
      node.Children.push_back(std::move(item));
    }
    return node;
  }

  void WriteBack(const CaptionNode& node) {
    // A node that got nothing keeps its text, but its children are still visited below.
    if (node.Assigned && node.Ref >= 0) {
      const Target& target = targets_[static_cast<std::size_t>(node.Ref)];
      const QString caption = MarkAccelerator(target.Original, node.AcceleratorPos);
      // Null if the object was deleted since the tree was built; then every cast fails and nothing
      // is written.
      QObject* object = target.Object.data();
      if (auto* action = qobject_cast<QAction*>(object))
        action->setText(caption);
      else if (auto* button = qobject_cast<QAbstractButton*>(object))
        button->setText(caption);
      else if (auto* label = qobject_cast<QLabel*>(object))
        label->setText(caption);
      else if (auto* group = qobject_cast<QGroupBox*>(object))
        group->setTitle(caption);
    }
    for (const CaptionNode& child : node.Children) WriteBack(child);
  }

 private:
  struct Target {
    QPointer<QObject> Object;
    QString Original;
  };

  // The index serves as the node's Ref. Targets are only ever appended, so earlier Refs stay valid
  // while more forms or menus are added to the same tree.
  int Remember(QObject* object, const QString& caption) {
    targets_.push_back({object, caption});
    return static_cast<int>(targets_.size()) - 1;
  }

  CaptionNode Control(QWidget* widget) {
    // The widget's own children come first, whatever its kind, so controls inside a group box or a
    // plain panel are reached too.
    CaptionNode node = Form(widget);
    QString caption;
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      node.Kind = ControlKind::Button;
      node.Default = button->isDefault();
      node.Cancel = IsCancelButton(button);
      caption = button->text();
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      node.Kind = ControlKind::CheckBox;
      caption = check->text();
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
      node.Kind = ControlKind::RadioButton;
      caption = radio->text();
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      node.Kind = ControlKind::GroupBox;
      caption = group->title();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      node.Kind = ControlKind::Label;
      // A label's accelerator moves the focus to its buddy; without one there is nothing to go to.
      node.HasFocusControl = label->buddy() != nullptr;
      caption = label->text();
    } else {
      // Other widgets stay in the tree without a caption, just to carry their children.
      return node;
    }
    node.Caption = CaptionBytes(caption);
    node.Ref = Remember(widget, caption);
    return node;
  }

  std::vector<Target> targets_;
};

// Menus that Qt keeps for itself behind its own buttons (objects named "qt_..."): the menu bar's extension
// button holds the items that don't fit on the bar, the very actions of the bar's menus.
std::vector<const QMenu*> QtOwnMenus(const QWidget* form) {
  std::vector<const QMenu*> menus;
  for (const QToolButton* button : form->findChildren<QToolButton*>())
    if (button->menu() && button->objectName().startsWith(QLatin1String("qt_"))) menus.push_back(button->menu());
  return menus;
}

// The pop-up menus of a form: QMenu objects below it that hang under no other menu and aren't Qt's own.
std::vector<QMenu*> PopupMenus(QWidget* form) {
  const std::vector<const QMenu*> qtOwn = QtOwnMenus(form);
  std::vector<QMenu*> menus;
  for (QMenu* menu : form->findChildren<QMenu*>()) {
    // Its actions are in the menu bar's tree already; taken twice, they would get two captions and
    // the later one would stay.
    if (std::find(qtOwn.begin(), qtOwn.end(), menu) != qtOwn.end()) continue;
    bool submenu = false;
    // A submenu's action has been added to the menu or bar that opens it. A menu attached to
    // neither, such as one of a tool button, counts as a pop-up.
    for (QObject* owner : menu->menuAction()->associatedObjects())
      if (qobject_cast<QMenu*>(owner) || qobject_cast<QMenuBar*>(owner)) submenu = true;
    if (!submenu) menus.push_back(menu);
  }
  return menus;
}

void AssignMenuActions(const QList<QAction*>& actions, CharSet& used, const AcceleratorState& state) {
  CaptionTree tree;
  CaptionNode root = tree.Menu(actions);
  state.AssignMenuAccelerators(root, used);
  tree.WriteBack(root);
}

}  // namespace

void AssignFormAccelerators(QWidget* form, const AcceleratorState& state) {
  CaptionTree tree;
  CaptionNode root = tree.Form(form);
  state.AssignFormAccelerators(root);
  tree.WriteBack(root);
}

void AssignFormAndMenuAccelerators(QWidget* form, const AcceleratorState& state) {
  CaptionTree tree;
  CaptionNode root = tree.Form(form);
  std::vector<CaptionNode> menus;
  std::vector<QMenuBar*> bars;
  // The window's own bar goes first. menuWidget() is asked because menuBar() would create a bar
  // where there is none.
  if (auto* window = qobject_cast<QMainWindow*>(form))
    if (auto* bar = qobject_cast<QMenuBar*>(window->menuWidget())) bars.push_back(bar);
  // The search finds the window's bar again, hence the check for duplicates.
  for (QMenuBar* bar : form->findChildren<QMenuBar*>())
    if (std::find(bars.begin(), bars.end(), bar) == bars.end()) bars.push_back(bar);
  for (QMenuBar* bar : bars) menus.push_back(tree.Menu(bar->actions()));
  for (QMenu* menu : PopupMenus(form)) menus.push_back(tree.Menu(menu->actions()));
  // The form and all its menus are handed over in one call, and captions are written only after
  // it, so every node is still built from the unchanged texts.
  state.AssignFormAndMenuAccelerators(root, menus);
  tree.WriteBack(root);
  for (const CaptionNode& menu : menus) tree.WriteBack(menu);
}

void AssignMenuAccelerators(QMenu* menu, CharSet& used, const AcceleratorState& state) {
  AssignMenuActions(menu->actions(), used, state);
}

void AssignMenuAccelerators(QMenuBar* menuBar, CharSet& used, const AcceleratorState& state) {
  AssignMenuActions(menuBar->actions(), used, state);
}

void EnableControlTree(QWidget* control, bool enabled) {
  for (QObject* object : control->children()) {
    if (!IsChildControl(object)) continue;
    auto* child = static_cast<QWidget*>(object);
    bool container = false;
    // Only child controls make a container; a layout or an action among the children doesn't.
    for (QObject* grandChild : child->children()) container = container || IsChildControl(grandChild);
    if (container)
      EnableControlTree(child, enabled);
    else
      child->setEnabled(enabled);
  }
  // Children were set one by one, and Qt doesn't enable an explicitly disabled child along with
  // its parent. A tree disabled here must therefore be enabled here too, which also enables
  // children that were disabled for reasons of their own.
  control->setEnabled(enabled);
}

namespace {
// The position is relative to the parent, so two boxes can be compared only when their widgets
// share one.
Box BoxOf(const QWidget* widget) {
  return Box{widget->x(), widget->y(), widget->width(), widget->height()};
}
void Apply(QWidget* widget, const Box& box) {
  widget->setGeometry(box.Left, box.Top, box.Width, box.Height);
}
}  // namespace

void PlaceBevelBesideLabel(QLabel* label, QFrame* bevel) {
  // Stays empty for a bevel without a parent, so the geometry rule can tell that case from a width
  // of 0.
  std::optional<int> parentWidth;
  if (const QWidget* parent = bevel->parentWidget()) parentWidth = parent->width();
  Apply(bevel, nalo::PlaceBevelBesideLabel(BoxOf(label), BoxOf(bevel), parentWidth));
}

void CenterVertically(QWidget* control, const QWidget* reference) {
  control->move(control->x(), nalo::CenterVertically(control->height(), BoxOf(reference)));
}

void ArrangeButtonRow(const std::vector<QWidget*>& buttons) {
  if (buttons.empty() || !buttons.front()->parentWidget()) return;
  // The first button's parent gives the area for the whole row, so all the buttons should belong
  // to it.
  const QWidget* parent = buttons.front()->parentWidget();
  std::vector<Box> boxes;
  for (const QWidget* button : buttons) boxes.push_back(BoxOf(button));
  boxes = nalo::ArrangeButtonRow(std::move(boxes), parent->width(), parent->height());
  // Relies on the rule answering one box for each button, in the order given.
  for (std::size_t i = 0; i < buttons.size(); ++i) Apply(buttons[i], boxes[i]);
}

}  // namespace nalo
