// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Export to file: entries written as a vocabulary file of another program (CSV, TSV or KVTML), the format
// chosen by the type of the file that the user names.

#include <QString>

#include "core/data/Entry.h"

class QWidget;

namespace nalo {

class FileChooser;
class InterfaceTexts;
class MessageService;
class ProgramState;

// The save dialog's filter: CSV, TSV and KVTML files.
QString ExportFilter(const InterfaceTexts& texts);

// Asks for the file and writes the entries of the current pair into it; reports success or failure with the
// path. Answers whether the file was written. Messages and file dialogs go to the given services, or to the
// program's own. start, when given, is where the dialog begins (a folder, or a file in it that is offered as the
// name; the home folder when empty), and becomes the folder of the file chosen.
bool ExportToFile(ProgramState& state, const Entries& entries, QWidget* parent, MessageService* messages = nullptr,
                  FileChooser* files = nullptr, std::filesystem::path* start = nullptr);

}  // namespace nalo
