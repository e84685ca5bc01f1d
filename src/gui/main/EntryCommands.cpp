// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/EntryCommands.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "core/ProgramState.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/dialogs/WaitCursor.h"
#include "gui/main/EntryListWidget.h"
#include "gui/main/MainDialogs.h"
#include "gui/main/MainWindow.h"

namespace nalo {
namespace fs = std::filesystem;

// Carries out the commands on the selected entry, the clipboard, item files and searches, and
// brings the window up to date afterwards. Most commands fetch the selected entry or leave, ask
// the user where needed, let editing_ or transfer_ do the work and then show the outcome and
// refresh the window. editing_ is built on transfer_, which therefore has to be declared first. A
// search fills the view through the SearchTarget methods: AddHit only appends entries, so ShowHits
// has to follow to rebuild the rows.
EntryCommands::EntryCommands(MainWindow& window)
    : CommandGroup(window),
      transfer_(view_, state_.Languages, state_.Random),
      editing_(view_, transfer_, state_.Languages),
      itemFolder_(QDir::homePath().toStdString()) {}

void EntryCommands::AddEntry() {
  if (!view_.CanCreateEntries()) {
    messages_.ShowInformation(UiText(state_.Interface, TextId::InfoNoTable));
    return;
  }
  // The editor runs as a callback inside Add, which hands it the entry to fill in. When Add
  // returns false, the list, the count and the commands stay as they are.
  if (!editing_.Add([this](Entry& entry) { return dialogs_.RunEntryEditor(entry); })) return;
  window_.List->RowsChanged();
  window_.UpdateScrollBar(true);
  window_.ShowEntryCount();
  window_.UpdateRowCommands();
}

void EntryCommands::DeleteEntry() {
  Entry* entry = nullptr;
  if (!window_.SelectedEntry(entry)) return;
  if (!messages_.Confirm(UiText(state_.Interface, TextId::ConfirmDeleteEntry))) return;
  // The deletion is handed over as a callback, the same way MoveEntry and CutItem take their entry
  // out of the list.
  window_.RemoveSelectedEntry(entry, [this, entry] { return editing_.Delete(entry); });
}

void EntryCommands::EditEntry() {
  Entry* entry = nullptr;
  if (!window_.SelectedEntry(entry)) return;
  if (!editing_.Edit(entry, [this](Entry& edited) { return dialogs_.RunEntryEditor(edited); })) return;
  window_.EntryRowsChanged(entry);
}

void EntryCommands::SwapLanguages() {
  Entry* entry = nullptr;
  if (!window_.SelectedEntry(entry)) return;
  editing_.Swap(entry);
  window_.EntryRowsChanged(entry);
}

// Merges nothing yet: the entry is only handed to transfer_, and the merge itself comes from
// RunMergeCheck.
void EntryCommands::StartMerge() {
  Entry* entry = nullptr;
  if (!window_.SelectedEntry(entry)) return;
  transfer_.StartMerge(entry);
  window_.ShowStatusMessage(UiText(state_.Interface, TextId::StatusMergeBegun));
  window_.UpdateRowCommands();
}

void EntryCommands::AbortMerge() {
  transfer_.AbortMerge();
  window_.ShowStatusMessage(UiText(state_.Interface, TextId::StatusMergeAborted));
  window_.UpdateRowCommands();
}

// Acts on what CheckMerge reports: None leaves at once, Ended only puts the status line back, and
// another step leads to the question. The result of SelectedEntry is not tested, so CheckMerge may
// be given a null entry.
void EntryCommands::RunMergeCheck() {
  Entry* selected = nullptr;
  window_.SelectedEntry(selected);
  const MergeStep step = transfer_.CheckMerge(selected);
  if (step == MergeStep::None) return;
  // Merge mode is over: the status line no longer asks for an entry to merge into.
  if (window_.StatusTimer->isActive()) window_.RestoreStatusText();
  if (step == MergeStep::Ended) return;
  // Both pointers are dereferenced here, so a step other than None and Ended has to come with a
  // selected entry and a merge source.
  const bool yes = messages_.Confirm(MergeQuestion(*view_.MergeSource, *selected));
  // MergeInto is called for a no as well and gets the answer as its argument; a no skips just the
  // refresh below.
  const ViewOutcome merged = editing_.MergeInto(selected, yes);
  window_.ShowOutcome(merged);
  // A merge whose write failed changed the list as well; the view is written again when it is saved next.
  if (!yes) return;
  window_.ShowEntryCount();
  window_.EntryRowsChanged(selected);
}

// Puts the question first, then a blank line, then one line for each entry. With the label
// "Marked:" and the expressions "house" and "Haus" the line reads "Marked: house – Haus". Both
// languages must be set, since each side is joined and decoded by the rules of its own language.
QString EntryCommands::MergeQuestion(const Entry& marked, const Entry& selected) const {
  const Language& language1 = *state_.Languages.Language1;
  const Language& language2 = *state_.Languages.Language2;
  const auto named = [&](TextId label, const Entry& entry) {
    QString line = UiText(state_.Interface, label) + QStringLiteral(" ") +
                   DecodeText(entry.JoinedExpressions1(language1.Form()), language1.Rules());
    const std::string expressions2 = entry.JoinedExpressions2(language2.Form());
    // An entry without a second expression gets no dash.
    if (!expressions2.empty()) line += QStringLiteral(" \u2013 ") + DecodeText(expressions2, language2.Rules());
    return line;
  };
  return UiText(state_.Interface, TextId::ConfirmMerge) + QStringLiteral("\r\n\r\n") +
         named(TextId::MergeMarkedEntry, marked) + QStringLiteral("\r\n") + named(TextId::MergeSelectedEntry, selected);
}

// Does nothing unless the view is mixed. The window is refreshed whatever the outcome says.
void EntryCommands::OpenEntryTable() {
  Entry* entry = nullptr;
  if (!window_.SelectedEntry(entry) || !view_.MixedView) return;
  window_.ShowOutcome(transfer_.OpenOwnTable(entry));
  window_.ViewChanged(true);
}

void EntryCommands::MoveEntry() {
  Entry* entry = nullptr;
  if (!window_.SelectedEntry(entry)) return;
  std::string name = transfer_.TargetTableFor(entry, lastTarget_);
  if (!dialogs_.SelectTableFile(name)) return;
  // Stored once the dialog is accepted and before the move, so the choice is remembered even if
  // the move fails.
  lastTarget_ = name;
  // The callback holds name by reference, so it has to run before this method returns.
  window_.RemoveSelectedEntry(entry, [this, entry, &name] { return editing_.CopyToTable(entry, name, true); });
}

void EntryCommands::CopyEntry() {
  Entry* entry = nullptr;
  if (!window_.SelectedEntry(entry)) return;
  std::string name = transfer_.TargetTableFor(entry, lastTarget_);
  if (!dialogs_.SelectTableFile(name)) return;
  lastTarget_ = name;
  // The entry stays in the list, so this runs without RemoveSelectedEntry; false is what tells a
  // copy from a move.
  window_.ShowOutcome(editing_.CopyToTable(entry, name, false));
  window_.UpdateRowCommands();
}

void EntryCommands::CutItem() {
  Entry* entry = nullptr;
  if (!window_.SelectedEntry(entry)) return;
  // The text is read from the entry, so the clipboard has to be filled before the entry is
  // removed.
  QGuiApplication::clipboard()->setText(QString::fromStdString(transfer_.ItemTextOf(*entry)));
  // EditKind::Cut lets the undo menu name this step a cut instead of a delete.
  window_.RemoveSelectedEntry(entry, [this, entry] { return editing_.Delete(entry, EditKind::Cut); });
}

void EntryCommands::CopyItem() {
  Entry* entry = nullptr;
  if (!window_.SelectedEntry(entry)) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(transfer_.ItemTextOf(*entry)));
}

