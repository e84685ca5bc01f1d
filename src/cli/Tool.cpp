#include "cli/Tool.h"

#include <iostream>

#include "core/ProgramFolder.h"
#include "core/data/LanguageRegistry.h"
#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"

namespace nalo::cli {

ToolContext::ToolContext(std::istream& in, std::ostream& out, std::ostream& err, std::filesystem::path executableFolder)
    : In(in), Out(out), Err(err), executableFolder_(std::move(executableFolder)) {}

std::filesystem::path ToolContext::ProgramFolder() const {
  if (!HomeOption.empty()) return std::filesystem::path(HomeOption);
  return FindProgramFolder(executableFolder_);
}

ProgramState& ToolContext::State() {
  if (!state_) {
    state_ = std::make_unique<ProgramState>(ProgramFolder(), random_);
    state_->Languages.LoadLanguages();
  }
  return *state_;
}

Language& ToolContext::LanguageNamed(const std::string& terminalName) {
  LanguageRegistry& reg = Languages();
  const int index = reg.FindLanguage(LowerAnsi(FromTerminal(terminalName)));
  if (index < 0) throw ToolError("unknown language: " + terminalName);
  return reg.At(static_cast<std::size_t>(index));
}

std::string FromTerminal(std::string_view utf8) {
  char32_t rejected = 0;
  auto bytes = EncodeFromUtf8(utf8, CodePage::Cp1252, &rejected);
  if (!bytes) {
    std::string shown;
    if (rejected == 0xFFFD) throw ToolError("the text is not valid UTF-8");
    AppendUtf8(shown, rejected);
    throw ToolError("the character " + shown + " is outside Windows-1252");
  }
  return *bytes;
}

std::string ToTerminal(std::string_view ansi) {
  return DecodeToUtf8(ansi);
}

std::string PathText(const std::filesystem::path& path) {
  return path.string();
}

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
  AddItemVerbs(app, ctx);
  AddSearchVerb(app, ctx);

  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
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

}  // namespace nalo::cli
