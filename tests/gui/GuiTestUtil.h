// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers of the GUI tests: a message service that answers from a script, and a way to act on a modal dialog
// once it is open.

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"

namespace nalo::test {

// Records every message and answers questions and input dialogs from queues; an empty queue answers No and
// Cancel.
class ScriptedMessages : public MessageService {
 public:
  void ShowError(const QString& text) override { Errors.push_back(text); }
  void ShowInformation(const QString& text) override { Informations.push_back(text); }
  void ShowInformationIcon(const QString& text, bool) override { Informations.push_back(text); }
  int AskUser(const QString& text, MsgKind, const std::vector<MsgButton>&, int) override {
    Questions.push_back(text);
    if (Answers.empty()) return kResultNo;
    const int answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
  // Each scripted input is offered to the check in turn, as a user typing again would.
  bool InputText(const QString& caption, const QString&, QString& value, const InputCheck& check) override {
    InputCaptions.push_back(caption);
    InputProposals.push_back(value);
    while (!Inputs.empty()) {
      const std::optional<QString> typed = Inputs.front();
      Inputs.pop_front();
      if (!typed) return false;
      if (!check || check(*typed)) {
        value = *typed;
        return true;
      }
    }
    return false;
  }
  void ShellOpen(const QUrl& url) override { Opened.push_back(url); }

  std::vector<QString> Errors;
  std::vector<QString> Informations;
  std::vector<QString> Questions;
  std::vector<QString> InputCaptions;
  // The value that each input offered before the user typed.
  std::vector<QString> InputProposals;
  std::vector<QUrl> Opened;
  std::deque<int> Answers;
  std::deque<std::optional<QString>> Inputs;  // none: Cancel
};

// Answers file dialogs from a queue (none: Cancel; an empty queue cancels) and records where each one started.
class ScriptedFiles : public FileChooser {
 public:
  std::optional<std::filesystem::path> OpenFileName(QWidget*, const QString&, const QString& filter,
                                                    const std::filesystem::path& start) override {
    return Next(filter, start);
  }
  std::optional<std::filesystem::path> SaveFileName(QWidget*, const QString&, const QString& filter,
                                                    const std::filesystem::path& start, const QString&) override {
    return Next(filter, start);
  }
  std::optional<SaveChoice> SaveFileAndFilter(QWidget* parent, const QString& title, const QString& filter,
                                              const std::filesystem::path& start,
                                              const QString& defaultSuffix) override {
    const std::optional<std::filesystem::path> path = SaveFileName(parent, title, filter, start, defaultSuffix);
    if (!path) return std::nullopt;
    return SaveChoice{*path, SelectedFilter};
  }

  std::deque<std::optional<std::filesystem::path>> Answers;
  // The filter that a save dialog answers with.
  int SelectedFilter = 0;
  std::vector<std::filesystem::path> Starts;
  std::vector<QString> Filters;

 private:
  std::optional<std::filesystem::path> Next(const QString& filter, const std::filesystem::path& start) {
    Filters.push_back(filter);
    Starts.push_back(start);
    if (Answers.empty()) return std::nullopt;
    std::optional<std::filesystem::path> answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};

// Calls action with the modal dialog as soon as one is open (checked every 10 ms for up to 5 seconds).
inline void WhenModal(std::function<void(QWidget*)> action, int attempts = 500) {
  QTimer::singleShot(attempts == 500 ? 0 : 10, [action = std::move(action), attempts]() mutable {
    if (QWidget* dialog = QApplication::activeModalWidget())
      action(dialog);
    else if (attempts > 0)
      WhenModal(std::move(action), attempts - 1);
  });
}

// Opens the context menu of widget by a right click at pos, answers the names of its items and triggers the
// one named trigger (none for an empty name) after closing the menu.
inline QStringList UseContextMenu(QWidget* widget, QPoint pos, const QString& trigger = {}) {
  QStringList names;
  QTimer::singleShot(0, [&names, trigger] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* chosen = nullptr;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      names << item->objectName();
      if (!trigger.isEmpty() && item->objectName() == trigger && item->isEnabled()) chosen = item;
    }
    menu->close();
    if (chosen) chosen->trigger();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
  QApplication::sendEvent(widget, &event);
  return names;
}

}  // namespace nalo::test
