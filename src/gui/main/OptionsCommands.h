// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Options menu's commands: the list's column widths, the print settings and the printer, the review
// settings, and the languages of the interface and of the documentation.

#include <string>

#include "gui/main/CommandGroup.h"

namespace nalo {

class OptionsCommands : public CommandGroup {
 public:
  using CommandGroup::CommandGroup;

  void SetColumnWidths();
  void EditPrintSettings();
  void SetUpPrinter();
  void EditReviewSettings();
  void SwitchInterfaceLanguage(const std::string& fileName);
  void SwitchDocumentationLanguage(const std::string& folder);
};

}  // namespace nalo
