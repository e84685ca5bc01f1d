/*
 * Writes the given entries to a file of the user's choice, whose name decides the format.
 * ExportToFile asks for the file, derives the format from its name and hands both to the writer,
 * then reports the outcome through the message service. It returns true only after a successful
 * write; without a language pair or a chosen file it returns false and shows nothing.
 */
#include "gui/tables/ForeignExport.h"

#include <QDir>
#include <QStringList>
#include <memory>
#include <optional>

#include "core/ProgramState.h"
#include "core/interchange/ForeignTable.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/FileChooser.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

constexpr int kTextTitle = 368;
constexpr int kTextCsvFiles = 370;
constexpr int kTextTsvFiles = 371;
constexpr int kTextKvtmlFiles = 373;
constexpr int kTextExported = 398;
constexpr int kTextUnknownType = 399;

}  // namespace

// Offers just the formats that can be written; Qt expects the filters to be separated by two
// semicolons.
QString ExportFilter(const InterfaceLanguage& texts) {
  return QStringList{UiText(texts, kTextCsvFiles) + QStringLiteral(" (*.csv)"),
                     UiText(texts, kTextTsvFiles) + QStringLiteral(" (*.tsv)"),
                     UiText(texts, kTextKvtmlFiles) + QStringLiteral(" (*.kvtml)")}
      .join(QStringLiteral(";;"));
}

bool ExportToFile(ProgramState& state, const Entries& entries, QWidget* parent, MessageService* messages,
                  FileChooser* files) {
  if (!state.Languages.HasPair()) return false;
  // The holder is declared before the reference and lives until the function returns, so a service
  // made for this call outlasts its last message.
  std::unique_ptr<MessageService> messageHolder;
  MessageService& service = MessagesOrDefault(state, messages, messageHolder);
  std::unique_ptr<FileChooser> fileHolder;
  FileChooser& chooser = FilesOrDefault(files, fileHolder);
  const InterfaceLanguage& texts = state.Interface;
  const std::optional<fs::path> file =
      chooser.SaveFileName(parent, UiText(texts, kTextTitle), ExportFilter(texts),
                           fs::path(QDir::homePath().toStdString()), QStringLiteral("csv"));
  if (!file) return false;
  // The flashcard text export is only read: a .txt file doesn't say which of the formats it should hold.
  const std::optional<ForeignFormat> format = ForeignFormatOfName(*file);
  // An unrecognised name is refused here, before the writer is called, so this error leaves the
  // disk as it was.
  if (!format || *format == ForeignFormat::Anki) {
    service.ShowError(TextWithPath(UiText(texts, kTextUnknownType), *file));
    return false;
  }
  if (!WriteForeignFile(*file, *format, state.Languages, entries)) {
    service.ShowError(TextWithPath(UiText(texts, TextId::ErrorNotExported), *file));
    return false;
  }
  service.ShowInformationIcon(TextWithPath(UiText(texts, kTextExported), *file), true);
  return true;
}

}  // namespace nalo
