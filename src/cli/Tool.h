// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// nalo-tool: the engine from a terminal. Each verb group registers its subcommands on the CLI11 app.

#include <chrono>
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
#include "core/WriterLock.h"
#include "core/data/LanguageRegistry.h"
#include "core/text/TextRules.h"

namespace nalo::cli {

// A failure to report: one line on stderr, exit status 2.
class ToolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ToolContext {
 public:
  ToolContext(std::istream& in, std::ostream& out, std::ostream& err, std::filesystem::path executableFolder);
  ~ToolContext();
  ToolContext(const ToolContext&) = delete;
  ToolContext& operator=(const ToolContext&) = delete;

  std::istream& In;
  std::ostream& Out;
  std::ostream& Err;
  std::string HomeOption;  // --home
  int ExitCode = 0;        // a yes/no verb sets 1 for no
  // How long a writing verb waits for another writer of the program folder.
  std::chrono::milliseconds WriterWait = kWriterLockWait;

  // --home, else NALO_HOME, else the tool's own folder.
  std::filesystem::path ProgramFolder() const;
  // The program-wide state of the program folder, with its languages loaded on first use.
  ProgramState& State();
  LanguageRegistry& Languages() { return State().Languages; }
  // The language with this name (any case), or ToolError.
  Language& LanguageNamed(const std::string& terminalName);
  RandomSource& Random() { return random_; }
  // A verb that writes calls this first. While the program runs on the program folder it holds the folder's
  // lock, and the tool changes nothing there (the program would write its own view over it); otherwise the
  // tool takes the writers' lock of the folder and holds it until the verb ends, so that its whole
  // read-change-write stands between those of other writers. ToolError when the program runs, or another
  // writer holds the folder for longer than a writer waits. With a target, only a target inside the program
  // folder is refused or locked.
  void BeginWriting(const std::filesystem::path& target = {});
  // The file of which this run could not keep a backup, answered once; none before the state exists.
  std::optional<std::filesystem::path> TakeBackupFailure() {
    return state_ ? state_->Backups.TakeFailure() : std::nullopt;
  }
  // Replaces the clock's seed, so that a run can be replayed.
  void SeedRandom(unsigned seed) { random_ = ClockSeededRandom(seed); }

 private:
  std::unique_ptr<ProgramState> NewState();

  std::filesystem::path executableFolder_;
  ClockSeededRandom random_;
  std::unique_ptr<ProgramState> state_;
  bool languagesLoaded_ = false;
  bool holdsWriters_ = false;
};

// Standard input is read only up to these limits, so that an endless or huge input can't exhaust the memory:
// a whole input (an item text) and one line (an answer, a request of a batch).
inline constexpr std::size_t kInputLimit = std::size_t{1} << 20;
inline constexpr std::size_t kInputLineLimit = std::size_t{1} << 20;
// All of the input; ToolError when it holds more than kInputLimit bytes.
std::string ReadWholeInput(std::istream& in);
// The next line of the input without its line break (LF, or CR LF); false at its end. ToolError for a line
// longer than kInputLineLimit bytes.
[[nodiscard]] bool ReadInputLine(std::istream& in, std::string& line);

// Terminal text (UTF-8) to stored bytes of a language's texts by its rules (Windows-1252 for texts of no
// language); ToolError for a character that they can't hold.
std::string FromTerminal(std::string_view utf8, const TextRules& rules = Windows1252Rules());
std::string ToTerminal(std::string_view bytes, const TextRules& rules = Windows1252Rules());
// A name (of a language, a table, a list) typed on the terminal in its stored form: Windows-1252 where it fits,
// else UTF-8; ToolError for malformed UTF-8.
std::string NameFromTerminal(std::string_view utf8);
// A stored name for the terminal: a control character in it (from a file that holds one) is shown as \xNN, so
// that it can neither break a line nor act on the terminal.
std::string NameToTerminal(std::string_view name);
std::string PathText(const std::filesystem::path& path);
// The interface texts of the language the program shows (settings.ini, else English).
void LoadProgramTexts(ProgramState& state);

void AddLangVerbs(CLI::App& app, ToolContext& ctx);
void AddListVerbs(CLI::App& app, ToolContext& ctx);
void AddExprVerbs(CLI::App& app, ToolContext& ctx);
void AddTableVerbs(CLI::App& app, ToolContext& ctx);
void AddAnswerVerb(CLI::App& app, ToolContext& ctx);
void AddPairVerbs(CLI::App& app, ToolContext& ctx);
void AddSourceVerbs(CLI::App& app, ToolContext& ctx);
void AddExchangeVerbs(CLI::App& app, ToolContext& ctx);
void AddOtherProgramFileVerbs(CLI::App& app, ToolContext& ctx);
void AddItemVerbs(CLI::App& app, ToolContext& ctx);
void AddShowRunVerb(CLI::App& app, ToolContext& ctx);
void AddTestVerb(CLI::App& app, ToolContext& ctx);
void AddSearchVerb(CLI::App& app, ToolContext& ctx);
void AddBackupVerbs(CLI::App& app, ToolContext& ctx);
void AddReviewVerbs(CLI::App& app, ToolContext& ctx);

// Runs the tool on args (without the program name) and answers the exit status.
int RunTool(const std::vector<std::string>& args, ToolContext& ctx);

}  // namespace nalo::cli
