// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's view of entries: which entries it holds, which table they came from, and the life cycle
// that reads a table into the view and writes it back. Every operation answers the messages the window
// shows; nothing here knows about windows.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Random.h"
#include "core/WriterLock.h"
#include "core/data/Entry.h"
#include "core/data/EntryRef.h"
#include "core/data/ExchangeFile.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairWorkspace.h"
#include "core/data/TableFile.h"
#include "core/interface/TextId.h"
#include "core/io/SafeFile.h"
#include "core/view/BackgroundWrite.h"
#include "core/view/EntryListRows.h"
#include "core/view/LoadedEntries.h"

namespace nalo {

// One message for the user: interface text Text, then Detail. With Text2 set, Detail stands between the two
// texts; otherwise it follows on a line of its own in parentheses (nothing follows when Detail is empty).
struct ViewMessage {
  enum class Kind { Error, Information };
  Kind Type = Kind::Error;
  TextId Text;
  std::optional<TextId> Text2;
  std::string Detail;  // UTF-8 when DetailIsPath, else Windows-1252
  bool DetailIsPath = false;

  static ViewMessage PathError(TextId text, const std::filesystem::path& path) {
    return {Kind::Error, text, std::nullopt, path.string(), true};
  }
  static ViewMessage NameError(TextId text, std::string name) {
    return {Kind::Error, text, std::nullopt, std::move(name), false};
  }
  static ViewMessage Information(TextId text) { return {Kind::Information, text, std::nullopt, {}, false}; }
  // The step on path was not done: another writer held the program folder.
  static ViewMessage WritersBusy(const std::filesystem::path& path) {
    return PathError(TextId::ErrorWritersBusy, path);
  }
  bool operator==(const ViewMessage&) const = default;
};

// What an operation did: Ok is false when it stopped before its end (for a closing view: the view still holds
// its entries). The messages are shown in order.
struct ViewOutcome {
  bool Ok = true;
  std::vector<ViewMessage> Messages;
  void Fail(ViewMessage message) {
    Ok = false;
    Messages.push_back(std::move(message));
  }
};

// What a test or a show of the Table menu starts from: the view's table, or the entries of a view gathered from
// several tables. The commands of the Languages menu start from the profile's own source.
struct ViewSource {
  bool FromView = false;
  bool WasMixed = true;
  std::filesystem::path TablePath;

  // Makes source the view's entries for a command of the Table menu: the current entries of a mixed view, or
  // the view's table. Nothing changes for a command of the Languages menu.
  void ApplyTo(EntrySource& source) const;
};

class EntryView {
 public:
  // The view of the registry's current pair. It saves the workspace when it closes, keeps the references of
  // its entries in savedRefs for a later RestoreView, and draws new identifiers from random. Each step that
  // reads a table to change it, or writes one, holds writers meanwhile; a step that can't get it in time is
  // not done, says so, and leaves the view as it was.
  EntryView(LanguageRegistry& languages, PairWorkspace& workspace, RandomSource& random, RefList& savedRefs,
            WriterLock& writers)
      : languages_(languages), workspace_(workspace), random_(random), savedRefs_(savedRefs), writers_(writers) {}
  EntryView(const EntryView&) = delete;
  EntryView& operator=(const EntryView&) = delete;

