// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interface/CommandLine.h"

#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace {

std::string_view WithoutPrefix(std::string_view argument) {
  // Removes one character at most, so "--x" leaves "-x" and its letter is '-'. The prefix is
  // optional: "p" and "-P" both give 'p'.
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
  // Everything after the letter, its case kept: "-lDE" gives "DE".
  const std::string_view rest = WithoutPrefix(argument);
  return rest.empty() ? std::string() : std::string(rest.substr(1));
}

ProgramArguments::ProgramArguments(std::vector<std::string> arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string& argument = arguments[i];
    if (argument == kPrintPdfOption) {
      printPdf_ = true;
      // The next argument is taken as the file whatever it looks like. When the option comes last,
      // the name is left unset.
      if (i + 1 < arguments.size()) pdfFile_ = std::move(arguments[++i]);
    } else if (argument.starts_with(kPrintPdfOption) && argument[kPrintPdfOption.size()] == '=') {
      // Only "=" right after the option counts; a longer word that merely begins like it stays an
      // ordinary argument.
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
  // Positions count from 1, as in argv.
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
  // The first match wins. An empty answer can also mean that the switch is absent, which HasSwitch
  // tells apart.
  for (const std::string& argument : arguments_)
    if (SwitchLetterOf(argument) == wanted) return SwitchValueOf(argument);
  return {};
}

namespace {

constexpr std::string_view kHandoverWord = "args";
constexpr std::string_view kHexDigits = "0123456789abcdef";

int HexValue(char c) {
  const std::size_t at = kHexDigits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::optional<std::string> HandoverLine(const ProgramArguments& arguments) {
  if (arguments.Arguments().size() > kHandoverArgumentsMax) return std::nullopt;
  std::string line(kHandoverWord);
  for (const std::string& argument : arguments.Arguments()) {
    line += ' ';
    for (const char c : argument) {
      const auto byte = static_cast<unsigned char>(c);
      line += kHexDigits[byte >> 4];
      line += kHexDigits[byte & 0xF];
    }
  }
  if (line.size() > kHandoverLineMax) return std::nullopt;
  return line;
}

std::optional<ProgramArguments> ParseHandoverLine(std::string_view line) {
  if (line.size() > kHandoverLineMax || !line.starts_with(kHandoverWord)) return std::nullopt;
  line.remove_prefix(kHandoverWord.size());
  std::vector<std::string> arguments;
  while (!line.empty()) {
    if (line.front() != ' ' || arguments.size() == kHandoverArgumentsMax) return std::nullopt;
    line.remove_prefix(1);
    const std::string_view hex = line.substr(0, line.find(' '));
    line.remove_prefix(hex.size());
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string& argument = arguments.emplace_back();
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      const int high = HexValue(hex[i]);
      const int low = HexValue(hex[i + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      argument += static_cast<char>(high * 16 + low);
    }
  }
  return ProgramArguments(std::move(arguments));
}

}  // namespace nalo
