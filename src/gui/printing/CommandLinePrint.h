// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// nalo -1LANG1 -2LANG2 -fTABLE --print-pdf FILE: prints a table to a PDF file with the stored print settings,
// for handouts made by scripts, without showing a window.

#include <ostream>

namespace nalo {

class ProgramArguments;
class ProgramState;

// Reads settings.ini for the interface language and the print settings, and writes nothing but the PDF file.
// Switches that would open a dialog or start a test or a show are not looked at. Answers the exit status: 0, or
// 2 after writing the interface text of the failure to err.
int PrintTableToPdf(ProgramState& state, const ProgramArguments& args, std::ostream& err);

}  // namespace nalo
