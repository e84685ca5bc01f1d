// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/main/TableCommands.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "core/ProgramState.h"
#include "core/backup/TableRescue.h"
#include "core/data/ExchangeFile.h"
#include "core/printing/PageLayout.h"
#include "core/view/TableRecovery.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/QtTranslation.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/main/MainDialogs.h"
#include "gui/main/MainWindow.h"
#include "gui/printing/PrintProgress.h"

namespace nalo {
namespace fs = std::filesystem;

// Works on the entry view shared through view_: dialogs gather the input, view_ does the work and
// window_ reports the resulting ViewOutcome. A cancelled dialog or a missing precondition, such as
// no language pair or an empty view, ends a command early. Commands that open, close or replace
// what the view holds finish with ShowOutcome and then ViewChanged(true), after a failure too. The
// two start folders begin at the user's home and, like the name of the table last erased, are kept
// in this object from one command to the next.
TableCommands::TableCommands(MainWindow& window)
    : CommandGroup(window),
      exchangeFolder_(QDir::homePath().toStdString()),
      exportFolder_(QDir::homePath().toStdString()) {}

void TableCommands::OpenTable() {
  // The dialog works on a copy, so a cancel leaves view_.TableName as it was.
  std::string name = view_.TableName;
  if (!dialogs_.SelectTableFile(name)) return;
  window_.ShowOutcome(view_.OpenTable(name));
  window_.ViewChanged(true);
}

void TableCommands::CloseView() {
  if (!state_.Languages.HasPair()) return;
  // Closing can fail, so its outcome is reported like that of an opening; ImportTable takes the
  // same step before it replaces the view.
  window_.ShowOutcome(view_.CloseForReplace());
  window_.ViewChanged(true);
}

void TableCommands::NewTable() {
  std::string typed;
  if (!AskTableName(TextId::NewTableTitle, TextId::NewTablePrompt, typed)) return;
  window_.ShowOutcome(view_.NewTable(typed));
  window_.ViewChanged(true);
}

void TableCommands::RenameTable() {
  std::string name = view_.TableName;
  if (!dialogs_.SelectTableFile(name)) return;
  // From here on view_ names the chosen table, also when the prompt for the new name is cancelled.
  // RenameTable takes the old name first, then the typed one.
  view_.TableName = name;
  std::string typed;
  if (!AskTableName(TextId::RenameTableTitle, TextId::RenameTablePrompt, typed)) return;
  window_.ShowOutcome(view_.RenameTable(name, typed));
  window_.ViewChanged(true);
}

void TableCommands::EraseTable() {
  std::string name = view_.TableName;
  if (!dialogs_.SelectTableFile(name)) return;
  view_.TableName = name;
  const InterfaceTexts& texts = state_.Interface;
  // The question is joined from the text before the name, the name itself, the text after it and a
  // second line. The name is an ANSI string and needs FromAnsi to become a QString.
  if (!messages_.Confirm(UiText(texts, TextId::ConfirmEraseTableBefore) + FromAnsi(name) +
                         UiText(texts, TextId::ConfirmEraseTableAfter) + QStringLiteral("\r\n") +
                         UiText(texts, TextId::ConfirmEraseTableSecondLine)))
    return;
  const ViewOutcome erased = view_.EraseTable(name);
  // A failed erase leaves the earlier value in place, so the name that RestoreFromBackup falls
  // back on belongs to an erase that succeeded.
  if (erased.Ok) erasedName_ = name;
  window_.ShowOutcome(erased);
  window_.ViewChanged(true);
}

void TableCommands::OpenLastWrong() {
  window_.ShowOutcome(view_.OpenPairList(EntryView::PairList::LastWrong));
  window_.ViewChanged(true);
}

void TableCommands::OpenLeaflet() {
  window_.ShowOutcome(view_.OpenPairList(EntryView::PairList::Leaflet));
  window_.ViewChanged(true);
}

void TableCommands::SaveEntryList() {
  if (view_.Empty()) return;
  // Saving leaves the view as it is, so ViewChanged isn't called here; a cancelled dialog gives no
  // path and nothing is reported.
  if (const std::optional<fs::path> path =
          ChooseEntryListToSave(state_, window_.Files(), &window_, view_.ProposedFileName(".lst")))
    window_.ShowOutcome(view_.SaveEntryList(*path));
}

void TableCommands::OpenEntryList() {
  const std::optional<fs::path> path = ChooseEntryListToOpen(state_, window_.Files(), &window_);
  if (!path) return;
  window_.ShowOutcome(view_.OpenEntryList(*path));
  window_.ViewChanged(true);
}

void TableCommands::ExportTable() {
  if (view_.Empty() || !state_.Languages.HasPair()) return;
  const InterfaceTexts& texts = state_.Interface;
  // The proposed name takes the extension whole, while the last argument gets it without its first
  // character, through substr(1).
  const std::optional<SaveChoice> chosen = window_.Files().SaveFileAndFilter(
      &window_, UiText(texts, TextId::ExportTableTitle), FileDialogFilter(UiText(texts, TextId::ExchangeFileFilter)),
      exchangeFolder_ / view_.ProposedFileName(kExchangeExtension),
      QString::fromStdString(std::string(kExchangeExtension.substr(1))));
  if (!chosen) return;
  // Kept before anything is written, so the next exchange dialog starts here even if the
  // replacement is declined or the export fails.
  exchangeFolder_ = chosen->Path.parent_path();
  // Under filter 0 the name may gain the exchange extension; under another filter path stays
  // exactly what was chosen, and the question below is skipped.
  const fs::path path = chosen->Filter == 0 ? WithExchangeExtension(chosen->Path) : chosen->Path;
  // The dialog asked about the name chosen; the extension given to it may name another file that exists.
  std::error_code ec;
  if (path != chosen->Path && fs::exists(path, ec) &&
      !messages_.Confirm(window_.MessageText(ViewMessage::PathError(TextId::ConfirmReplaceExportFile, path))))
    return;
  const ViewOutcome exported = view_.ExportTable(path);
  // A failure is reported through the window as usual; a success gets a message of its own that
  // names the file written.
  if (!exported.Ok) return window_.ShowOutcome(exported);
  messages_.ShowInformationIcon(
      TextWithPath(
          UiText(texts, TextId::InfoExported) + QStringLiteral("\r\n") + UiText(texts, TextId::InfoExportedFile), path),
      true);
}

void TableCommands::ImportTable() {
  const InterfaceTexts& texts = state_.Interface;
  const std::optional<fs::path> file =
      window_.Files().OpenFileName(&window_, UiText(texts, TextId::ImportTableTitle),
                                   FileDialogFilter(UiText(texts, TextId::ExchangeFileFilter)), exchangeFolder_);
  if (!file) return;
  exchangeFolder_ = file->parent_path();
  ExchangeImport import;
  // The file is read before the view is touched, so one that isn't an exchange file leaves the
  // open table open.
  if (!import.ReadExchange(*file)) {
    window_.ShowOutcome({false, {ViewMessage::PathError(TextId::ErrorNotAnExchangeFile, *file)}});
    return;
  }
  if (state_.Languages.HasPair()) {
    const ViewOutcome closed = view_.CloseForReplace();
    window_.ShowOutcome(closed);
    window_.ViewChanged(true);
    // With the old view still open the import must not go on; the window has already been told of
    // the outcome by now.
    if (!closed.Ok) return;
  }
  // The callback returns true after a success, or after a failure that leaves nothing pending in
  // import; false means a failure with something still pending. It holds import by reference, so
  // it may be called only while this method runs.
  dialogs_.ImportTable(
      import, [this, &import](const std::string& language1, const std::string& language2, const std::string& table) {
        const ViewOutcome imported = view_.ImportTable(import, language1, language2, table);
        window_.ShowOutcome(imported);
        return imported.Ok || !import.Pending();
      });
  // The import may have made another pair current, or none when it took back the languages it created.
  window_.PairChanged();
  window_.ViewChanged(true);
}

void TableCommands::ExportToFile() {
  if (view_.Empty() || !state_.Languages.HasPair()) {
    messages_.ShowInformation(UiText(state_.Interface, TextId::InfoNoTable));
    return;
  }
  // ViewEntries holds pointers, so the entries themselves are copied into a list that the dialog
  // can take.
  Entries entries;
  entries.reserve(view_.ViewEntries.size());
  for (const Entry* entry : view_.ViewEntries) entries.push_back(*entry);
  const fs::path proposed = exportFolder_ / view_.ProposedFileName(".csv");
  // start goes in as the proposed file and may come back changed: with the folder /a and the name
  // b.csv it goes in as /a/b.csv and returns as a folder once a file is chosen. If it returns
  // unchanged, exportFolder_ keeps its value.
  fs::path start = proposed;
  dialogs_.ExportToFile(entries, start);
  // A file was chosen: start is its folder now.
  if (start != proposed) exportFolder_ = start;
}

void TableCommands::ImportFromFile() {
  // The dialog returns the name of a table, which is then opened just as OpenTable does; no name
  // means nothing to open.
  const std::optional<std::string> name = dialogs_.ImportFromFile();
  if (!name) return;
  window_.ShowOutcome(view_.OpenTable(*name));
  window_.ViewChanged(true);
}

void TableCommands::Print() {
  const LanguageRegistry& reg = state_.Languages;
  if (view_.Empty() || !reg.HasPair()) {
    messages_.ShowInformation(UiText(state_.Interface, TextId::InfoNoTable));
    return;
  }
  // Must come before ChoosePrinter, so that the dialog finds the file name already set in the
  // printer.
  ProposePdfName(window_.Printer());
  if (!dialogs_.ChoosePrinter(window_.Printer())) return;
  // A mixed view passes an empty string in place of a table's file name. The HasPair check above
  // is what allows Language1 and Language2 to be dereferenced from here on.
  PrintRequest request = PairPrintRequest(reg, state_.ProgramFolder,
                                          view_.MixedView ? std::string() : view_.TablePath.filename().string());
  request.PageOfPagesText = UiText(state_.Interface, TextId::PrintFooterPageOfPages).toStdString();
  for (const auto& entry : view_.ViewEntries)
    request.Rows.push_back(PrintRowOf(*entry, reg.Language1->Form(), reg.Language2->Form()));
  PrintWithProgress(state_.Interface, std::move(request), *reg.Language1, *reg.Language2, window_.Printer(), &window_,
                    MainWindow::ProgramName());
}

void TableCommands::ProposePdfName(QPrinter& printer) const {
  // A file name would turn a printer that prints on paper into one that writes a PDF file: only a PDF printer,
  // or a desktop without printers, is offered the table's name, in the folder of the last PDF.
  if (printer.outputFormat() != QPrinter::PdfFormat && !QPrinterInfo::availablePrinters().isEmpty()) return;
  const fs::path name = view_.ProposedFileName(".pdf");
  if (name.empty()) return;
  // Only the folder of the last file is reused: /a/old.pdf and the name new.pdf give /a/new.pdf.
  // Without a last file the user's home is taken.
  const fs::path last = printer.outputFileName().toStdString();
  const fs::path folder = last.empty() ? fs::path(QDir::homePath().toStdString()) : last.parent_path();
  printer.setOutputFileName(QString::fromStdString((folder / name).string()));
}

void TableCommands::RestoreFromBackup() {
  const LanguageRegistry& reg = state_.Languages;
  if (!reg.HasPair()) return;
  // Right after an erase, its table is the one most likely wanted back.
  const std::optional<BackupChoice> chosen =
      dialogs_.RestoreFromBackup(view_.TableName.empty() ? erasedName_ : view_.TableName);
  if (!chosen) return;
  // newName only refers to the text inside chosen, so chosen must live until RestoreIntoView
  // returns. An absent new name stays distinct from an empty one.
  const std::optional<std::string_view> newName =
      chosen->NewName ? std::optional<std::string_view>(*chosen->NewName) : std::nullopt;
  window_.ShowOutcome(RestoreIntoView(view_, state_.Backups, reg, chosen->Copy, newName));
  window_.ViewChanged(true);
}

void TableCommands::OfferRescue(const fs::path& damaged) {
  const InterfaceTexts& texts = state_.Interface;
  // This reading only supplies the figures for the question; RescueIntoNewTable gets the path of
  // the damaged file, not this result.
  const RescuedTable read = ReadDamagedTable(state_.Languages, damaged);
  const auto count = [&texts](std::size_t n) { return InterfaceCount(texts.InterfaceFile, n); };
  const QString found = count(read.Found.size());
  // A negative StatedCount means there is no stated number to compare with. With 40 entries found
  // and 50 stated the text gets both numbers; with -1 it gets only the 40.
  const QString told =
      read.StatedCount >= 0
          ? UiText(texts, TextId::TableDamagedCounted).arg(found, count(static_cast<std::size_t>(read.StatedCount)))
          : UiText(texts, TextId::TableDamagedUncounted).arg(found);
  if (!messages_.Confirm(TextWithPath(told, damaged) + QStringLiteral("\r\n\r\n") +
                         UiText(texts, TextId::ConfirmRescueTable)))
    return;
  // The proposal uses the file's name without folder or extension: /a/words.x gives "words".
  const QString proposed =
      UiText(texts, TextId::RescueTableDefaultName).arg(PathText(damaged.filename().replace_extension()));
  std::string typed;
  if (!AskTableName(TextId::RescueTableTitle, TextId::NewTablePrompt, typed, proposed)) return;
  window_.ShowOutcome(RescueIntoNewTable(view_, state_.Languages, damaged, typed));
  window_.ViewChanged(true);
}

// Returns false on a cancel and leaves name untouched; on true, name holds the typed text as ANSI.
// proposed is what the input field starts with.
bool TableCommands::AskTableName(TextId caption, TextId prompt, std::string& name, const QString& proposed) {
  QString typed = proposed;
  // Text without an ANSI form is turned down while the dialog is still open, so the conversion
  // after it is expected to succeed and the empty string is only its fallback.
  const InputCheck check = [this](const QString& value) {
    return TypedAnsiText(value, state_.Interface, messages_).has_value();
  };
  if (!messages_.InputText(UiText(state_.Interface, caption), UiText(state_.Interface, prompt), typed, check))
    return false;
  name = ToAnsi(typed).value_or(std::string());
  return true;
}

}  // namespace nalo
