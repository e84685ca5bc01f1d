#include "gui/main/TrainingCommands.h"

#include "core/ProgramState.h"
#include "core/data/EntrySource.h"
#include "gui/main/MainDialogs.h"
#include "gui/main/MainWindow.h"

namespace nalo {

void TrainingCommands::StartTest() {
  RunTestFrom(false);
}

void TrainingCommands::StartTableTest() {
  RunTestFrom(true);
}

void TrainingCommands::StartShow() {
  RunShowFrom(false);
}

void TrainingCommands::StartTableShow() {
  RunShowFrom(true);
}

void TrainingCommands::RunFromClosedView(bool fromView,
                                         const std::function<void(EntrySource& source, const ViewSource& view)>& run) {
  const ViewSource view = view_.SourceOfView(fromView);
  // An empty view keeps the references of an earlier command.
  view_.SaveRefs();
  const ViewOutcome closed = view_.CloseView();
  window_.ShowOutcome(closed);
  window_.ViewChanged(true);
  if (!closed.Ok) return;
  EntrySource source(state_.Sources());
  if (fromView)
    source.SetKind(source_kind::kCurrentEntries);
  else
    source.SetAllFiles();
  source.CountEntries();
  run(source, view);
  window_.UpdateListCommands();
  window_.RebuildPopupMenu();
  window_.ShowOutcome(view_.RestoreView());
  window_.ViewChanged(true);
}

void TrainingCommands::RunTestFrom(bool fromView) {
  if (!state_.Languages.HasPair()) return;
  RunFromClosedView(fromView, [this](EntrySource& source, const ViewSource& view) {
    if (!dialogs_.TestSettings(source, view)) return;
    state_.Workspace.TestProfile.EntrySource.OpenSource();
    dialogs_.RunTest();
  });
}

void TrainingCommands::RunShowFrom(bool fromView) {
  if (!state_.Languages.HasPair()) return;
  RunFromClosedView(fromView, [this](EntrySource& source, const ViewSource& view) {
    if (!dialogs_.ShowSettings(source, view)) return;
    state_.Workspace.ShowProfile.EntrySource.OpenSource();
    dialogs_.RunShow();
  });
}

}  // namespace nalo
