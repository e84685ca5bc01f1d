// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/EntryView.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/TableFile.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "core/backup/TableRescue.h"
#include "core/data/EntryListFile.h"
#include "core/data/LanguageEdits.h"
#include "core/data/PairFolders.h"
#include "core/data/TableNames.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"
#include "core/view/TableFileEdits.h"

namespace nalo {
namespace fs = std::filesystem;

namespace {

// The message that refuses a typed table name; empty when the name may be used.
std::optional<ViewMessage> RefusedTableName(std::string_view typedName) {
  if (const std::optional<TextId> refusal = RefusedTableNameText(typedName))
    return ViewMessage::NameError(*refusal, {});
  return std::nullopt;
}

std::string NoCaseKey(const fs::path& path) {
  if (std::optional<std::string> ansi = PathNameToAnsi(path)) return LowerNameText(*ansi);
  return path.string();
}

// Why the import dialog's language names can't be used.
ViewMessage RefusedImportNames(const LanguageRegistry& reg, const ImportOutcome& imported) {
  if (imported.NamesCheck == ImportNamesCheck::SameLanguage)
    return ViewMessage::Information(TextId::InfoSameLanguageTwice);
  const std::string& name =
      imported.NamesCheck == ImportNamesCheck::FileTaken1 ? imported.Names.Name1 : imported.Names.Name2;
  // A name that may be given on its own clashes with the other new language's file.
  return ViewMessage::NameError(RefusedLanguageNameText(reg.CheckName(name)).value_or(TextId::RefusedLanguageNameTaken),
                                name);
}

// An empty path counts as missing. The error_code overload keeps a failing file query from
// throwing; it then answers false.
bool FileExists(const fs::path& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

}  // namespace

bool SamePathNoCase(const fs::path& a, const fs::path& b) {
  return NoCaseKey(a) == NoCaseKey(b);
}

std::string EntryView::Alphabet(int side) const {
  const Language* lang = side == 1 ? languages_.Language1 : languages_.Language2;
  return lang ? lang->Alphabet : std::string();
}

// The comparison is exact, unlike SamePathNoCase: a path that differs in case alone is stored and
// reported. Setting the same path again doesn't call TablePathChanged.
void EntryView::SetTablePath(const fs::path& path) {
  if (path.native() == TablePath.native()) return;
  TablePath = path;
  if (TablePathChanged) TablePathChanged();
}

void EntryView::RebuildRows(int sortColumn, bool descending) {
  Rows.SetDescending(descending);
  const Language* lang1 = languages_.Language1;
  const Language* lang2 = languages_.Language2;
  Rows.RebuildRows(ViewEntries, sortColumn, lang1 ? lang1->Rules() : Windows1252Rules(), Alphabet(1),
                   lang2 ? lang2->Rules() : Windows1252Rules(), Alphabet(2));
}

void EntryView::RefreshEntryRows(const Entry* entry) {
  Rows.AddEntryRows(*entry, true);
  Rows.SortRows();
}

// Leaves source untouched in three cases: the command didn't start from the view, the view was a
// table view without a path, or the file name doesn't fit Windows-1252. A mixed view has no single
// file to name, so it selects the current entries instead.
void ViewSource::ApplyTo(EntrySource& source) const {
  if (!FromView) return;
  if (WasMixed) {
    source.SetKind(source_kind::kCurrentEntries);
    return;
  }
  if (TablePath.empty()) return;
  if (const std::optional<std::string> name = PathNameToAnsi(TablePath.filename()))
    source.SetSelectedFiles(JoinTableNames({*name}));
}

// An empty view keeps the references saved earlier. This has to run before CloseView, which
// empties the entries that the references are made from.
void EntryView::SaveRefs() {
  if (ViewEntries.empty()) return;
  ClearRefs(savedRefs_);
  for (const Entry* entry : ViewEntries) RefFromEntry(*entry, savedRefs_);
}

// The rows go first because they point to the entry, and MergeSource is reset for the same reason.
// Nothing is written to disk here, and changed_ stays as it was; DeleteEntry sets it itself.
void EntryView::RemoveFromView(const Entry* entry) {
  Rows.RemoveEntryRows(*entry);
  if (MergeSource == entry) MergeSource = nullptr;
  ViewEntries.RemoveIf([entry](const Entry* e) { return e == entry; });
}

void EntryView::RemoveFromView(std::vector<Entry*> entries) {
  // One pass over the entries however many go; the rows of the rest are built again.
  std::sort(entries.begin(), entries.end());
  const auto isGone = [&entries](const Entry* e) { return std::binary_search(entries.begin(), entries.end(), e); };
  Rows.ClearRows();
  if (MergeSource && isGone(MergeSource)) MergeSource = nullptr;
  ViewEntries.RemoveIf(isGone);
  RebuildRows(Rows.Column(), Rows.Descending());
}

// The entries are written where they stand, in one pass.
fs::path EntryView::ProposedFileName(std::string_view extension) const {
  if (MixedView || TablePath.empty()) return {};
  return TablePath.stem().string() + std::string(extension);
}

EntryAt EntryView::InViewOrder() const {
  return [this](std::size_t i) -> const Entry& { return *ViewEntries[i]; };
}

bool EntryView::WriteViewTable(const fs::path& path, bool swapped) const {
  return WriteTable(languages_, path, ViewEntries.size(), InViewOrder(), swapped);
}

void EntryView::WriteMixedEntries(bool remove, ViewOutcome& outcome) {
  // The files in the order in which their first modified entry appears.
  std::vector<fs::path> files;
  for (const Entry* entry : ViewEntries) {
    if (!entry->Modified) continue;
    const fs::path file(entry->FilePath);
    if (std::none_of(files.begin(), files.end(), [&file](const fs::path& f) { return SamePathNoCase(f, file); }))
      files.push_back(file);
  }
  if (files.empty()) return;
  const WriterLockHold hold(writers_);
  if (!hold) {
    outcome.Fail(ViewMessage::WritersBusy(files.front()));
    return;
  }
  std::vector<Entry*> written;
  for (const fs::path& file : files) {
    Entries table;
    bool swapped = false;
    if (FileExists(file)) {
      const TableReadResult read = ReadTable(languages_, file, table);
      if (!read.ok) {
        // Writing what was read would cut the table short, so the file stays as it is. The close goes on
        // (a damaged file must not keep the program from ending), but not without telling the user.
        outcome.Messages.push_back(ViewMessage::PathError(TextId::ErrorTableNotRead, file));
        continue;
      }
      swapped = read.swapped;
    }
    // Only modified entries replace their stored form: an unchanged copy of an entry that the view holds
    // twice must not undo the edit of the other copy.
    std::vector<Entry*> ofFile;
    for (Entry* entry : ViewEntries) {
      if (!SamePathNoCase(entry->FilePath, file)) continue;
      ofFile.push_back(entry);
      if (entry->Modified) {
        Entry stored = *entry;
        stored.FilePath.clear();
        stored.Modified = false;
        ReplaceEntryByID(table, stored);
      }
    }
    if (!WriteTable(languages_, file, table, swapped)) {
      outcome.Fail(ViewMessage::PathError(TextId::ErrorFileNotWritten, file));
      continue;
    }
    written.insert(written.end(), ofFile.begin(), ofFile.end());
  }
  if (!remove) {
    for (Entry* entry : written) entry->Modified = false;
  } else if (!outcome.Ok) {
    // The view stays with the entries that were not written.
    RemoveFromView(std::move(written));
  }
}

void EntryView::WriteChangedTable(ViewOutcome& outcome) {
  // A failed write is tried again here, and says so itself if it fails again.
  static_cast<void>(FinishBackgroundWrite());
  if (!changed_) return;
  const WriterLockHold hold(writers_);
  if (!hold) {
    outcome.Fail(ViewMessage::WritersBusy(TablePath));
    return;
  }
  // Another program (nalo-tool, or a second program on a copy of the folder) may have written the table
  // since; its work is not overwritten without asking.
  if (StampOf(TablePath) != tableStamp_ && !(OverwriteChangedFile && OverwriteChangedFile(TablePath))) {
    changed_ = false;
    return;
  }
  if (!WriteViewTable(TablePath, TableSwapped)) {
    outcome.Fail(ViewMessage::PathError(TextId::ErrorFileNotWritten, TablePath));
    return;
  }
  changed_ = false;
  tableStamp_ = StampOf(TablePath);
}

ViewOutcome EntryView::CloseView() {
  ViewOutcome outcome;
  if (!workspace_.SaveWorkspace() && languages_.HasPair())
    outcome.Messages.push_back(ViewMessage::PathError(
        TextId::ErrorFileNotWritten, CfgPath(languages_, *languages_.Language1, *languages_.Language2)));
  MergeSource = nullptr;
  const bool hadEntries = !ViewEntries.empty();
  if (MixedView) {
    WriteMixedEntries(true, outcome);
    if (!outcome.Ok) return outcome;
    if (hadEntries) RestorePath.clear();
  } else {
    WriteChangedTable(outcome);
    if (!outcome.Ok) return outcome;
    if (hadEntries) RestorePath = TablePath;
  }
  RestorePending = hadEntries;
  ++closings_;
  Rows.ClearRows();
  ViewEntries.clear();
  changed_ = false;
  MixedView = true;
  SetTablePath({});
  return outcome;
}

// When the close fails, the restore state stays as it is, because the view is still there.
ViewOutcome EntryView::CloseForReplace() {
  ViewOutcome outcome = CloseView();
  if (outcome.Ok) {
    RestorePending = false;
    RestorePath.clear();
  }
  return outcome;
}

ViewOutcome EntryView::WritePendingChanges() {
  ViewOutcome outcome;
  if (MixedView)
    WriteMixedEntries(false, outcome);
  else
    WriteChangedTable(outcome);
  return outcome;
}

ViewOutcome EntryView::StartPendingWrite() {
  ViewOutcome outcome = FinishBackgroundWrite();
  if (!outcome.Ok) return outcome;
  if (MixedView || !changed_) return WritePendingChanges();
  const WriterLockHold hold(writers_);
  if (!hold) {
    outcome.Fail(ViewMessage::WritersBusy(TablePath));
    return outcome;
  }
  if (StampOf(TablePath) != tableStamp_) {
    WriteChangedTable(outcome);
    return outcome;
  }
  if (languages_.Keeper) languages_.Keeper->BeforeReplace(TablePath);
  StringSink bytes;
  // About the size of the file as read: the bytes grow without copying themselves over and over.
  bytes.Bytes.reserve(static_cast<std::size_t>(std::max<std::int64_t>(tableStamp_.Size, 0)) + (1 << 16));
  if (!WriteTableTo(bytes, languages_, ViewEntries.size(), InViewOrder(), TableSwapped)) {
    outcome.Fail(ViewMessage::PathError(TextId::ErrorFileNotWritten, TablePath));
    return outcome;
  }
  changed_ = false;
  background_.Start(TablePath, std::move(bytes.Bytes), tableStamp_, writers_.LockFile().parent_path(), writers_.Wait,
                    BackgroundWriteDone);
  return outcome;
}

ViewOutcome EntryView::FinishBackgroundWrite() {
  ViewOutcome outcome;
  const std::optional<BackgroundWrite::Done> done = background_.Wait();
  if (!done) return outcome;
  // Every step that takes the view to another table waits for the write first, so the path is the view's.
  switch (done->Outcome) {
    case BackgroundWrite::Result::Written: tableStamp_ = done->Stamp; break;
    case BackgroundWrite::Result::ChangedOnDisk: changed_ = true; break;
    case BackgroundWrite::Result::WritersBusy:
      changed_ = true;
      outcome.Fail(ViewMessage::WritersBusy(done->Path));
      break;
    case BackgroundWrite::Result::Failed:
      changed_ = true;
      outcome.Fail(ViewMessage::PathError(TextId::ErrorFileNotWritten, done->Path));
      break;
  }
  return outcome;
}

ViewOutcome EntryView::LoadTable() {
  ViewOutcome outcome;
  static_cast<void>(FinishBackgroundWrite());
  // Another writer may be between reading this table and renaming its new version over it; what the view
  // reads must be that version, or the view's changes would later stand against it.
  const WriterLockHold hold(writers_);
  if (!hold) {
    outcome.Fail(ViewMessage::WritersBusy(TablePath));
    return outcome;
  }
  Entries table;
  // Taken before the read: a file replaced while it is read then counts as changed, which is the safe side.
  tableStamp_ = StampOf(TablePath);
  const TableReadResult read = ReadTable(languages_, TablePath, table);
  TableSwapped = read.swapped;
  if (!read.ok) {
    // The entries before a damage are not shown: a view of part of a table would write only that part back.
    // A damaged table is told apart from a file that is no table, so that its rescue can be offered.
    const bool damaged = ReadDamagedTable(languages_, TablePath).IsTable;
    outcome.Fail(ViewMessage::PathError(damaged ? TextId::ErrorTableDamaged : TextId::ErrorTableNotRead, TablePath));
    return outcome;
  }
  Rows.ClearRows();
  ViewEntries.clear();
  ViewEntries.Append(std::move(table));
  MixedView = false;
  changed_ = false;
  RebuildRows(TableOrder.Column, TableOrder.Descending);
  return outcome;
}

ViewOutcome EntryView::RestoreView() {
  if (!ViewEntries.empty() || !RestorePending) return {};
  if (!RestorePath.empty()) {
    SetTablePath(RestorePath);
    return LoadTable();
  }
  Entries found;
  ResolveRefs(languages_, savedRefs_, found);
  ViewEntries.Append(std::move(found));
  RebuildRows(Rows.Column(), Rows.Descending());
  return {};
}

// The close comes before the new path is set, because writing a changed table view back uses the
// old TablePath. Messages of a close that succeeded, such as an unsaved workspace, are shown ahead
// of those from the load.
ViewOutcome EntryView::OpenTable(const std::string& name) {
  TableName = name;
  ViewOutcome outcome = CloseForReplace();
  if (!outcome.Ok) return outcome;
  const LanguageRegistry& reg = languages_;
  SetTablePath(reg.HasPair() ? FindTablePath(reg, *reg.Language1, TableName, *reg.Language2) : fs::path());
  ViewOutcome loaded = LoadTable();
  outcome.Ok = loaded.Ok;
  outcome.Messages.insert(outcome.Messages.end(), loaded.Messages.begin(), loaded.Messages.end());
  return outcome;
}

ViewOutcome EntryView::NewTable(const std::string& typedName) {
  // A refused name leaves the view as it is.
  if (std::optional<ViewMessage> refused = RefusedTableName(typedName)) {
    ViewOutcome outcome;
    outcome.Fail(std::move(*refused));
    return outcome;
  }
  ViewOutcome outcome = CloseForReplace();
  if (!outcome.Ok) return outcome;
  const LanguageRegistry& reg = languages_;
  if (!reg.HasPair()) return outcome;
  const WriterLockHold hold(writers_);
  if (!hold) {
    outcome.Fail(ViewMessage::WritersBusy(PairFolder(reg, *reg.Language1, *reg.Language2)));
    return outcome;
  }
  const NewTableFile table = NewTableFileOf(reg, *reg.Language1, *reg.Language2, typedName);
  TableName = table.FileName;
  SetTablePath(table.Path);
  // A refused table leaves no path behind: the view is empty and belongs to no table, and an entry added to
  // it must not be written over the table that exists.
  if (table.Taken) {
    outcome.Fail(ViewMessage::PathError(TextId::ErrorTableExists, TablePath));
    SetTablePath({});
    return outcome;
  }
  // A folder that can't be made makes the write below fail, which is reported.
  static_cast<void>(EnsurePairFolders(reg, *reg.Language1, *reg.Language2));
  TableSwapped = false;
  if (!WriteViewTable(TablePath, false)) {
    outcome.Fail(ViewMessage::PathError(TextId::ErrorFileNotWritten, TablePath));
    SetTablePath({});
    return outcome;
  }
  tableStamp_ = StampOf(TablePath);
  MixedView = false;
  RebuildRows(kSortID);
  return outcome;
}

ViewOutcome EntryView::RenameTable(const std::string& name, const std::string& typedName) {
  TableName = name;
  if (std::optional<ViewMessage> refused = RefusedTableName(typedName)) {
    ViewOutcome outcome;
    outcome.Fail(std::move(*refused));
    return outcome;
  }
  SaveRefs();
  ViewOutcome outcome = CloseView();
  if (!outcome.Ok) return outcome;
  const LanguageRegistry& reg = languages_;
  if (!reg.HasPair()) return outcome;
  SetTablePath(FindTablePath(reg, *reg.Language1, TableName, *reg.Language2));
  const std::string newName = TableFileNameOf(typedName);
  const WriterLockHold hold(writers_);
  if (!hold) {
    outcome.Fail(ViewMessage::WritersBusy(TablePath));
  } else if (TableNameTaken(reg, *reg.Language1, *reg.Language2, newName)) {
    outcome.Fail(ViewMessage::NameError(TextId::ErrorTableNameTaken, newName));
  } else {
    const fs::path newPath = TablePath.parent_path() / AnsiToPath(newName);
    std::error_code ec;
    if (!TablePath.empty() && FileExists(TablePath)) fs::rename(TablePath, newPath, ec);
    if (TablePath.empty() || !FileExists(newPath) || ec) {
      outcome.Fail(ViewMessage::PathError(TextId::ErrorTableNotRenamed, TablePath));
    } else if (SamePathNoCase(RestorePath, TablePath)) {
      RestorePath = newPath;
    }
  }
  SetTablePath({});
  TableName.clear();
  ViewOutcome restored = RestoreView();
  outcome.Messages.insert(outcome.Messages.end(), restored.Messages.begin(), restored.Messages.end());
  return outcome;
}

ViewOutcome EntryView::EraseTable(const std::string& name) {
  TableName = name;
  ViewOutcome outcome = CloseForReplace();
  if (!outcome.Ok) return outcome;
  const LanguageRegistry& reg = languages_;
  const WriterLockHold hold(writers_);
  if (!hold) {
    outcome.Fail(ViewMessage::WritersBusy(reg.DataFolder()));
    TableName.clear();
    return outcome;
  }
  SetTablePath(reg.HasPair() ? FindTablePath(reg, *reg.Language1, TableName, *reg.Language2) : fs::path());
  // The registry's keeper takes the file over, so that it can be brought back.
  if (TablePath.empty() || !FileExists(TablePath) || !reg.EraseFile(TablePath))
    outcome.Fail({ViewMessage::Kind::Error, TextId::ErrorTableNotErasedBefore, TextId::ErrorTableNotErasedAfter,
                  TableName, false});
  SetTablePath({});
  TableName.clear();
  return outcome;
}

ViewOutcome EntryView::FindByID(std::int32_t id1, std::int32_t id2, std::int32_t id3) {
  ViewOutcome outcome = WritePendingChanges();
  if (!outcome.Ok) return outcome;
  EntryRef ref;
  ref.ID1 = id1;
  ref.ID2 = id2;
  ref.ID3 = id3;
  std::optional<Entry> found = ResolveRef(languages_, ref);
  if (!found) {
    outcome.Messages.push_back(ViewMessage::Information(TextId::InfoNoEntryWithId));
    return outcome;
  }
  ViewOutcome closed = CloseForReplace();
  outcome.Messages.insert(outcome.Messages.end(), closed.Messages.begin(), closed.Messages.end());
  if (!closed.Ok) {
    outcome.Ok = false;
    return outcome;
  }
  MixedView = true;
  ViewEntries.Append(std::move(*found));
  RebuildRows(kSortID);
  return outcome;
}

ViewOutcome EntryView::SaveEntryList(const fs::path& path) const {
  ViewOutcome outcome;
  if (ViewEntries.empty()) return outcome;
  RefList refs;
  for (const Entry* entry : ViewEntries) RefFromEntry(*entry, refs);
  const WriterLockHold hold(writers_);
  if (!hold)
    outcome.Fail(ViewMessage::WritersBusy(path));
  else if (!WriteRefList(refs, path))
    outcome.Fail(ViewMessage::PathError(TextId::ErrorEntryListNotWritten, path));
  return outcome;
}

ViewOutcome EntryView::OpenEntryList(const fs::path& path) {
  ViewOutcome outcome = CloseForReplace();
  if (!outcome.Ok) return outcome;
  RefList refs;
  // The references before a damage are not shown either: the user learns that the list is broken.
  if (!ReadRefList(refs, path)) {
    outcome.Fail(ViewMessage::PathError(TextId::ErrorEntryListNotRead, path));
    return outcome;
  }
  if (!languages_.HasPair()) return outcome;
  Entries found;
  ResolveRefs(languages_, refs, found);
  ViewEntries.Append(std::move(found));
  RebuildRows(kSortID);
  return outcome;
}

// When there is no pair or no such list, it returns before OpenEntryList, so the current view
// stays open.
ViewOutcome EntryView::OpenPairList(PairList list) {
  const LanguageRegistry& reg = languages_;
  if (!reg.HasPair()) return {};
  const Language& a = *reg.Language1;
  const Language& b = *reg.Language2;
  if (list == PairList::LastWrong)
    return HasLastWrong(reg, a, b) ? OpenEntryList(LastWrongPath(reg, a, b)) : ViewOutcome();
  return HasLeaflet(reg, a, b) ? OpenEntryList(LeafletPath(reg, a, b)) : ViewOutcome();
}

ViewOutcome EntryView::ExportTable(const fs::path& path) const {
  ViewOutcome outcome;
  if (!WriteExchange(languages_, path, ViewEntries.size(), InViewOrder()))
    outcome.Fail(ViewMessage::PathError(TextId::ErrorNotExported, path));
  return outcome;
}

ViewOutcome EntryView::ImportTable(ExchangeImport& import, std::string_view typed1, std::string_view typed2,
                                   std::string_view typedTable) {
  ViewOutcome outcome;
  if (std::optional<ViewMessage> refused = RefusedTableName(typedTable)) {
    outcome.Fail(std::move(*refused));
    return outcome;
  }
  using Result = ImportOutcome::Result;
  const WriterLockHold hold(writers_);
  if (!hold) {
    outcome.Fail(ViewMessage::WritersBusy(languages_.ProgramFolder()));
    return outcome;
  }
  ImportOutcome imported = ImportExchangeTable(languages_, random_, import, typed1, typed2, typedTable);
  switch (imported.Status) {
    case Result::Created: break;
    case Result::NamesRefused: outcome.Fail(RefusedImportNames(languages_, imported)); return outcome;
    case Result::TableExists:
      outcome.Fail(ViewMessage::PathError(TextId::ErrorTableExists, imported.TablePath));
      return outcome;
    case Result::LanguageNotWritten:
      outcome.Fail(ViewMessage::PathError(TextId::ErrorLanguageNotWritten, imported.UnwrittenLanguageFile.filename()));
      return outcome;
    case Result::TableNotWritten:
      outcome.Fail(ViewMessage::PathError(TextId::ErrorFileNotWritten, imported.TablePath));
      return outcome;
  }
  Rows.ClearRows();
  ViewEntries.clear();
  ViewEntries.Append(std::move(imported.Created));
  TableName = PathNameToAnsi(imported.TablePath.filename()).value_or(std::string());
  TableSwapped = false;
  MixedView = false;
  changed_ = false;
  SetTablePath(imported.TablePath);
  tableStamp_ = StampOf(TablePath);
  RebuildRows(kSortID);
  return outcome;
}

Entry* EntryView::AddViewEntry(Entry entry) {
  if (!CanCreateEntries()) return nullptr;
  Entry* added = ViewEntries.Append(std::move(entry));
  EntryEdited(added);
  return added;
}

void EntryView::EntryEdited(Entry* entry) {
  entry->Modified = true;
  RefreshEntryRows(entry);
  MarkChanged();
}

void EntryView::MarkChanged() {
  changed_ = true;
  if (EntriesChanged) EntriesChanged();
}

bool EntryView::HasPendingChanges() const {
  if (!MixedView) return changed_;
  return std::any_of(ViewEntries.begin(), ViewEntries.end(), [](const Entry* entry) { return entry->Modified; });
}

ViewOutcome EntryView::DeleteEntry(const Entry* entry) {
  ViewOutcome outcome;
  if (MixedView) {
    const fs::path file(entry->FilePath);
    const WriterLockHold hold(writers_);
    if (!hold) {
      outcome.Fail(ViewMessage::WritersBusy(file));
      return outcome;
    }
    outcome = RemoveFromTableFile(languages_, file, *entry);
    if (!outcome.Ok) return outcome;
  }
  RemoveFromView(entry);
  MarkChanged();
  return outcome;
}

void EntryView::SwapEntryLanguages(Entry* entry) {
  entry->SwapSides();
  EntryEdited(entry);
}

}  // namespace nalo
