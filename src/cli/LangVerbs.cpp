// nalo-tool lang: list, show, create and change languages, and apply a language's rules to a text.
#include <nlohmann/json.hpp>

#include "cli/Tool.h"
#include "core/data/LanguageRegistry.h"
#include "core/text/AnsiText.h"

namespace nalo::cli {
namespace {

// The options shared by `lang new` and `lang set`; only the options given change the language.
struct LanguageOptions {
  std::optional<std::string> Alphabet;
  std::vector<std::string> Omit;
  std::vector<std::string> EqualWords;
  std::vector<std::string> EqualChars;
  std::optional<std::string> FontName;
  std::optional<int> FontSize;
  std::optional<int> Charset;

  void AddTo(CLI::App* cmd) {
    cmd->add_option("--alphabet", Alphabet, "the alphabet, which is also the sort order");
    cmd->add_option("--omit", Omit, "an omit expression (repeat for several; replaces the list)");
    cmd->add_option("--equal-words", EqualWords,
                    "an equal-words line: key word, space, equivalents (repeat; replaces the list)");
    cmd->add_option("--equal-chars", EqualChars, "an equal-chars line (repeat; replaces the list)");
    cmd->add_option("--font-name", FontName, "font face name");
    cmd->add_option("--font-size", FontSize, "font size in points")->check(CLI::Range(kMinFontSize, kMaxFontSize));
    cmd->add_option("--charset", Charset, "font character-set number (0, 1, 2, 77, 128, ..., 238, 255)");
  }

  void ApplyTo(Language& lang, const CLI::App* cmd) const {
    // The character set comes first: it tells the code page in which the language's texts are stored.
    if (Charset) {
      if (!IsKnownCharset(*Charset)) throw ToolError("unknown character set: " + std::to_string(*Charset));
      lang.Charset = static_cast<std::uint8_t>(*Charset);
    }
    const CodePage page = CodePageOfCharset(lang.Charset);
    if (Alphabet) lang.Alphabet = FromTerminal(*Alphabet, page);
    if (cmd->count("--omit")) lang.OmitExpressions = FromTerminalLines(Omit, page);
    if (cmd->count("--equal-words")) lang.EqualWordsFromLines(FromTerminalLines(EqualWords, page));
    if (cmd->count("--equal-chars")) lang.EqualChars = FromTerminalLines(EqualChars, page);
    if (FontName) lang.FontName = FromTerminal(*FontName);
    if (FontSize) lang.FontSize = *FontSize;
  }

