// SPDX-License-Identifier: GPL-3.0-or-later
// nalo-tool lang: list, show, create and change languages, and apply a language's rules to a text.
#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "cli/Tool.h"
#include "core/data/LanguageConversion.h"
#include "core/data/LanguageRegistry.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo::cli {
namespace {

// The options shared by `lang new` and `lang set`; only the options given change the language.
struct LanguageOptions {
  // An optional without a value means that the option wasn't given, and ApplyTo then leaves the
  // field of the language alone.
  std::optional<std::string> Alphabet;
  // A list can't show by itself whether its option was given, so ApplyTo asks the command for the
  // count of the option instead.
  std::vector<std::string> Omit;
  std::vector<std::string> EqualWords;
  std::vector<std::string> EqualChars;
  std::optional<std::string> FontName;
  std::optional<int> FontSize;
  std::optional<std::string> Charset;
  std::optional<std::string> Locale;

  // Binds the options to this object's fields, so the object must stay at its place until the
  // command line is parsed; the callers hold it in a shared pointer for that.
  void AddTo(CLI::App* cmd) {
    cmd->add_option("--alphabet", Alphabet, "the alphabet, which is also the sort order");
    cmd->add_option("--omit", Omit, "an omit expression (repeat for several; replaces the list)");
    cmd->add_option("--equal-words", EqualWords,
                    "an equal-words line: key word, space, equivalents (repeat; replaces the list)");
    cmd->add_option("--equal-chars", EqualChars, "an equal-chars line (repeat; replaces the list)");
    cmd->add_option("--font-name", FontName, "font face name");
    // The range is checked while parsing, so a size outside it never reaches ApplyTo.
    cmd->add_option("--font-size", FontSize, "font size in points")->check(CLI::Range(kMinFontSize, kMaxFontSize));
    cmd->add_option("--charset", Charset,
                    "character set: unicode (every script), or a font character-set number for a code page (0, 1, "
                    "161, 162, 163, 177, 178, 186, 204, 222, 238; see lang charsets)");
    cmd->add_option("--locale", Locale, "BCP 47 tag of the language (ja, zh-Hans, pt-BR, ...); empty for none");
  }

  // The character set of a --charset value; a set that is no longer offered is refused.
  static std::uint8_t CharsetOf(const std::string& value) {
    // Case doesn't matter here: Unicode and UNICODE are accepted too.
    if (LowerAnsi(value) == "unicode") return kUnicodeCharset;
    // from_chars leaves the number untouched when it finds no digits, so it stays -1.
    int number = -1;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    const auto choices = ChoosableCharsets();
    const bool offered = std::any_of(choices.begin(), choices.end(),
                                     [number](const CharsetChoice& choice) { return choice.Number == number; });
    // Three things must hold: a number was read, it reached the end of the value, and it is on
    // offer. 204x reads as 204 but stops before the x and is refused. Zero is accepted even if it
    // isn't among the choices.
    if (error != std::errc() || end != value.data() + value.size() || !(offered || number == 0))
      throw ToolError("unknown character set: " + value + " (unicode, or one of the numbers of lang charsets)");
    // The cast loses nothing that was typed: a number too large for a byte, such as 300, matches
    // no choice and was refused above.
    return static_cast<std::uint8_t>(number);
  }

  // Changes the language in memory only; the caller writes the file afterwards. A refused value
  // throws before that, so the file then keeps its former content.
  void ApplyTo(Language& lang, const CLI::App* cmd) const {
    // The character set comes first: it tells how the language's texts are stored. Another code page reads the
    // same bytes as other characters, as ever; between a code page and Unicode only lang convert goes, which
    // converts the texts as well.
    if (Charset) {
      const std::uint8_t charset = CharsetOf(*Charset);
      // Refuses a step across the border between code pages and Unicode in either direction. From
      // 238 to 204 both sides are false and the change passes; 204 for a Unicode language gives
      // false against true and throws.
      if ((charset == kUnicodeCharset) != lang.IsUnicode())
        throw ToolError(lang.IsUnicode() ? "a Unicode language stays Unicode"
                                         : "a language becomes Unicode by lang convert NAME --to unicode, which "
                                           "converts its texts too");
      lang.Charset = charset;
    }
    if (Locale) {
      // The canonical spelling is stored, not the typed one; a tag without one is refused.
      const std::optional<std::string> locale = CanonicalLocale(*Locale);
      if (!locale) throw ToolError("not a BCP 47 language tag: " + *Locale);
      lang.Locale = *locale;
    }
    // Taken only after the character set has been assigned, so that the texts below are stored in
    // the encoding the language has from now on.
    const TextRules& rules = lang.Rules();
    if (Alphabet) lang.Alphabet = FromTerminal(*Alphabet, rules);
    // The given lines replace the former list as a whole; to add one line, the user must repeat
    // the others.
    if (cmd->count("--omit")) lang.OmitExpressions = FromTerminalLines(Omit, rules);
    if (cmd->count("--equal-words")) lang.EqualWordsFromLines(FromTerminalLines(EqualWords, rules));
    if (cmd->count("--equal-chars")) lang.EqualChars = FromTerminalLines(EqualChars, rules);
    if (FontName) lang.FontName = FromTerminal(*FontName);
    if (FontSize) lang.FontSize = *FontSize;
  }

