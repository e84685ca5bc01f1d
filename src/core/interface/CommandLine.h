// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Command-line switches: every program argument may carry a switch letter and a value.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nalo {

// The switch letter of one argument: the first character of its lower-case form after one leading "-" or "/";
// none for an empty argument or one that is only "-" or "/".
std::optional<char> SwitchLetterOf(std::string_view argument);

// The value of one argument: the argument as typed without its "-" or "/" and without its letter.
std::string SwitchValueOf(std::string_view argument);

// Printing the view to a PDF file without showing the window: "--print-pdf FILE" or "--print-pdf=FILE".
inline constexpr std::string_view kPrintPdfOption = "--print-pdf";

class ProgramArguments {
 public:
  // The arguments after the program name, as Windows-1252 texts. The option --print-pdf and its file are taken
  // out, so that the file's name can't be read as a switch.
  explicit ProgramArguments(std::vector<std::string> arguments);
  // From main's arguments, which are UTF-8 on this system, each in the stored form of a name (NameFromUtf8):
  // Windows-1252 where it fits, else UTF-8. The PDF file's name stays UTF-8.
  static ProgramArguments FromMain(int argc, const char* const* argv);

  // Whether --print-pdf was given, and the file named with it (empty when none followed).
  [[nodiscard]] bool PrintPdf() const { return printPdf_; }
  const std::string& PdfFile() const { return pdfFile_; }

  int Count() const { return static_cast<int>(arguments_.size()); }
  // The arguments as given, without --print-pdf and its file.
  const std::vector<std::string>& Arguments() const { return arguments_; }

  // The switch letter of argument i (1-based), or none.
  std::optional<char> SwitchLetter(int i) const;
  // Whether any argument has the letter (compared in lower case).
  [[nodiscard]] bool HasSwitch(char letter) const;
  // The value of the first argument with the letter; empty when there is none.
  std::string SwitchValue(char letter) const;

 private:
  std::vector<std::string> arguments_;
  bool printPdf_ = false;
  std::string pdfFile_;
};

// A later start hands its arguments to the running program as one line: "args", then each argument as a space
// and its bytes in hexadecimal, so that no byte of an argument can end the line or split it. The line is at
// most kHandoverLineMax bytes long and carries at most kHandoverArgumentsMax arguments; a start with more says
// only that it was started.
inline constexpr std::size_t kHandoverLineMax = 4096;
inline constexpr std::size_t kHandoverArgumentsMax = 32;
// The line for arguments; none when they are too many or too long to be handed over.
std::optional<std::string> HandoverLine(const ProgramArguments& arguments);
// The arguments of a line that HandoverLine made (without its line end); none for any other line.
std::optional<ProgramArguments> ParseHandoverLine(std::string_view line);

}  // namespace nalo
