// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/tables/OtherProgramExport.h"

#include <QDir>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/ProgramState.h"
#include "core/interchange/OtherProgramTable.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"

namespace nalo {
namespace fs = std::filesystem;

// Qt takes the patterns from the parentheses and splits filters at two semicolons, so the result
// has the shape "CSV (*.csv);;TSV (*.tsv);;KVTML (*.kvtml)", with the captions in the interface
// language.
QString ExportFilter(const InterfaceTexts& texts) {
  return QStringList{UiText(texts, TextId::FormatCsv) + QStringLiteral(" (*.csv)"),
                     UiText(texts, TextId::FormatTsv) + QStringLiteral(" (*.tsv)"),
                     UiText(texts, TextId::FormatKvtml) + QStringLiteral(" (*.kvtml)")}
      .join(QStringLiteral(";;"));
}

bool ExportToFile(ProgramState& state, const Entries& entries, QWidget* parent, MessageService* messages,
                  FileChooser* files, fs::path* start) {
  // Without a language pair there is nothing to export for, and the function ends without a dialog
  // or a message.
  if (!state.Languages.HasPair()) return false;
  DialogServices services(state, messages, files);
  MessageService& service = services.Messages();
  FileChooser& chooser = services.Files();
  const InterfaceTexts& texts = state.Interface;
  const fs::path home = QDir::homePath().toStdString();
  const std::optional<fs::path> file =
      chooser.SaveFileName(parent, UiText(texts, TextId::ExportFileTitle), ExportFilter(texts),
                           start && !start->empty() ? *start : home, QStringLiteral("csv"));
  if (!file) return false;
  // The folder is remembered as soon as a file is chosen, so it also changes when the type is
  // refused or the writing fails below. A cancelled dialog leaves it as it was.
  if (start) *start = file->parent_path();
  // The flashcard text export is only read: a .txt file doesn't say which of the formats it should hold.
  const std::optional<OtherProgramFormat> format = OtherProgramFormatOfName(*file);
  // A file type that isn't recognized ends here too, before anything is written to the file.
  if (!format || *format == OtherProgramFormat::Anki) {
    service.ShowError(TextWithPath(UiText(texts, TextId::ErrorExportFileType), *file));
    return false;
  }
  if (!WriteOtherProgramFile(*file, *format, state.Languages, entries)) {
    service.ShowError(TextWithPath(UiText(texts, TextId::ErrorNotExported), *file));
    return false;
  }
  service.ShowInformationIcon(TextWithPath(UiText(texts, TextId::InfoExportedToFile), *file), true);
  return true;
}

}  // namespace nalo
