// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/FileChooser.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <algorithm>

#include "core/ProgramState.h"
#include "core/data/PairFolders.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

// Asks for file paths through Qt's file dialogs and hands them on as optional paths, where no
// value means that the user cancelled, which Qt reports as an empty name. The entry list functions
// at the end add the filter and a starting folder, and work through whichever FileChooser they are
// given. FileDialogs is the implementation that FilesOrDefault creates when the caller has none.
std::optional<fs::path> Chosen(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return fs::path(name.toStdString());
}

QString EntryListFilter(const ProgramState& state) {
  return UiText(state.Interface, TextId::EntryListFileType) + QStringLiteral(" (*.lst)");
}

fs::path PairFolderOrHome(const ProgramState& state) {
  const LanguageRegistry& reg = state.Languages;
  // The pair's languages are dereferenced below, so without a pair the program's folder is used.
  if (!reg.HasPair()) return state.ProgramFolder;
  return PairFolder(reg, *reg.Language1, *reg.Language2);
}

}  // namespace

std::optional<fs::path> FileDialogs::OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                                                  const fs::path& start) {
  return Chosen(QFileDialog::getOpenFileName(parent, title, PathText(start), filter));
}

std::optional<fs::path> FileDialogs::SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                                  const fs::path& start, const QString& defaultSuffix) {
  const std::optional<SaveChoice> chosen = SaveFileAndFilter(parent, title, filter, start, defaultSuffix);
  if (!chosen) return std::nullopt;
  return chosen->Path;
}

// The default for choosers that only supply SaveFileName: it reports the first filter. FileDialogs
// goes the other way round, with SaveFileName calling SaveFileAndFilter, so it needs its own
// version of both; with this default the two would call each other without end.
std::optional<SaveChoice> FileChooser::SaveFileAndFilter(QWidget* parent, const QString& title, const QString& filter,
                                                         const fs::path& start, const QString& defaultSuffix) {
  const std::optional<fs::path> path = SaveFileName(parent, title, filter, start, defaultSuffix);
  if (!path) return std::nullopt;
  return SaveChoice{*path, 0};
}

std::optional<SaveChoice> FileDialogs::SaveFileAndFilter(QWidget* parent, const QString& title, const QString& filter,
                                                         const fs::path& start, const QString& defaultSuffix) {
  QFileDialog dialog(parent, title, PathText(start), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(defaultSuffix);
  // A name typed without extension gets the one of the file type chosen, so that the type decides the format.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    // Only a filter with a single plain pattern matches: "Text (*.txt)" sets txt, while "Web
    // (*.htm *.html)" leaves the previous suffix in place.
    const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)\\)")).match(filter);
    if (suffix.hasMatch()) dialog.setDefaultSuffix(suffix.captured(1));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  const std::optional<fs::path> path = Chosen(dialog.selectedFiles().front());
  if (!path) return std::nullopt;
  // indexOf() answers -1 when the selected filter is not in the list, and max turns that into the
  // first filter.
  return SaveChoice{*path, std::max(0, static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())))};
}

// Converts description and pattern pairs separated by bars into Qt's form:
// "Lists|*.lst;*.txt|All|*" becomes "Lists (*.lst *.txt);;All (*)". Text without a bar is taken to
// be in Qt's form already.
QString FileDialogFilter(const QString& pairs) {
  if (!pairs.contains(QLatin1Char('|'))) return pairs;
  const QStringList parts = pairs.split(QLatin1Char('|'));
  QStringList filters;
  // The bound i + 1 drops a last description that has no patterns after it.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
    const QString& description = parts[i];
    // The dialog takes the patterns from the parentheses at the end of each filter.
    filters << (description.endsWith(QLatin1Char(')'))
                    ? description
                    : description + QStringLiteral(" (") + patterns + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

// The caller keeps holder alive as long as it uses the reference; when a chooser is given, holder
// is left untouched.
FileChooser& FilesOrDefault(FileChooser* given, std::unique_ptr<FileChooser>& holder) {
  if (given) return *given;
  holder = std::make_unique<FileDialogs>();
  return *holder;
}

std::optional<fs::path> ChooseEntryListToOpen(const ProgramState& state, FileChooser& files, QWidget* parent,
                                              const fs::path& start) {
  return files.OpenFileName(parent, QString(), EntryListFilter(state), start.empty() ? PairFolderOrHome(state) : start);
}

std::optional<fs::path> ChooseEntryListToSave(const ProgramState& state, FileChooser& files, QWidget* parent,
                                              const fs::path& name) {
  // The path operator lets an absolute name replace the folder, so only a relative name lands in
  // the pair's folder.
  return files.SaveFileName(parent, QString(), EntryListFilter(state), PairFolderOrHome(state) / name,
                            QStringLiteral("lst"));
}

}  // namespace nalo
