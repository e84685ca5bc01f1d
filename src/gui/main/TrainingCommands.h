// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tests and shows of the Languages and Table menus: the pair's settings first, on all tables or on the
// entries of the view, then the test or show itself; and the review of the entries due today, which starts at
// once with the test settings.

#include <cstdint>
#include <functional>

#include "gui/main/CommandGroup.h"

namespace nalo {

class EntrySource;
struct ViewSource;

class TrainingCommands : public CommandGroup {
 public:
  using CommandGroup::CommandGroup;

  void StartTest();
  void StartTableTest();
  void StartShow();
  void StartTableShow();
  void StartReview();
  void ShowStatistics();

 private:
  // What a test and a show do around their own dialogs: the view's entries are kept as references, the view
  // closes, run gets a counted entry source of kind (all tables, the current entries for the Table menu, the
  // entries due for review) with what the view was, and afterwards the list commands follow their lists, the
  // view comes back and the status line counts what is due.
  void RunFromClosedView(std::uint8_t kind,
                         const std::function<void(EntrySource& source, const ViewSource& view)>& run);
  void RunTestFrom(bool fromView);
  void RunShowFrom(bool fromView);
};

}  // namespace nalo
