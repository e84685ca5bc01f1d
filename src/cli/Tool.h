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
#include "core/text/CodePage.h"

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
  // A verb that writes calls this first: while the program runs on the program folder it holds the folder's
  // lock, and the tool changes nothing there (the program would write its own view over it). With a target,
  // only a target inside the program folder is refused.
  void RefuseWhileProgramRuns(const std::filesystem::path& target = {}) const;
  // Replaces the clock's seed, so that a run can be replayed.
  void SeedRandom(unsigned seed) { random_ = ClockSeededRandom(seed); }

 private:
  std::filesystem::path executableFolder_;
  ClockSeededRandom random_;
  std::unique_ptr<ProgramState> state_;
};

// Terminal text (UTF-8) to stored bytes of a code page (Windows-1252 unless a language's texts ask for another);
// ToolError for a character outside it.
std::string FromTerminal(std::string_view utf8, CodePage page = CodePage::Cp1252);
std::string ToTerminal(std::string_view bytes, CodePage page = CodePage::Cp1252);
// A stored name for the terminal: a control character in it (from a file that holds one) is shown as \xNN, so
// that it can neither break a line nor act on the terminal.
std::string NameToTerminal(std::string_view ansi);
std::string PathText(const std::filesystem::path& path);

void AddLangVerbs(CLI::App& app, ToolContext& ctx);
void AddListVerbs(CLI::App& app, ToolContext& ctx);
void AddExprVerbs(CLI::App& app, ToolContext& ctx);
void AddTableVerbs(CLI::App& app, ToolContext& ctx);
void AddAnswerVerb(CLI::App& app, ToolContext& ctx);
void AddPairVerbs(CLI::App& app, ToolContext& ctx);
void AddSourceVerbs(CLI::App& app, ToolContext& ctx);
void AddExchangeVerbs(CLI::App& app, ToolContext& ctx);
void AddForeignFileVerbs(CLI::App& app, ToolContext& ctx);
void AddItemVerbs(CLI::App& app, ToolContext& ctx);
void AddShowRunVerb(CLI::App& app, ToolContext& ctx);
void AddTestVerb(CLI::App& app, ToolContext& ctx);
void AddSearchVerb(CLI::App& app, ToolContext& ctx);
void AddReviewVerbs(CLI::App& app, ToolContext& ctx);

// Runs the tool on args (without the program name) and answers the exit status.
int RunTool(const std::vector<std::string>& args, ToolContext& ctx);

}  // namespace nalo::cli
