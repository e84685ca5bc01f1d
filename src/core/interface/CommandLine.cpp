#include "core/interface/CommandLine.h"

#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace {

std::string_view WithoutPrefix(std::string_view argument) {
  if (!argument.empty() && (argument.front() == '-' || argument.front() == '/')) argument.remove_prefix(1);
  return argument;
}

}  // namespace

std::optional<char> SwitchLetterOf(std::string_view argument) {
  const std::string_view rest = WithoutPrefix(argument);
  if (rest.empty()) return std::nullopt;
  return LowerAnsiChar(rest.front());
}

std::string SwitchValueOf(std::string_view argument) {
  const std::string_view rest = WithoutPrefix(argument);
  return rest.empty() ? std::string() : std::string(rest.substr(1));
}

ProgramArguments::ProgramArguments(std::vector<std::string> arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string& argument = arguments[i];
    if (argument == kPrintPdfOption) {
      printPdf_ = true;
      if (i + 1 < arguments.size()) pdfFile_ = std::move(arguments[++i]);
    } else if (argument.starts_with(kPrintPdfOption) && argument[kPrintPdfOption.size()] == '=') {
      printPdf_ = true;
      pdfFile_ = argument.substr(kPrintPdfOption.size() + 1);
    } else {
      arguments_.push_back(std::move(argument));
    }
  }
}

ProgramArguments ProgramArguments::FromMain(int argc, const char* const* argv) {
  ProgramArguments arguments(std::vector<std::string>(argv + 1, argv + argc));
  // Names (of languages and tables) are stored in Windows-1252 where they fit, else as UTF-8.
  for (std::string& argument : arguments.arguments_)
    if (auto name = NameFromUtf8(argument)) argument = std::move(*name);
  return arguments;
}

std::optional<char> ProgramArguments::SwitchLetter(int i) const {
  if (i < 1 || i > Count()) return std::nullopt;
  return SwitchLetterOf(arguments_[static_cast<std::size_t>(i - 1)]);
}

bool ProgramArguments::HasSwitch(char letter) const {
  const char wanted = LowerAnsiChar(letter);
  for (const std::string& argument : arguments_)
    if (SwitchLetterOf(argument) == wanted) return true;
  return false;
}

std::string ProgramArguments::SwitchValue(char letter) const {
  const char wanted = LowerAnsiChar(letter);
  for (const std::string& argument : arguments_)
    if (SwitchLetterOf(argument) == wanted) return SwitchValueOf(argument);
  return {};
}

}  // namespace nalo
