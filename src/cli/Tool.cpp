// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Tool.h"

#include <iostream>
#include <istream>

#include "core/ProgramFolder.h"
#include "core/ProgramLock.h"
#include "core/data/LanguageRegistry.h"
#include "core/settings/IniFile.h"
#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo::cli {

// Holds what the verbs share: the context with its streams, program folder, state and writers'
// lock, the conversion of text between terminal and stored bytes, bounded reading of input, and
// RunTool, which builds the command line and runs it. State makes the program state on first use
// and loads the languages once; BeginWriting must come before that load, so that a writer reads
// them inside its lock. The lock then stays held until the context is destroyed. Verbs report
// failures by throwing ToolError, which ParseAndRun turns into a message and exit status 2.
ToolContext::ToolContext(std::istream& in, std::ostream& out, std::ostream& err, std::filesystem::path executableFolder)
    : In(in), Out(out), Err(err), executableFolder_(std::move(executableFolder)) {}

std::filesystem::path ToolContext::ProgramFolder() const {
  // A given --home wins over every other way to find the folder. The option is filled during
  // parsing, so the answer is right only from within a verb's callback or later.
  if (!HomeOption.empty()) return std::filesystem::path(HomeOption);
  return FindProgramFolder(executableFolder_);
}

ToolContext::~ToolContext() {
  // Released only if BeginWriting got the lock; the flag also implies that state_ exists, because
  // BeginWriting makes it first.
  if (holdsWriters_) state_->Writers.Release();
}

ProgramState& ToolContext::State() {
  // The state exists before the languages are read, so that a writer reads them inside its lock.
  if (!state_) state_ = NewState();
  if (!languagesLoaded_) {
    state_->Languages.LoadLanguages();
    // Set after the load, so that a load that throws is tried again at the next call and not taken
    // as done.
    languagesLoaded_ = true;
  }
  return *state_;
}

std::unique_ptr<ProgramState> ToolContext::NewState() {
  // The interface texts (of `test`) are found as the program beside the tool finds them.
  return std::make_unique<ProgramState>(ProgramFolder(), random_, InstallFolder(executableFolder_));
}

void ToolContext::BeginWriting(const std::filesystem::path& target) {
  namespace fs = std::filesystem;
  const fs::path folder = ProgramFolder();
  if (!target.empty()) {
    std::error_code ec;
    const fs::path inside =
        fs::weakly_canonical(fs::absolute(target), ec).lexically_relative(fs::weakly_canonical(folder, ec));
    // A target outside the program folder needs no lock. With the folder /n, the target /n/a/x
    // gives a/x and goes on, while /t/x gives ../t/x and returns here. An empty result means no
    // relative path could be formed and counts as outside. Comparing the first part, not the first
    // characters, keeps a file named "..x" inside.
    if (inside.empty() || *inside.begin() == "..") return;
  }
  // Tested at every call, even when this context already holds the writers' lock, as the program's
  // own lock is a separate one.
  if (ProgramHoldsFolder(folder))
    throw ToolError("Nalo is running on the program folder " + PathText(folder) +
                    " and holds its lock; close it first, nalo-tool writes nothing there meanwhile");
  // A second call must not acquire the lock again, since the destructor releases it once.
  if (holdsWriters_) return;
  // The lock file lies in the folder; a folder that can't be made fails the write that follows.
  std::error_code ec;
  fs::create_directories(folder, ec);
  // NewState is used here and not State(), which would read the languages before the lock is held.
  if (!state_) state_ = NewState();
  state_->Writers.Wait = WriterWait;
  if (!state_->Writers.Acquire())
    throw ToolError("another program is writing in the program folder " + PathText(folder) +
                    " and kept it for longer than " + std::to_string(WriterWait.count()) +
                    " ms; nothing was changed, try again");
  holdsWriters_ = true;
}

Language& ToolContext::LanguageNamed(const std::string& terminalName) {
  LanguageRegistry& reg = Languages();
  const std::string name = NameFromTerminal(terminalName);
  // The name is lowered before the search, so the case typed doesn't matter to it; a negative
  // index means not found.
  const int index = reg.FindLanguage(LowerNameText(name));
  if (index < 0) {
    // A damaged file may have lost the name inside it; the file name still tells which language it was.
    const std::filesystem::path damaged = reg.DamagedFileNamed(name);
    if (!damaged.empty()) throw ToolError("the language file " + PathText(damaged) + " exists but can't be read");
    throw ToolError("unknown language: " + terminalName);
  }
  return reg.At(static_cast<std::size_t>(index));
}

std::string ReadWholeInput(std::istream& in) {
  // One byte more than the limit is asked for, to tell a full input from one that is too long.
  // With a limit of 10, an input of 10 bytes passes, while a longer one yields 11 and is refused
  // without reading the rest.
  std::string text(kInputLimit + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kInputLimit)
    throw ToolError("the standard input holds more than " + std::to_string(kInputLimit) +
                    " bytes, more than this verb reads; nothing was read");
  return text;
}