  LoadedEntries ViewEntries;
  // The rows of the entry list; they point into ViewEntries.
  EntryListRows Rows;
  // The table whose entries the view holds; empty when the view is not one table.
  std::filesystem::path TablePath;
  // The file name (Windows-1252, with ".dat") of the table last chosen; the table dialogs preselect it.
  std::string TableName;
  // The table at TablePath stores the languages in the order (language 2, language 1).
  bool TableSwapped = false;
  // The view is not one table: empty, or gathered from several tables (each entry knows its FilePath).
  bool MixedView = true;
  // A command closed a non-empty view and brings it back with RestoreView.
  bool RestorePending = false;
  // The table that RestoreView reopens; empty: the view is rebuilt from the saved references.
  std::filesystem::path RestorePath;
  // The entry chosen to be merged into another, or none.
  const Entry* MergeSource = nullptr;
  // The order in which LoadTable shows a table.
  struct ListOrder {
    int Column = kSortID;
    bool Descending = false;
  };
  ListOrder TableOrder;
  // Called when SetTablePath changes TablePath (the status bar shows its file name).
  std::function<void()> TablePathChanged;
  // Called whenever the view's entries change (an entry added, edited, deleted, swapped or merged), so that
  // the change reaches its file soon, not only when the view closes.
  std::function<void()> EntriesChanged;
  // Asked before a changed table view is written over a file that changed on disk since the view read it
  // (another program wrote it): true overwrites it, false keeps the file and drops the view's changes. Not
  // set: the file is kept.
  std::function<bool(const std::filesystem::path& path)> OverwriteChangedFile;
  // Called on the writing thread when a write that StartPendingWrite began is done; FinishBackgroundWrite, on
  // the view's own thread, then takes its result.
  std::function<void()> BackgroundWriteDone;

  // The lock that the view's steps hold; a step of a neighbour that changes a table holds it as well.
  WriterLock& Writers() const { return writers_; }
  // New entries may only go into a view that is one table, or they would be dropped when it closes.
  [[nodiscard]] bool CanCreateEntries() const { return !MixedView && !TablePath.empty(); }
  [[nodiscard]] bool Empty() const { return ViewEntries.empty(); }
  // Whether anything in the view changed since it was read or written: an entry added, edited, deleted or
  // swapped. An unchanged table view is not written back.
  [[nodiscard]] bool Changed() const { return changed_; }
  // Whether WritePendingChanges has something to write: a changed table view, or a modified entry of a mixed
  // view.
  [[nodiscard]] bool HasPendingChanges() const;
  // How often the view was closed: what the user did to its entries belongs to one opening.
  [[nodiscard]] std::uint64_t Closings() const { return closings_; }

  void SetTablePath(const std::filesystem::path& path);
  // Saves the pair workspace, writes the view back into its table files and empties it. When a table can't
  // be written, the view keeps every entry that wasn't written and the answer is not Ok: whoever wanted to
  // replace the view must stop.
  ViewOutcome CloseView();
  // CloseView for a command that replaces the view for good: nothing is restored afterwards.
  ViewOutcome CloseForReplace();
  // Reads the table at TablePath into the (empty) view, in TableOrder. A table that can't be read
  // wholly leaves the view empty and mixed; a damaged one (not another kind of file) says ErrorTableDamaged.
  ViewOutcome LoadTable();
  // Brings back what a test, a show or a rename closed: the table at RestorePath, or the entries of the
  // saved references.
  ViewOutcome RestoreView();
  // Writes what the view changed without closing it: the table of a table view, the modified entries of a
  // mixed view (which then count as unmodified).
  ViewOutcome WritePendingChanges();
  // WritePendingChanges for saving as one goes: the table of a table view is made into bytes here and written
  // on a thread of its own, so that the flush to the disk doesn't hold the caller up. Every other step of the
  // view that writes or reads its table waits for that write first. A file that changed on disk since the view
  // read it is asked about and written here, as WritePendingChanges does.
  ViewOutcome StartPendingWrite();
  // Waits for the write that StartPendingWrite began, if any: when it failed, the view counts as changed again
  // and the answer says why; when the file had changed on disk meanwhile, the view counts as changed and the
  // next write asks.
  ViewOutcome FinishBackgroundWrite();

  // The rows again, sorted by the column, shown last to first when descending.
  void RebuildRows(int sortColumn, bool descending = false);
  // The current entries as references, in view order, into SavedRefs (when the view is not empty).
  void SaveRefs();
  // The name that a save or export dialog offers for the view: the table's name with extension (".csv"); empty
  // for a view that is not one table.
  [[nodiscard]] std::filesystem::path ProposedFileName(std::string_view extension) const;
  // What the view is now, for a test or a show that is about to close it; fromView for the Table menu's
  // commands.
  ViewSource SourceOfView(bool fromView) const {
    return {fromView, MixedView, fromView ? TablePath : std::filesystem::path()};
  }

