// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/view/EntryTransfer.h"

#include <cstdio>
#include <optional>
#include <system_error>

#include "core/data/ItemText.h"
#include "core/data/PairFolders.h"
#include "core/data/TableFile.h"
#include "core/io/SafeFile.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"
#include "core/view/TableFileEdits.h"

namespace nalo {
namespace fs = std::filesystem;

namespace {

AddedItem Refused(ViewMessage message) {
  AddedItem item;
  item.Outcome.Fail(std::move(message));
  return item;
}

// "U+0416 Ж": the code point, then the character itself (UTF-8, as a path detail is).
ViewMessage CharacterError(char32_t ch) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X ", static_cast<unsigned>(ch));
  std::string detail = code;
  AppendUtf8(detail, ch);
  return {ViewMessage::Kind::Error, TextId::ErrorItemCharacter, std::nullopt, std::move(detail), true};
}

bool StartsWithItemMagic(std::string_view text) {
  return text.substr(0, text.find_first_of(std::string_view("\r\n\0", 3))) == kItemTextMagic;
}

// The same table file, also when named through another spelling of its case or a link.
bool SameTable(const fs::path& a, const fs::path& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  return SamePathNoCase(a, b) || fs::equivalent(a, b, ec);
}

}  // namespace

std::string EntryTransfer::ItemTextOf(const Entry& entry) const {
  return JoinItemLines(WriteItemText(languages_, entry));
}

AddedItem EntryTransfer::AddItem(std::string_view text) {
  Entry read;
  char32_t rejected = 0;
  if (!ReadItemText(languages_, random_, read, SplitItemLines(text), ItemTextFormOf(text), &rejected)) {
    // Any other text is named for what it is, not by its first character that a table can't hold.
    return Refused(rejected != 0 && StartsWithItemMagic(text) ? CharacterError(rejected)
                                                              : ViewMessage::NameError(TextId::ErrorNotAnItem, {}));
  }
  // With the fresh identifier that reading gave it.
  return {{}, view_.AddViewEntry(std::move(read))};
}

AddedItem EntryTransfer::PasteText(std::string_view utf8) {
  if (!view_.CanCreateEntries()) return Refused(ViewMessage::Information(TextId::InfoNoTable));
  return AddItem(utf8);
}

AddedItem EntryTransfer::ImportItemFile(const fs::path& path) {
  if (!view_.CanCreateEntries()) return Refused(ViewMessage::Information(TextId::InfoNoTable));
  const std::optional<std::string> text = ReadFileHead(path, kItemTextLimit);
  if (!text) return Refused(ViewMessage::PathError(TextId::ErrorItemFileNotRead, path));
  return AddItem(*text);
}

ViewOutcome EntryTransfer::ExportItemFile(const Entry& entry, const fs::path& path) const {
  const std::string text = ItemTextOf(entry);
  ViewOutcome outcome;
  if (!WriteFileWith(path, [&text](ByteSink& out) {
        out.Put(text);
        return true;
      }))
    outcome.Fail(ViewMessage::PathError(TextId::ErrorFileNotWritten, path));
  return outcome;
}

ViewOutcome EntryTransfer::CopyToTable(const Entry* entry, const std::string& tableName, bool move,
                                       TableChange* written) {
  ViewOutcome outcome;
  const LanguageRegistry& reg = languages_;
  if (!entry || !reg.HasPair()) return outcome;
  const fs::path target = FindTablePath(reg, *reg.Language1, tableName, *reg.Language2);
  if (target.empty()) {
    outcome.Fail(ViewMessage::NameError(TextId::ErrorTableNotRead, tableName));
    return outcome;
  }
  if (SameTable(target, view_.MixedView ? fs::path(entry->FilePath) : view_.TablePath)) {
    outcome.Fail(ViewMessage::NameError(TextId::RefusedSameTable, {}));
    return outcome;
  }
  // Held until the entry left the view's own table too, so that no other writer sees it in neither.
  const WriterLockHold hold(view_.Writers());
  if (!hold) {
    outcome.Fail(ViewMessage::WritersBusy(target));
    return outcome;
  }
  Entry copy = *entry;
  if (!move) copy.NewEntryID(random_);
  outcome = AddToTableFile(languages_, target, copy);
  if (!outcome.Ok) return outcome;
  if (written) *written = {target, std::move(copy)};
  // The entry is in the target now; should its removal fail, it is in both tables rather than in none.
  if (!move) return outcome;
  outcome = view_.DeleteEntry(entry);
  // A mixed view removed it from its file already; the table of a table view is written at once, so that the
  // entry stands in one file only.
  if (!outcome.Ok || view_.MixedView) return outcome;
  return view_.WritePendingChanges();
}

std::string EntryTransfer::TargetTableFor(const Entry* entry, const std::string& preferred) const {
  const LanguageRegistry& reg = languages_;
  if (!entry || !reg.HasPair()) return {};
  const fs::path own = view_.MixedView ? fs::path(entry->FilePath) : view_.TablePath;
  const auto isOther = [&](const std::string& name) {
    const fs::path path = FindTablePath(reg, *reg.Language1, name, *reg.Language2);
    return !path.empty() && !SameTable(path, own);
  };
  if (isOther(preferred)) return preferred;
  for (const std::string& name : SortedTableNames(reg, *reg.Language1, *reg.Language2))
    if (isOther(name)) return name;
  return {};
}

ViewOutcome EntryTransfer::OpenOwnTable(const Entry* entry) {
  if (!entry || !view_.MixedView) return {};
  // The entry is gone once the view closes.
  const fs::path path(entry->FilePath);
  ViewOutcome outcome = view_.CloseForReplace();
  if (!outcome.Ok) return outcome;
  view_.TableName = PathNameToAnsi(path.filename()).value_or(std::string());
  view_.SetTablePath(path);
  ViewOutcome loaded = view_.LoadTable();
  outcome.Ok = loaded.Ok;
  outcome.Messages.insert(outcome.Messages.end(), loaded.Messages.begin(), loaded.Messages.end());
  return outcome;
}

MergeStep EntryTransfer::CheckMerge(const Entry* selected) {
  const Entry* source = view_.MergeSource;
  if (!source || !selected) return MergeStep::None;
  if (selected == source || selected->SameID(*source)) {
    view_.MergeSource = nullptr;
    return MergeStep::Ended;
  }
  return MergeStep::AskUser;
}

ViewOutcome EntryTransfer::MergeInto(Entry* target, bool yes) {
  const Entry* source = view_.MergeSource;
  view_.MergeSource = nullptr;
  if (!yes || !source || !target || source == target) return {};
  // The source is removed by what it is, not by a row: its lines are kept before it goes.
  const Entry lines = *source;
  ViewOutcome outcome = view_.DeleteEntry(source);
  if (!outcome.Ok) return outcome;
  MergeEntries(*target, lines);
  view_.EntryEdited(target);
  // A mixed view took the source out of its file already: the target's file follows at once, so that the
  // merged lines are in a file.
  if (view_.MixedView) return view_.WritePendingChanges();
  return outcome;
}

}  // namespace nalo