// An empty clipboard, or one without text, is passed over silently; a text beyond the limit is
// shortened, not refused.
void EntryCommands::PasteItem() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) return;
  // One character of an item text is one byte of its table: more than the limit is not looked at.
  ShowAddedItem(editing_.PasteText(text.left(static_cast<qsizetype>(kItemTextLimit)).toStdString()));
}

void EntryCommands::ExportItem() {
  Entry* entry = nullptr;
  if (!window_.SelectedEntry(entry)) return;
  const std::optional<fs::path> file =
      window_.Files().SaveFileName(&window_, UiText(state_.Interface, TextId::ItemFileSaveTitle), ItemFileFilter(),
                                   itemFolder_, QStringLiteral("txt"));
  if (!file) return;
  // Import and export share this folder. It moves as soon as a file is chosen, before the outcome
  // of the export is known.
  itemFolder_ = file->parent_path();
  window_.ShowOutcome(transfer_.ExportItemFile(*entry, *file));
}

void EntryCommands::ImportItem() {
  // Tested before the file dialog, so that the user does not choose a file that no table could
  // take in.
  if (!view_.CanCreateEntries()) {
    messages_.ShowInformation(UiText(state_.Interface, TextId::InfoNoTable));
    return;
  }
  const std::optional<fs::path> file = window_.Files().OpenFileName(
      &window_, UiText(state_.Interface, TextId::ItemFileOpenTitle), ItemFileFilter(), itemFolder_);
  if (!file) return;
  itemFolder_ = file->parent_path();
  ShowAddedItem(editing_.ImportItemFile(*file));
}

void EntryCommands::ShowAddedItem(const AddedItem& item) {
  window_.ShowOutcome(item.Outcome);
  // A null Added means that no entry came in: the outcome has been shown, and the count and the
  // rows need no refresh.
  if (!item.Added) return;
  window_.ShowEntryCount();
  window_.EntryRowsChanged(item.Added);
}

void EntryCommands::Undo() {
  ShowUndoneStep(editing_.Undo());
}

void EntryCommands::Redo() {
  ShowUndoneStep(editing_.Redo());
}

