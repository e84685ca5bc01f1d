#pragma once
// The tests and shows of the Languages and Table menus: the pair's settings first, on all tables or on the
// entries of the view, then the test or show itself.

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

 private:
  // What a test and a show do around their own dialogs: the view's entries are kept as references, the view
  // closes, run gets an entry source for its settings dialog (all tables, or the current entries for the Table
  // menu) with what the view was, and afterwards the list commands follow their lists and the view comes back.
  void RunFromClosedView(bool fromView, const std::function<void(EntrySource& source, const ViewSource& view)>& run);
  void RunTestFrom(bool fromView);
  void RunShowFrom(bool fromView);
};

}  // namespace nalo
