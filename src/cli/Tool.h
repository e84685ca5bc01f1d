#pragma once
// nalo-tool: the engine from a terminal. Each verb group registers its subcommands on the CLI11 app.

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "core/ProgramState.h"
#include "core/Random.h"
#include "core/data/LanguageRegistry.h"

namespace nalo::cli {

// A failure to report: one line on stderr, exit status 2.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ToolContext {
 public:
  ToolContext(std::istream& in, std::ostream& out, std::ostream& err, std::filesystem::path executableFolder);

  std::istream& In;
  std::ostream& Out;
  std::ostream& Err;
  std::string HomeOption;  // --home
  int ExitCode = 0;        // a yes/no verb sets 1 for no

  // --home, else NALO_HOME, else the tool's own folder.
  std::filesystem::path ProgramFolder() const;
  // The program-wide state of the program folder, with its languages loaded on first use.
  ProgramState& State();
  LanguageRegistry& Languages() { return State().Languages; }
  // The language with this name (any case), or ToolError.
  Language& LanguageNamed(const std::string& terminalName);
  RandomSource& Random() { return random_; }

 private:
  std::filesystem::path executableFolder_;
  ClockSeededRandom random_;
  std::unique_ptr<ProgramState> state_;
};

// Terminal text (UTF-8) to stored Windows-1252 bytes; ToolError for a character outside Windows-1252.
std::string FromTerminal(std::string_view utf8);
std::string ToTerminal(std::string_view ansi);
std::string PathText(const std::filesystem::path& path);

void AddLangVerbs(CLI::App& app, ToolContext& ctx);
void AddListVerbs(CLI::App& app, ToolContext& ctx);
void AddExprVerbs(CLI::App& app, ToolContext& ctx);
void AddTableVerbs(CLI::App& app, ToolContext& ctx);
void AddAnswerVerb(CLI::App& app, ToolContext& ctx);
void AddPairVerbs(CLI::App& app, ToolContext& ctx);
void AddSourceVerbs(CLI::App& app, ToolContext& ctx);
void AddExchangeVerbs(CLI::App& app, ToolContext& ctx);
void AddItemVerbs(CLI::App& app, ToolContext& ctx);
void AddSearchVerb(CLI::App& app, ToolContext& ctx);

// Runs the tool on args (without the program name) and answers the exit status.
int RunTool(const std::vector<std::string>& args, ToolContext& ctx);

}  // namespace nalo::cli