  // The table commands; each is called after its dialogs were answered.
  ViewOutcome OpenTable(const std::string& name);
  ViewOutcome NewTable(const std::string& typedName);
  ViewOutcome RenameTable(const std::string& name, const std::string& typedName);
  ViewOutcome EraseTable(const std::string& name);
  // Find by identifier: the found entry becomes the view. Pending changes are written first, so that the
  // search sees what the view shows.
  ViewOutcome FindByID(std::int32_t id1, std::int32_t id2, std::int32_t id3);

  // Entry lists. Writes the references of the view's entries, in view order, to path; an empty view writes
  // nothing.
  ViewOutcome SaveEntryList(const std::filesystem::path& path) const;
  // The entries that the list at path refers to, in the list's order, become a view of entries from several
  // tables, sorted by identifier; references whose entries are gone are skipped. A list that can't be read
  // leaves the view empty.
  ViewOutcome OpenEntryList(const std::filesystem::path& path);
  // The list that the pair's last test or show left; nothing happens unless it refers to an entry.
  enum class PairList { LastWrong, Leaflet };
  ViewOutcome OpenPairList(PairList list);

  // Writes the view's entries, in view order, with the definitions of both languages to an exchange file.
  ViewOutcome ExportTable(const std::filesystem::path& path) const;
  // Imports the exchange file that import read under the typed names, into the (closed) view: on success the
  // pair of the two languages is current and the view is the new table, sorted by identifier. Refused names or
  // a table name that is taken change nothing, and the file stays pending for other names; a language or table
  // that can't be written ends the import, and what it created is taken back.
  ViewOutcome ImportTable(ExchangeImport& import, std::string_view typed1, std::string_view typed2,
                          std::string_view typedTable);

  // Adds a confirmed new entry to the view, as a change; none when the view can't take entries. An entry joins
  // the view only once it is confirmed, so that no write of the view in the meantime takes a half-made one.
  Entry* AddViewEntry(Entry entry);
  // An entry with a fresh identifier, not yet in the view: AddViewEntry takes it once it is confirmed.
  [[nodiscard]] Entry NewEntry() const { return Entry(random_); }
  // After the entry editor confirmed an entry of the view: it is modified, and its rows are built again.
  void EntryEdited(Entry* entry);
  // Removes the entry from the view; in a mixed view at once from its table file too. When that file can't
  // be read or written, the entry stays and the answer is not Ok.
  ViewOutcome DeleteEntry(const Entry* entry);
  // Exchanges the languages of the entry's expressions and descriptions, and rebuilds its rows.
  void SwapEntryLanguages(Entry* entry);
  // After an entry changed: its rows again, then sorted.
  void RefreshEntryRows(const Entry* entry);

 private:
  // Writes the table of a changed table view, unless the file changed on disk and OverwriteChangedFile keeps
  // it. An unchanged view writes nothing.
  void WriteChangedTable(ViewOutcome& outcome);
  std::string Alphabet(int side) const;
  // Writes the modified entries of a mixed view into their files. Without remove, the written entries count
  // as unmodified; with remove, when a file fails, the entries of every file written leave the view (when all
  // succeed, the closing view drops every entry anyway).
  void WriteMixedEntries(bool remove, ViewOutcome& outcome);
  // Something to write back: the next WritePendingChanges writes it.
  void MarkChanged();
  void RemoveFromView(const Entry* entry);
  void RemoveFromView(std::vector<Entry*> entries);
  [[nodiscard]] bool WriteViewTable(const std::filesystem::path& path, bool swapped) const;
  // The view's entries, for the writers.
  [[nodiscard]] EntryAt InViewOrder() const;

  LanguageRegistry& languages_;
  PairWorkspace& workspace_;
  RandomSource& random_;
  RefList& savedRefs_;
  WriterLock& writers_;
  bool changed_ = false;
  std::uint64_t closings_ = 0;
  // The table file as the view read or last wrote it.
  FileStamp tableStamp_;
  // Declared last: it is waited for before anything else of the view goes.
  BackgroundWrite background_;
};

// Paths compared without regard to case (Windows-1252 rules; names outside it compare exactly).
[[nodiscard]] bool SamePathNoCase(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace nalo
