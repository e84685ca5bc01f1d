#include "gui/dialogs/FileChooser.h"

#include <QFileDialog>
#include <QRegularExpression>

#include "core/ProgramState.h"
#include "core/data/PairFolders.h"
#include "gui/dialogs/DialogHelpers.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

QString PathText(const fs::path& path) {
  return QString::fromStdString(path.string());
}

std::optional<fs::path> Chosen(const QString& name) {
  if (name.isEmpty()) return std::nullopt;
  return fs::path(name.toStdString());
}

QString EntryListFilter(const ProgramState& state) {
  return DialogText(state, 127) + QStringLiteral(" (*.lst)");
}

fs::path PairFolderOrHome(const ProgramState& state) {
  const LanguageRegistry& reg = state.Languages;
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
  QFileDialog dialog(parent, title, PathText(start), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(defaultSuffix);
  // A name typed without extension gets the one of the file type chosen, so that the type decides the format.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
    const QRegularExpressionMatch suffix = QRegularExpression(QStringLiteral("\\(\\*\\.(\\w+)\\)")).match(filter);
    if (suffix.hasMatch()) dialog.setDefaultSuffix(suffix.captured(1));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return Chosen(dialog.selectedFiles().front());
}

FileChooser& FilesOrDefault(FileChooser* given, std::unique_ptr<FileChooser>& holder) {
  if (given) return *given;
  holder = std::make_unique<FileDialogs>();
  return *holder;
}

std::optional<fs::path> ChooseEntryListToOpen(const ProgramState& state, FileChooser& files, QWidget* parent,
                                              const fs::path& start) {
  return files.OpenFileName(parent, QString(), EntryListFilter(state), start.empty() ? PairFolderOrHome(state) : start);
}

std::optional<fs::path> ChooseEntryListToSave(const ProgramState& state, FileChooser& files, QWidget* parent) {
  return files.SaveFileName(parent, QString(), EntryListFilter(state), PairFolderOrHome(state), QStringLiteral("lst"));
}

}  // namespace nalo