// The count is refreshed for every step, as undoing an add or a delete changes it. Without a
// touched entry there is no row to go to, so the whole view is refreshed instead.
void EntryCommands::ShowUndoneStep(const UndoneStep& step) {
  window_.ShowOutcome(step.Outcome);
  window_.ShowEntryCount();
  if (step.Touched)
    window_.EntryRowsChanged(step.Touched);
  else
    window_.ViewChanged(true);
}

// Fills two texts, one inside the other: with "delete of '%1'" and "Undo %1", the word "house"
// first gives "delete of 'house'", then "Undo delete of 'house'". A null step gives the plain
// text.
QString EntryCommands::StepItemText(const EditStep* step, TextId withStep, TextId without) const {
  const InterfaceTexts& texts = state_.Interface;
  if (!step) return UiText(texts, without);
  TextId kind = TextId::StepEdit;
  switch (step->Kind) {
    case EditKind::Add: kind = TextId::StepAdd; break;
    case EditKind::Edit: kind = TextId::StepEdit; break;
    case EditKind::Delete: kind = TextId::StepDelete; break;
    case EditKind::Swap: kind = TextId::StepSwap; break;
    case EditKind::Merge: kind = TextId::StepMerge; break;
    case EditKind::Move: kind = TextId::StepMove; break;
    case EditKind::Copy: kind = TextId::StepCopy; break;
    case EditKind::Paste: kind = TextId::StepPaste; break;
    case EditKind::Cut: kind = TextId::StepCut; break;
    case EditKind::ImportItem: kind = TextId::StepImportItem; break;
  }
  const Language* language1 = state_.Languages.Language1;
  // Without a first language there are no rules of its own to decode the word by, so those of
  // Windows-1252 serve.
  QString word = DecodeText(step->Word, language1 ? language1->Rules() : Windows1252Rules());
  // A long expression would make the whole menu as wide.
  constexpr qsizetype kShownChars = 40;
  // A word of 40 characters stays whole; one of 41 keeps 39 and gains the ellipsis, 40 in all.
  // Shortening comes before the ampersands are doubled, so a doubled pair is never cut in half.
  if (word.size() > kShownChars) word = word.left(kShownChars - 1) + QChar(0x2026);
  // An ampersand of the word is shown, not taken for an accelerator.
  word.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return UiText(texts, withStep).arg(UiText(texts, kind).arg(word));
}

// Finds the menu items by object name, so a renamed action would no longer be updated; one that is
// not found is skipped.
void EntryCommands::UpdateUndoItems() {
  const EditStep* undo = editing_.NextUndo();
  const EditStep* redo = editing_.NextRedo();
  if (QAction* item = window_.findChild<QAction*>(QStringLiteral("IUndo"))) {
    item->setText(StepItemText(undo, TextId::MenuUndoStep, TextId::MenuUndo));
    item->setEnabled(undo != nullptr);
  }
  if (QAction* item = window_.findChild<QAction*>(QStringLiteral("IRedo"))) {
    item->setText(StepItemText(redo, TextId::MenuRedoStep, TextId::MenuRedo));
    item->setEnabled(redo != nullptr);
  }
}

// With the type text "Item files" this gives "Item files (*.txt)", the form in which Qt's file
// dialogs take a filter.
QString EntryCommands::ItemFileFilter() const {
  return UiText(state_.Interface, TextId::ItemFileType) + QStringLiteral(" (*.txt)");
}

void EntryCommands::Find() {
  if (!state_.Languages.HasPair()) return;
  // The current entries, as a source of the search, are those of the list now.
  view_.SaveRefs();
  // This object goes along as the search target. SearchTarget is a private base, so the conversion
  // works only inside the class.
  dialogs_.FindEntries(*this);
}

void EntryCommands::FindById() {
  std::int32_t id1 = 0, id2 = 0, id3 = 0;
  if (!dialogs_.FindIDDialog(id1, id2, id3)) return;
  ViewOutcome outcome;
  {
    // The inner block ends the wait cursor before the outcome is shown.
    const WaitCursor wait;
    outcome = view_.FindByID(id1, id2, id3);
  }
  window_.ShowOutcome(outcome);
  window_.ViewChanged(true);
}

// SaveRefs has to run while the view still holds its entries, so it comes before CloseForReplace.
// The result tells the search whether the view was closed; the window is refreshed either way.
bool EntryCommands::EmptyForHits() {
  view_.SaveRefs();
  const ViewOutcome closed = view_.CloseForReplace();
  window_.ShowOutcome(closed);
  window_.ViewChanged(true);
  return closed.Ok;
}

void EntryCommands::AddHit(const Entry& entry) {
  view_.ViewEntries.Append(entry);
}

// Counts whatever the view holds, which is the number of hits only if the view was emptied before
// the first one.
int EntryCommands::HitCount() const {
  return static_cast<int>(view_.ViewEntries.size());
}

void EntryCommands::ShowHits() {
  // A next search of the current entries searches these hits.
  view_.SaveRefs();
  // The rows are built once for all hits, in the order of kSortID, not again for each one added.
  view_.RebuildRows(kSortID);
  window_.ViewChanged(true);
}

}  // namespace nalo
