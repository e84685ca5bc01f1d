#include "core/interface/CommandLine.h"

#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"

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

ProgramArguments ProgramArguments::FromMain(int argc, const char* const* argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) {
    const std::string_view utf8(argv[i]);
    auto ansi = EncodeFromUtf8(utf8);
    arguments.push_back(ansi ? std::move(*ansi) : std::string(utf8));
  }
  return ProgramArguments(std::move(arguments));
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
