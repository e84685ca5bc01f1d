// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/UiText.h"

#include <QMenu>
#include <QUrl>

#include "core/text/FileNames.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"

namespace nalo {

// Stands between the engine's held bytes and the widgets: a held text is decoded by FromAnsi on
// its way out, and typed text is converted by NameFromUtf8 on its way in. Failures are reported
// through the caller's MessageService, with texts from UiText. The language menus are emptied and
// rebuilt as a whole from a plan, and a click passes on the item's stored value, not its caption.
QString UiText(const InterfaceTexts& texts, TextId id) {
  return FromAnsi(texts.Text(id));
}

std::optional<std::string> TypedAnsiText(const QString& typed, const InterfaceTexts& texts, MessageService& messages) {
  std::optional<std::string> held = NameFromUtf8(typed.toStdString());
  // The message ends in U+FFFD because NameFromUtf8 tells that the text failed, not at which
  // character.
  if (!held) messages.ShowError(UiText(texts, TextId::RefusedCharacter) + QStringLiteral(" ") + QChar(0xFFFD));
  return held;
}

bool ShowHelpPage(const InterfaceTexts& texts, MessageService& messages, HelpPage page) {
  const HelpPageLookup lookup = texts.FindHelpPage(page.Name());
  switch (lookup.Status) {
    case HelpPageStatus::NoDocumentation:
      messages.ShowError(UiText(texts, TextId::ErrorNoDocumentationLanguage));
      return false;
    case HelpPageStatus::Missing:
      messages.ShowError(TextWithPath(UiText(texts, TextId::ErrorHelpPageMissing), lookup.Path));
      return false;
    case HelpPageStatus::Found: break;
  }
  messages.ShellOpen(QUrl::fromLocalFile(QString::fromStdString(lookup.Path.string())));
  return true;
}

namespace {

// Removes every item; the items are freed later, since a click on one of them may be what rebuilds the menu.
void ClearMenu(QMenu* menu) {
  // actions() answers a copy of the list, so removing items doesn't disturb the loop.
  for (QAction* action : menu->actions()) {
    menu->removeAction(action);
    if (QMenu* submenu = action->menu()) {
      ClearMenu(submenu);
      // A submenu with another parent is emptied but kept. A submenu's own action has the submenu
      // as its parent, so the test below passes it by.
      if (submenu->parent() == menu) submenu->deleteLater();
    }
    if (action->parent() == menu) action->deleteLater();
  }
}

void FillMenu(QMenu* menu, const LanguageMenu& plan, const QString& moreCaption,
              const std::function<void(const std::string&)>& onClick) {
  QMenu* level = menu;
  for (std::size_t k = 0; k < plan.Levels.size(); ++k) {
    if (k > 0) {
      level->addSeparator();
      // The parent is the level that holds it, which is what ClearMenu checks before it frees a
      // submenu.
      auto* more = new QMenu(moreCaption, level);
      level->addMenu(more);
      level = more;
    }
    for (const LanguageMenuItem& item : plan.Levels[k]) {
      QAction* action = level->addAction(FromAnsi(item.Caption));
      action->setCheckable(true);
      action->setChecked(item.Checked);
      action->setData(QByteArray::fromStdString(item.Value));
      // Copied into the connection, since the click can come after the plan is gone.
      const std::string value = item.Value;
      QObject::connect(action, &QAction::triggered, action, [onClick, value] { onClick(value); });
    }
  }
}

}  // namespace

void BuildLanguageMenus(QMenu* interfaceMenu, QMenu* docMenu, const LanguageMenuPlan& plan,
                        const std::function<void(const std::string&)>& onInterface,
                        const std::function<void(const std::string&)>& onDocumentation) {
  ClearMenu(interfaceMenu);
  ClearMenu(docMenu);
  const QString more = FromAnsi(plan.MoreCaption);
  FillMenu(interfaceMenu, plan.Interface, more, onInterface);
  FillMenu(docMenu, plan.Documentation, more, onDocumentation);
}

}  // namespace nalo