bool ReadInputLine(std::istream& in, std::string& line) {
  line.clear();
  const auto tooLong = [] {
    return ToolError("a line of the standard input is longer than " + std::to_string(kInputLineLimit) + " bytes");
  };
  // Reads from the buffer byte by byte, so that a line is refused as soon as it passes the limit;
  // std::getline would first store all of it.
  std::streambuf& buffer = *in.rdbuf();
  int c = buffer.sbumpc();
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = buffer.sbumpc()) {
    // One byte beyond the limit may still be the CR of a CR LF.
    if (line.size() > kInputLineLimit || (line.size() == kInputLineLimit && c != '\r')) throw tooLong();
    line += static_cast<char>(c);
  }
  // Drops the CR of a CR LF, so a line that fills the limit exactly is accepted with either line
  // ending.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kInputLineLimit) throw tooLong();
  if (c == '\n') return true;
  // Reading from the buffer directly sets no flags on the stream, so the end is marked by hand. A
  // last line without a line break still counts: "a" LF "b" gives a, then b, then false. An empty
  // line that ends in LF returns true.
  in.setstate(std::ios::eofbit);
  return !line.empty();
}

std::string FromTerminal(std::string_view utf8, const TextRules& rules) {
  char32_t rejected = 0;
  auto bytes = rules.FromUtf8(utf8, &rejected);
  if (!bytes) {
    std::string shown;
    // FromUtf8 reports U+FFFD for input that isn't UTF-8; any other value is a real character
    // which the encoding lacks and which the message below can show.
    if (rejected == 0xFFFD) throw ToolError("the text is not valid UTF-8");
    AppendUtf8(shown, rejected);
    std::string encoding = rules.EncodingName();
    // Overwrites the first letter, so that a name like windows-1252 starts with a capital; the
    // name must not be empty.
    encoding[0] = 'W';
    throw ToolError("the character " + shown + " is outside " + encoding +
                    "; a language converted to Unicode (lang convert) holds every character");
  }
  return *bytes;
}

std::string ToTerminal(std::string_view bytes, const TextRules& rules) {
  return rules.ToUtf8(bytes);
}

std::string NameFromTerminal(std::string_view utf8) {
  std::optional<std::string> name = NameFromUtf8(utf8);
  if (!name) throw ToolError("the text is not valid UTF-8");
  return *name;
}

std::string NameToTerminal(std::string_view name) {
  std::string escaped;
  for (const char c : NameToUtf8(name)) {
    if (!HasControlChars(std::string_view(&c, 1))) {
      escaped += c;
      continue;
    }
    constexpr char kDigits[] = "0123456789ABCDEF";
    // The cast keeps bytes from 0x80 up from becoming negative indexes. The escape byte 0x1B gives
    // the digits 1 and B and is printed as \x1B.
    const auto byte = static_cast<unsigned char>(c);
    escaped += {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
  }
  return escaped;
}

std::string PathText(const std::filesystem::path& path) {
  return path.string();
}

void LoadProgramTexts(ProgramState& state) {
  IniFile ini;
  static_cast<void>(ini.Load(state.ProgramFolder / "settings.ini"));  // without settings: English
  if (!state.Interface.LoadInterfaceTexts(ini.ReadString("I", "ML", kDefaultInterfaceFile)))
    static_cast<void>(state.Interface.LoadInterfaceTexts(kDefaultInterfaceFile));  // without it the texts stay empty
}

namespace {

int ParseAndRun(CLI::App& app, const std::vector<std::string>& args, ToolContext& ctx) {
  // CLI11 takes a vector of arguments from its back, so they are handed over in reverse: table
  // list becomes list, table.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    // The verbs' callbacks run inside parse, which is why their errors are caught here too. The
    // two help exceptions derive from ParseError and so must be caught before it, or asking for
    // help would end as an error.
    app.parse(reversed);
  } catch (const CLI::CallForHelp& e) {
    ctx.Out << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp& e) {
    ctx.Out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::ParseError& e) {
    ctx.Err << "nalo-tool: " << e.what() << "\n";
    return 2;
  } catch (const ToolError& e) {
    ctx.Err << "nalo-tool: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    ctx.Err << "nalo-tool: " << e.what() << "\n";
    return 2;
  }
  return ctx.ExitCode;
}

}  // namespace

int RunTool(const std::vector<std::string>& args, ToolContext& ctx) {
  CLI::App app{"nalo-tool: keep Nalo's languages, tables and entry lists from a terminal", "nalo-tool"};
  app.require_subcommand(1);
  app.add_option("--home", ctx.HomeOption, "program folder (else NALO_HOME, else the tool's own folder)");
  AddLangVerbs(app, ctx);
  AddListVerbs(app, ctx);
  AddExprVerbs(app, ctx);
  AddTableVerbs(app, ctx);
  AddAnswerVerb(app, ctx);
  AddPairVerbs(app, ctx);
  AddSourceVerbs(app, ctx);
  AddExchangeVerbs(app, ctx);
  AddOtherProgramFileVerbs(app, ctx);
  AddItemVerbs(app, ctx);
  AddShowRunVerb(app, ctx);
  AddTestVerb(app, ctx);
  AddSearchVerb(app, ctx);
  AddBackupVerbs(app, ctx);
  AddReviewVerbs(app, ctx);

  // The status is settled before the warning about a lost backup, so the warning doesn't change
  // the exit code.
  const int status = ParseAndRun(app, args, ctx);
  // The write went on without its backup; the user hears of it once.
  if (const std::optional<std::filesystem::path> unkept = ctx.TakeBackupFailure())
    ctx.Err << "nalo-tool: warning: could not keep a backup of " << PathText(*unkept) << " in "
            << PathText(ctx.State().Backups.Folder()) << "; it was written all the same\n";
  return status;
}

}  // namespace nalo::cli
