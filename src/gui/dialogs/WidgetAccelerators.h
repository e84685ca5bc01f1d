// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Accelerator keys and layout helpers applied to real forms and menus. The rules live in the engine
// (core/interface/Accelerators.h); this side builds the caption tree of a widget or menu and writes the captions
// back.

#include <QString>
#include <vector>

#include "core/interface/Accelerators.h"
#include "core/interface/DialogGeometry.h"
#include "gui/dialogs/TextConversion.h"

class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QWidget;

namespace nalo {

// A caption with every "&" doubled and, when pos >= 0, an "&" before the character at pos.
QString MarkAccelerator(const QString& caption, int pos);

// A form without menus: buttons, check boxes, radio buttons, group boxes and labels with a buddy.
void AssignFormAccelerators(QWidget* form, const AcceleratorState& state);
// A form with its menu bar and its pop-up menus (QMenu children that aren't submenus), in creation order.
void AssignFormAndMenuAccelerators(QWidget* form, const AcceleratorState& state);
// The items of a menu with used, every submenu with a set of its own.
void AssignMenuAccelerators(QMenu* menu, CharSet& used, const AcceleratorState& state);
void AssignMenuAccelerators(QMenuBar* menuBar, CharSet& used, const AcceleratorState& state);

// Every child that holds children is treated the same way, every other child is enabled or disabled, and
// finally control itself.
void EnableControlTree(QWidget* control, bool enabled);
void PlaceBevelBesideLabel(QLabel* label, QFrame* bevel);
void CenterVertically(QWidget* control, const QWidget* reference);
// Nothing happens for no buttons or when the first has no parent.
void ArrangeButtonRow(const std::vector<QWidget*>& buttons);

}  // namespace nalo