  static TextList FromTerminalLines(const std::vector<std::string>& lines, CodePage page) {
    TextList out;
    for (const std::string& line : lines) out.push_back(FromTerminal(line, page));
    return out;
  }
};

// The name and the font name are Windows-1252 like every file name; the other texts are in the code page of
// the language's character set.
nlohmann::json LanguageJson(const Language& lang) {
  const CodePage page = CodePageOfCharset(lang.Charset);
  auto texts = [page](const TextList& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const std::string& s : list) out.push_back(ToTerminal(s, page));
    return out;
  };
  nlohmann::json equalWords = nlohmann::json::array();
  for (const EqualWordsGroup& group : lang.EqualWords)
    equalWords.push_back({ToTerminal(group.KeyWord, page), texts(group.Equivalents)});
  return {{"name", NameToTerminal(lang.Name)},
          {"alphabet", ToTerminal(lang.Alphabet, page)},
          {"omit_expressions", texts(lang.OmitExpressions)},
          {"equal_words", equalWords},
          {"equal_chars", texts(lang.EqualChars)},
          {"font_name", ToTerminal(lang.FontName)},
          {"font_size", lang.FontSize},
          {"charset", lang.Charset}};
}

void WriteLanguage(ToolContext& ctx, const Language& lang) {
  LanguageRegistry& reg = ctx.Languages();
  if (!reg.WriteLanguageFile(lang))
    throw ToolError("cannot write the language file " + PathText(reg.LanguageFilePath(lang)));
}

void CheckName(ToolContext& ctx, const std::string& terminalName, const std::string& name, const Language* self) {
  switch (ctx.Languages().CheckName(name, self)) {
    case LanguageRegistry::NameCheck::Ok: return;
    case LanguageRegistry::NameCheck::Unsafe:
      throw ToolError("a language name can't be empty, only dots, or hold /, \\ or a control character: " +
                      NameToTerminal(name));
    case LanguageRegistry::NameCheck::TooLong:
      throw ToolError("a language name can't be longer than " + std::to_string(kMaxLanguageNameBytes) +
                      " bytes in UTF-8, or the file names of its pairs would be too long: " + terminalName);
    case LanguageRegistry::NameCheck::Taken:
      throw ToolError("a language of this name (or with the same language file) exists: " + terminalName);
    case LanguageRegistry::NameCheck::Unreadable:
      throw ToolError("the language file " + PathText(ctx.Languages().DamagedFileNamed(name)) +
                      " exists but can't be read; it is left as it is");
  }
}

void AddNew(CLI::App& lang, ToolContext& ctx) {
  auto* cmd = lang.add_subcommand("new", "create a language and write langs/NAME.dat");
  auto name = std::make_shared<std::string>();
  auto options = std::make_shared<LanguageOptions>();
  cmd->add_option("NAME", *name, "language name")->required();
  options->AddTo(cmd);
  cmd->callback([&ctx, cmd, name, options] {
    ctx.BeginWriting();
    const std::string stored = FromTerminal(*name);
    CheckName(ctx, *name, stored, nullptr);
    Language& created = ctx.Languages().NewLanguage();
    created.Name = stored;
    options->ApplyTo(created, cmd);
    WriteLanguage(ctx, created);
  });
}

void AddSet(CLI::App& lang, ToolContext& ctx) {
  auto* cmd = lang.add_subcommand("set", "change a language and write its file");
  auto name = std::make_shared<std::string>();
  auto options = std::make_shared<LanguageOptions>();
  cmd->add_option("NAME", *name, "language name")->required();
  options->AddTo(cmd);
  cmd->callback([&ctx, cmd, name, options] {
    ctx.BeginWriting();
    Language& changed = ctx.LanguageNamed(*name);
    options->ApplyTo(changed, cmd);
    WriteLanguage(ctx, changed);
  });
}

// `lang canonicalize` and `lang mark-omit`: one rule of a language applied to a text.
void AddRuleVerb(CLI::App& lang, ToolContext& ctx, const std::string& verb, const std::string& help,
                 std::string (Language::*rule)(std::string_view) const) {
  auto* cmd = lang.add_subcommand(verb, help);
  auto name = std::make_shared<std::string>();
  auto text = std::make_shared<std::string>();
  cmd->add_option("NAME", *name, "language name")->required();
  cmd->add_option("TEXT", *text, "the text")->required();
  cmd->callback([&ctx, name, text, rule] {
    const Language& language = ctx.LanguageNamed(*name);
    const CodePage page = CodePageOfCharset(language.Charset);
    ctx.Out << ToTerminal((language.*rule)(FromTerminal(*text, page)), page) << "\n";
  });
}

}  // namespace

void AddLangVerbs(CLI::App& app, ToolContext& ctx) {
  auto* lang = app.add_subcommand("lang", "languages of the program folder");
  lang->require_subcommand(1);

  lang->add_subcommand("list", "the language names in registry order")->callback([&ctx] {
    LanguageRegistry& reg = ctx.Languages();
    for (std::size_t i = 0; i < reg.Count(); ++i) ctx.Out << NameToTerminal(reg.At(i).Name) << "\n";
  });

  auto* show = lang->add_subcommand("show", "a language's definition");
  auto showName = std::make_shared<std::string>();
  auto json = std::make_shared<bool>(false);
  show->add_option("NAME", *showName, "language name")->required();
  show->add_flag("--json", *json, "one JSON object (otherwise one field per line)");
  show->callback([&ctx, showName, json] {
    const Language& shown = ctx.LanguageNamed(*showName);
    const std::filesystem::path damaged = ctx.Languages().DamagedFileOf(shown);
    if (!damaged.empty())
      ctx.Err << "nalo-tool: the language file " << PathText(damaged)
              << " is damaged; shown as far as it could be read\n";
    const nlohmann::json object = LanguageJson(shown);
    if (*json) {
      ctx.Out << object.dump() << "\n";
    } else {
      for (const auto& [key, value] : object.items())
        ctx.Out << key << ": " << (value.is_string() ? value.get<std::string>() : value.dump()) << "\n";
    }
  });

  AddNew(*lang, ctx);
  AddSet(*lang, ctx);
  AddRuleVerb(*lang, ctx, "canonicalize", "replace equal words and equal chars by their key",
              &Language::CanonicalizeExpression);
  AddRuleVerb(*lang, ctx, "mark-omit", "enclose the omit expressions of a text in braces",
              &Language::MarkOmitExpressions);
}

}  // namespace nalo::cli