  // Converts each line by itself and keeps the order in which the options were given.
  static TextList FromTerminalLines(const std::vector<std::string>& lines, const TextRules& rules) {
    TextList out;
    for (const std::string& line : lines) out.push_back(FromTerminal(line, rules));
    return out;
  }
};

// The name is read as every name is (NameToUtf8) and the font name as Windows-1252; the other texts are in the
// encoding of the language's character set.
nlohmann::json LanguageJson(const Language& lang) {
  const TextRules& rules = lang.Rules();
  // Turns a list of stored texts into a JSON array of strings; an empty list gives an empty array,
  // not null.
  auto texts = [&rules](const TextList& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const std::string& s : list) out.push_back(ToTerminal(s, rules));
    return out;
  };
  nlohmann::json equalWords = nlohmann::json::array();
  // Each group becomes an array of two: the key word, then the array of its equivalents.
  for (const EqualWordsGroup& group : lang.EqualWords)
    equalWords.push_back({ToTerminal(group.KeyWord, rules), texts(group.Equivalents)});
  // This JSON type sorts its keys, so both forms of lang show print the fields alphabetically,
  // alphabet first, whatever their order here.
  return {{"name", NameToTerminal(lang.Name)},
          {"alphabet", ToTerminal(lang.Alphabet, rules)},
          {"omit_expressions", texts(lang.OmitExpressions)},
          {"equal_words", equalWords},
          {"equal_chars", texts(lang.EqualChars)},
          {"font_name", ToTerminal(lang.FontName)},
          {"font_size", lang.FontSize},
          {"charset", lang.Charset},
          {"encoding", rules.EncodingName()},
          {"locale", lang.Locale}};
}

// Turns a failed write into an error that names the file, so that no caller can overlook it.
void WriteLanguage(ToolContext& ctx, const Language& lang) {
  LanguageRegistry& reg = ctx.Languages();
  if (!reg.WriteLanguageFile(lang))
    throw ToolError("cannot write the language file " + PathText(reg.LanguageFilePath(lang)));
}

// Throws the message that fits the registry's verdict and returns only for a usable name. It takes
// the name twice: as typed, for messages, and as stored, for the check. The language in self is
// handed on to the registry; lang new has none yet and passes null.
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
    const std::string stored = NameFromTerminal(*name);
    // Must come before the registry makes the new language, so that a refused name leaves no
    // nameless language behind in it.
    CheckName(ctx, *name, stored, nullptr);
    // A reference to the registry's own object: the assignments below fill it in place.
    Language& created = ctx.Languages().NewLanguage();
    // A code page asked for keeps the defaults of the language file, whose alphabet is Windows-1252.
    const bool codePage = options->Charset && options->CharsetOf(*options->Charset) != kUnicodeCharset;
    // The starting point must be of the kind that was asked for, as ApplyTo refuses to change
    // between code page and Unicode. Without --charset the language is Unicode; with --charset 204
    // it starts as a code-page language, and ApplyTo then sets the number.
    created = codePage ? Language() : NewUnicodeLanguage();
    // Set after the assignment above, which replaces the whole object and would wipe the name.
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
    // Refers to the registry's language itself, so the changes are seen at once by whatever reads
    // it later in this run.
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
  // The rule is a pointer to a member function, so one callback serves for both verbs. It works on
  // the text in the language's own encoding, which is why the same rules convert the text on its
  // way in and out.
  cmd->callback([&ctx, name, text, rule] {
    const Language& language = ctx.LanguageNamed(*name);
    const TextRules& rules = language.Rules();
    ctx.Out << ToTerminal((language.*rule)(FromTerminal(*text, rules)), rules) << "\n";
  });
}

