// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/TrainingCommands.h"

#include "core/ProgramState.h"
#include "core/data/EntrySource.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"
#include "gui/main/MainDialogs.h"
#include "gui/main/MainWindow.h"
#include "gui/review/ReviewLogMessage.h"

namespace nalo {

// Runs tests, shows and the review of due entries while the entry view is closed. The starters
// choose a source kind and pass a callback to RunFromClosedView, which saves and closes the view,
// counts a temporary entry source, calls back and then restores the view. The sources that tests
// and shows run on belong to the profiles in state_.Workspace, and they are opened right before
// the run. Without a language pair nothing starts.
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

void TrainingCommands::StartReview() {
  if (!state_.Languages.HasPair()) return;
  RunFromClosedView(source_kind::kDueForReview, [this](EntrySource& due, const ViewSource&) {
    if (due.TotalEntries() == 0) {
      // A count of zero may also come from a review log that couldn't be read, so a problem with
      // the log is shown instead of the message that nothing is due.
      if (const std::optional<LogProblem>& problem = state_.Reviews.Log(ReviewLog::Access::Read).Problem())
        messages_.ShowError(ReviewLogMessage(state_.Interface, TextId::ErrorReviewUnread, problem));
      else
        messages_.ShowInformation(UiText(state_.Interface, TextId::InfoNothingDue));
      return;
    }
    EntrySource& source = state_.Workspace.TestProfile.EntrySource;
    // Both values must be copied before Assign overwrites the profile's source with the due
    // entries.
    const std::uint8_t chosenKind = source.Kind;
    const std::string chosenText = source.SourceText;
    source.Assign(due);
    source.OpenSource();
    dialogs_.RunTest();
    // A test closed from its summary stored the review's source with the settings; the user's own choice
    // comes back (an aborted test read the settings again, which left it there).
    if (source.Kind != source_kind::kDueForReview || chosenKind == source_kind::kDueForReview) return;
    // Reached only if the profile still holds the review's kind and the user had chosen another.
    // The counts belong to the review, so they are dropped, and saving comes last so that the
    // restored choice is what gets stored.
    source.SetKind(chosenKind);
    source.SourceText = chosenText;
    source.CloseSource();
    source.FileCounts.reset();
    static_cast<void>(state_.Workspace.SaveWorkspace());
  });
}

void TrainingCommands::ShowStatistics() {
  if (state_.Languages.HasPair()) dialogs_.ShowStatistics();
}

void TrainingCommands::RunFromClosedView(std::uint8_t kind,
                                         const std::function<void(EntrySource& source, const ViewSource& view)>& run) {
  const bool fromView = kind == source_kind::kCurrentEntries;
  // Taken before CloseView, while the view can still tell what it shows; run receives it
  // afterwards.
  const ViewSource view = view_.SourceOfView(fromView);
  // An empty view keeps the references of an earlier command.
  view_.SaveRefs();
  const ViewOutcome closed = view_.CloseView();
  window_.ShowOutcome(closed);
  window_.ViewChanged(true);
  // If the view can't be closed, neither run nor RestoreView is called.
  if (!closed.Ok) return;
  // This source lives only for this call, so run must copy what it needs for longer, as
  // StartReview does with Assign.
  EntrySource source(state_.Sources());
  if (kind == source_kind::kAllFiles)
    source.SetAllFiles();
  else
    source.SetKind(kind);
  // Counting comes before run because StartReview decides by TotalEntries.
  source.CountEntries();
  run(source, view);
  // The run may have changed the lists and what is due, so these are refreshed even if run
  // returned early.
  window_.ShowDueCount();
  window_.UpdateListCommands();
  window_.RebuildPopupMenu();
  window_.ShowOutcome(view_.RestoreView());
  window_.ViewChanged(true);
}

void TrainingCommands::RunTestFrom(bool fromView) {
  if (!state_.Languages.HasPair()) return;
  RunFromClosedView(fromView ? source_kind::kCurrentEntries : source_kind::kAllFiles,
                    [this](EntrySource& source, const ViewSource& view) {
                      // A cancel leaves only this callback; RunFromClosedView still brings the
                      // view back.
                      if (!dialogs_.TestSettings(source, view)) return;
                      state_.Workspace.TestProfile.EntrySource.OpenSource();
                      dialogs_.RunTest();
                    });
}

void TrainingCommands::RunShowFrom(bool fromView) {
  if (!state_.Languages.HasPair()) return;
  RunFromClosedView(fromView ? source_kind::kCurrentEntries : source_kind::kAllFiles,
                    [this](EntrySource& source, const ViewSource& view) {
                      // As with the test, the local source only feeds the settings dialog; the
                      // show runs on the source of ShowProfile, opened after the dialog is
                      // accepted.
                      if (!dialogs_.ShowSettings(source, view)) return;
                      state_.Workspace.ShowProfile.EntrySource.OpenSource();
                      dialogs_.RunShow();
                    });
}

}  // namespace nalo
