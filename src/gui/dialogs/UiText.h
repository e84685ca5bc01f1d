// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Interface texts on the Qt side: texts as Qt strings, help pages and the two language submenus.

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "core/interface/HelpPages.h"
#include "core/interface/InterfaceTexts.h"

class QMenu;

namespace nalo {

class MessageService;

// The interface text of id, decoded as it is held (FromAnsi).
QString UiText(const InterfaceTexts& texts, TextId id);

// The typed text held as a name is: in Windows-1252 where it fits, else UTF-8. Text that is no UTF-8 is refused
// with RefusedCharacter, and answers none.
std::optional<std::string> TypedAnsiText(const QString& typed, const InterfaceTexts& texts, MessageService& messages);

// Opens a page of the current documentation language through the desktop. Reports ErrorNoDocumentationLanguage
// when no documentation language is chosen and ErrorHelpPageMissing with the page's path when the page doesn't
// exist; answers whether the page was handed to the desktop (messages says so when the desktop can't open it). Only
// the pages of kHelpPageNames can be named.
bool ShowHelpPage(const InterfaceTexts& texts, MessageService& messages, HelpPage page);

// Empties both submenus and fills them from the plan: every level of 16 items ends with a separator and an
// item that holds the next level. A click calls onInterface with the item's file name, or onDocumentation
// with its documentation folder.
void BuildLanguageMenus(QMenu* interfaceMenu, QMenu* docMenu, const LanguageMenuPlan& plan,
                        const std::function<void(const std::string&)>& onInterface,
                        const std::function<void(const std::string&)>& onDocumentation);

}  // namespace nalo
