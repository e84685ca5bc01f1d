// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Open and save dialogs for files, behind one interface, so that a test can answer them in place of a person.

#include <QString>
#include <filesystem>
#include <memory>
#include <optional>

class QWidget;

namespace nalo {

class ProgramState;

// A file chosen to be written, and which of the dialog's filters was selected for it (0: the first).
struct SaveChoice {
  std::filesystem::path Path;
  int Filter = 0;
};

class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // The file chosen to be opened, or nullopt when the user cancelled. start is the folder to begin in, or a
  // file in it that is offered as the name.
  virtual std::optional<std::filesystem::path> OpenFileName(QWidget* parent, const QString& title,
                                                            const QString& filter,
                                                            const std::filesystem::path& start) = 0;
  // The file chosen to be written; a typed name without extension gets the extension of the file type chosen in
  // the dialog, or defaultSuffix.
  virtual std::optional<std::filesystem::path> SaveFileName(QWidget* parent, const QString& title,
                                                            const QString& filter, const std::filesystem::path& start,
                                                            const QString& defaultSuffix) = 0;
  // SaveFileName, and which filter the user selected; a chooser that can't tell answers the first.
  virtual std::optional<SaveChoice> SaveFileAndFilter(QWidget* parent, const QString& title, const QString& filter,
                                                      const std::filesystem::path& start, const QString& defaultSuffix);
};

// The desktop's file dialogs.
class FileDialogs : public FileChooser {
 public:
  std::optional<std::filesystem::path> OpenFileName(QWidget* parent, const QString& title, const QString& filter,
                                                    const std::filesystem::path& start) override;
  std::optional<std::filesystem::path> SaveFileName(QWidget* parent, const QString& title, const QString& filter,
                                                    const std::filesystem::path& start,
                                                    const QString& defaultSuffix) override;
  std::optional<SaveChoice> SaveFileAndFilter(QWidget* parent, const QString& title, const QString& filter,
                                              const std::filesystem::path& start,
                                              const QString& defaultSuffix) override;
};

// The filter of a file dialog from an interface text that lists descriptions and patterns separated by "|"
// ("Exchange files (*.nalox)|*.nalox|All files (*)|*"); a description without its patterns in parentheses gets
// them. A text without "|" is taken as it stands.
QString FileDialogFilter(const QString& pairs);

// The chooser a dialog uses: the one given, or the desktop's dialogs kept alive by holder.
FileChooser& FilesOrDefault(FileChooser* given, std::unique_ptr<FileChooser>& holder);

// Entry lists (*.lst) are opened and saved starting in the folder of the current pair. Opening may start at a
// file, which is then offered; saving offers name (empty: none).
std::optional<std::filesystem::path> ChooseEntryListToOpen(const ProgramState& state, FileChooser& files,
                                                           QWidget* parent, const std::filesystem::path& start = {});
std::optional<std::filesystem::path> ChooseEntryListToSave(const ProgramState& state, FileChooser& files,
                                                           QWidget* parent, const std::filesystem::path& name = {});

}  // namespace nalo