// Adds the conversion verb, which either converts the language or, with --count, tells beforehand
// how many tables this would touch.
void AddConvert(CLI::App& lang, ToolContext& ctx) {
  auto* cmd = lang.add_subcommand("convert",
                                  "convert a language of a code page to Unicode, with its texts in every table of "
                                  "its pairs; prints how many tables were rewritten");
  auto name = std::make_shared<std::string>();
  auto to = std::make_shared<std::string>();
  auto count = std::make_shared<bool>(false);
  cmd->add_option("NAME", *name, "language name")->required();
  cmd->add_option("--to", *to, "the character set to convert to: unicode")->required();
  cmd->add_flag("--count", *count, "only print how many tables the conversion would rewrite");
  cmd->callback([&ctx, name, to, count] {
    // Checked first, so that a wrong target is refused before writing begins or a language is
    // looked up.
    if (LowerAnsi(*to) != "unicode") throw ToolError("a language can only be converted to unicode: " + *to);
    // Counting changes nothing, so it doesn't take the writers' lock and works while another
    // program holds it.
    if (!*count) ctx.BeginWriting();
    LanguageRegistry& reg = ctx.Languages();
    Language& language = ctx.LanguageNamed(*name);
    if (*count) {
      // A Unicode language has nothing left to convert, so the answer is 0 without a search
      // through the tables.
      ctx.Out << (language.IsUnicode() ? 0 : TablesToConvert(reg, language).size()) << "\n";
      return;
    }
    using Result = UnicodeConversion::Result;
    const UnicodeConversion done = ConvertLanguageToUnicode(reg, language, ctx.State().Writers);
    // A language that is Unicode already is no error: the verb says so and ends normally, so a
    // script may run it twice. The three failures throw, and those with a file name it.
    switch (done.Status) {
      case Result::Converted:
        ctx.Out << "converted " << NameToTerminal(language.Name) << " to Unicode: " << done.TablesRewritten
                << " tables rewritten\n";
        return;
      case Result::AlreadyUnicode: ctx.Out << NameToTerminal(language.Name) << " is Unicode already\n"; return;
      case Result::WritersBusy: throw ToolError("another program is writing in the program folder; nothing changed");
      case Result::TableNotRead:
        throw ToolError("the table " + PathText(done.FailedFile) + " can't be read; no file was changed");
      case Result::NotWritten:
        throw ToolError("the file " + PathText(done.FailedFile) + " could not be written; no file was changed");
    }
  });
}

void AddCharsets(CLI::App& lang, ToolContext& ctx) {
  lang.add_subcommand("charsets", "the character sets that a language can have: number (or unicode), encoding, name")
      ->callback([&ctx] {
        // The names of the character sets are interface texts, so these must be loaded before the
        // loop asks for them.
        LoadProgramTexts(ctx.State());
        const InterfaceTexts& texts = ctx.State().Interface;
        for (const CharsetChoice& choice : ChoosableCharsets()) {
          // The first column is written as --charset accepts it, so a value can be copied from
          // this list into lang new or lang set.
          const std::string key = choice.Number == kUnicodeCharset ? "unicode" : std::to_string(choice.Number);
          // The rules are made for this one statement and live until its end, long enough for the
          // encoding's name to be printed.
          ctx.Out << key << "\t" << MakeTextRules(choice.Number)->EncodingName() << "\t"
                  << NameToUtf8(texts.Text(choice.Name)) << "\n";
        }
      });
}

}  // namespace

// Builds the group: list and show are written out here, the verbs that change a language and the
// character-set list have functions of their own, and two rule verbs share AddRuleVerb.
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
    // An empty path means that the file was read whole. Damage is only a warning: what could be
    // read is still shown.
    const std::filesystem::path damaged = ctx.Languages().DamagedFileOf(shown);
    if (!damaged.empty())
      ctx.Err << "nalo-tool: the language file " << PathText(damaged)
              << " is damaged; shown as far as it could be read\n";
    const nlohmann::json object = LanguageJson(shown);
    if (*json) {
      ctx.Out << object.dump() << "\n";
    } else {
      // Strings are printed bare and all else as JSON, so a size appears as font_size: 12 and an
      // empty list as omit_expressions: [].
      for (const auto& [key, value] : object.items())
        ctx.Out << key << ": " << (value.is_string() ? value.get<std::string>() : value.dump()) << "\n";
    }
  });

  AddNew(*lang, ctx);
  AddSet(*lang, ctx);
  AddConvert(*lang, ctx);
  AddCharsets(*lang, ctx);
  // The two verbs differ only in the member function passed here; another rule with the same
  // signature could be added in the same way.
  AddRuleVerb(*lang, ctx, "canonicalize", "replace equal words and equal chars by their key",
              &Language::CanonicalizeExpression);
  AddRuleVerb(*lang, ctx, "mark-omit", "enclose the omit expressions of a text in braces",
              &Language::MarkOmitExpressions);
}

}  // namespace nalo::cli
