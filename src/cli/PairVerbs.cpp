// SPDX-License-Identifier: GPL-3.0-or-later
// nalo-tool pair: a language pair's workspace as the program loads it, and changing one of its fields.
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <memory>

#include "cli/PairState.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"
#include "core/training/TrainingSettings.h"

namespace nalo::cli {
namespace {
namespace fs = std::filesystem;

// `pair set` names the training settings by this prefix and their keys.
constexpr std::string_view kTrainingPrefix = "training.";

nlohmann::ordered_json TrainingJson(const ProgramState& state) {
  const LanguageRegistry& reg = state.Languages;
  // The training settings come from their own file, not from state.Workspace, so they are read
  // afresh at each call.
  const TrainingSettings settings = LoadTrainingSettings(TrainingSettingsPath(reg, *reg.Language1, *reg.Language2));
  nlohmann::ordered_json shown = nlohmann::ordered_json::object();
  // Fields() pairs each key with a pointer to its member, so a setting added to that table appears
  // here without a change to this loop.
  for (const TrainingSettings::Field& field : TrainingSettings::Fields())
    shown[std::string(field.Key)] = settings.*field.Member;
  return shown;
}

nlohmann::ordered_json WorkspaceJson(const ProgramState& state) {
  const PairWorkspace& ws = state.Workspace;
  const LanguageRegistry& reg = state.Languages;
  // Made an array at once so that a workspace without file lists shows [] and not null.
  nlohmann::ordered_json fileLists = nlohmann::ordered_json::array();
  for (const std::string& line : ws.FileLists) fileLists.push_back(ToTerminal(line));
  const TestProfile& test = ws.TestProfile;
  const ShowProfile& show = ws.ShowProfile;
  // nlohmann makes an object of a braced list only when each element is a pair that starts with a
  // string; one element of another shape would turn the whole list into an array. Nested keys
  // joined by a dot are the keys of `pair set`: ask_for inside test_profile is
  // test_profile.ask_for. config_path and swapped can only be shown.
  return {
      {"config_path", PathText(CfgPath(reg, *reg.Language1, *reg.Language2))},
      {"swapped", ws.Swapped},
      {"file_lists", fileLists},
      {"column_width1", ws.ColumnWidth1},
      {"column_width2", ws.ColumnWidth2},
      {"test_profile",
       {{"source", SourceJson(test.EntrySource)},
        {"question_count", test.QuestionCount},
        {"alternative_count", test.AlternativeCount},
        {"answer_count", test.AnswerCount},
        {"all_entries", test.AllEntries},
        {"type_answers", test.TypeAnswers},
        {"confirm_answers", test.ConfirmAnswers},
        {"multiple_choice", test.MultipleChoice},
        {"alternatives_from_all_files", test.AlternativesFromAllFiles},
        {"answers_from_all_files", test.AnswersFromAllFiles},
        {"ask_for", test.AskFor}}},
      {"show_profile",
       {{"source", SourceJson(show.EntrySource)},
        {"entry_count", show.EntryCount},
        {"all_entries", show.AllEntries},
        {"one_expression1", show.OneExpression1},
        {"one_expression2", show.OneExpression2},
        {"next_on_key", show.NextOnKey},
        {"endless_loop", show.EndlessLoop},
        {"first_language", show.FirstLanguage},
        {"expression_time", show.ExpressionTime},
        {"pause_time", show.PauseTime}}},
      {"find_source", SourceJson(ws.FindSource)},
      {"find_case_sensitive", ws.FindCaseSensitive},
      {"find_complete", ws.FindComplete},
      {"find_descriptions", ws.FindDescriptions},
      {"find_in_language", ws.FindInLanguage},
      {"training", TrainingJson(state)},
  };
}

// ---- Values of `pair set` ----

const std::string& OneValue(const std::string& key, const std::vector<std::string>& values) {
  // VALUE is optional on the command line, so a missing value is caught here, as is a surplus one.
  // The result refers into values and lives no longer than that vector.
  if (values.size() != 1) throw ToolError(key + " takes one value");
  return values[0];
}

int IntValue(const std::string& key, const std::vector<std::string>& values) {
  const std::string& text = OneValue(key, values);
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that doesn't fit, so the end must be compared too:
  // "12" gives 12, but "12x" stops at x and is refused. "+5" and " 5" are refused because
  // from_chars skips neither a plus sign nor blanks, and a number too large for int gives an error
  // code. Negative numbers pass.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw ToolError(key + " takes an integer: " + text);
  return value;
}

bool BoolValue(const std::string& key, const std::vector<std::string>& values) {
  const std::string& text = OneValue(key, values);
  // Only these two exact texts count; "true" and "01" are refused.
  if (text != "0" && text != "1") throw ToolError(key + " takes 0 or 1: " + text);
  return text == "1";
}

std::uint8_t ChoiceValue(const std::string& key, const std::vector<std::string>& values) {
  const int value = IntValue(key, values);
  // The range is tested while the value is still an int. After narrowing to eight bits, 256 would
  // have become 0 and passed.
  if (value < 0 || value > 2) throw ToolError(key + " takes 0, 1 or 2");
  return static_cast<std::uint8_t>(value);
}

// Each line "name=value"; a name is not empty, holds no tab, blank, "=" or character 160, and is not used
// twice (without regard to case).
TextList FileListLines(const std::vector<std::string>& values) {
  // With no values the result is empty, so `pair set` with file_lists and nothing after it clears
  // the lists.
  TextList lines;
  std::vector<std::string> names;
  for (const std::string& value : values) {
    // Converted before the checks, because character 160 is the single byte A0 in the typed
    // encoding, while in UTF-8 it takes two bytes.
    std::string line = NameFromTerminal(value);
    const std::size_t equals = line.find('=');
    // The first "=" ends the name, so the tables part may hold more of them. Without any, substr
    // returns the whole line, and the npos test below refuses it.
    const std::string name = line.substr(0, equals);
    if (equals == std::string::npos || name.empty() ||
        name.find_first_of(std::string("\t \xA0", 3)) != std::string::npos)
      throw ToolError("a file list line is NAME=TABLES with a name without blanks: " + value);
    // Names are compared in lower case but the line is stored as typed: after Home=a, a line
    // home=b is refused.
    const std::string lower = LowerNameText(name);
    if (std::find(names.begin(), names.end(), lower) != names.end())
      throw ToolError("the file list name is used twice: " + NameToTerminal(name));
    names.push_back(lower);
    lines.push_back(std::move(line));
  }
  return lines;
}

// A source is confirmed as the program's source dialog confirms it: one that stands for nothing becomes all
// files.
void SetSource(ToolContext& ctx, EntrySource& source, const std::vector<std::string>& values) {
  ChooseSource(source, values);
  // Remembered because ValidateSource may change Kind, and comparing the two is how the
  // replacement is noticed.
  const std::uint8_t chosen = source.Kind;
  source.ValidateSource();
  // This is a note and not an error: the setter returns normally and the workspace is saved with
  // all files as its source. values[0] exists, since ChooseSource has refused an empty list.
  if (source.Kind != chosen)
    ctx.Err << "nalo-tool: the source " << values[0] << " stands for no entry of the pair; it is all files\n";
}

using Setter =
    std::function<void(ToolContext&, PairWorkspace&, const std::string& key, const std::vector<std::string>&)>;

// field is a function from the workspace to a reference to the member to set. The lambdas passed
// in spell out their reference return type, because a deduced one would return a copy that can't
// be assigned. When the value is refused, the throw leaves the member as it was. BoolSetter and
// ChoiceSetter work the same way with their own parsers.
template <typename Field>
Setter IntSetter(Field field) {
  return [field](ToolContext&, PairWorkspace& ws, const std::string& key, const std::vector<std::string>& values) {
    field(ws) = IntValue(key, values);
  };
}
template <typename Field>
Setter BoolSetter(Field field) {
  return [field](ToolContext&, PairWorkspace& ws, const std::string& key, const std::vector<std::string>& values) {
    field(ws) = BoolValue(key, values);
  };
}
template <typename Field>
Setter ChoiceSetter(Field field) {
  return [field](ToolContext&, PairWorkspace& ws, const std::string& key, const std::vector<std::string>& values) {
    field(ws) = ChoiceValue(key, values);
  };
}
template <typename Field>
Setter SourceSetter(Field field) {
  // The only one of these setters that needs ctx, for the note that SetSource may write. The key
  // is unused, as the errors of ChooseSource name the source kind instead.
  return [field](ToolContext& ctx, PairWorkspace& ws, const std::string&, const std::vector<std::string>& values) {
    SetSource(ctx, field(ws), values);
  };
}

const std::map<std::string, Setter>& Setters() {
  using W = PairWorkspace;
  // Built on the first call and then shared by the help text and the lookup in AddSetVerb. A field
  // added to WorkspaceJson needs an entry here before it can be set. The training settings are not
  // in the map; AddSetVerb sends them to SetTrainingSetting by their prefix.
  static const std::map<std::string, Setter> setters = {
      {"file_lists", [](ToolContext&, W& ws, const std::string&,
                        const std::vector<std::string>& values) { ws.FileLists = FileListLines(values); }},
      {"column_width1", IntSetter([](W& ws) -> int& { return ws.ColumnWidth1; })},
      {"column_width2", IntSetter([](W& ws) -> int& { return ws.ColumnWidth2; })},
      {"test_profile.source", SourceSetter([](W& ws) -> EntrySource& { return ws.TestProfile.EntrySource; })},
      {"test_profile.question_count", IntSetter([](W& ws) -> int& { return ws.TestProfile.QuestionCount; })},
      {"test_profile.alternative_count", IntSetter([](W& ws) -> int& { return ws.TestProfile.AlternativeCount; })},
      {"test_profile.answer_count", IntSetter([](W& ws) -> int& { return ws.TestProfile.AnswerCount; })},
      {"test_profile.all_entries", BoolSetter([](W& ws) -> bool& { return ws.TestProfile.AllEntries; })},
      {"test_profile.type_answers", BoolSetter([](W& ws) -> bool& { return ws.TestProfile.TypeAnswers; })},
      {"test_profile.confirm_answers", BoolSetter([](W& ws) -> bool& { return ws.TestProfile.ConfirmAnswers; })},
      {"test_profile.multiple_choice", BoolSetter([](W& ws) -> bool& { return ws.TestProfile.MultipleChoice; })},
      {"test_profile.alternatives_from_all_files",
       BoolSetter([](W& ws) -> bool& { return ws.TestProfile.AlternativesFromAllFiles; })},
      {"test_profile.answers_from_all_files",
       BoolSetter([](W& ws) -> bool& { return ws.TestProfile.AnswersFromAllFiles; })},
      {"test_profile.ask_for", ChoiceSetter([](W& ws) -> std::uint8_t& { return ws.TestProfile.AskFor; })},
      {"show_profile.source", SourceSetter([](W& ws) -> EntrySource& { return ws.ShowProfile.EntrySource; })},
      {"show_profile.entry_count", IntSetter([](W& ws) -> int& { return ws.ShowProfile.EntryCount; })},
      {"show_profile.all_entries", BoolSetter([](W& ws) -> bool& { return ws.ShowProfile.AllEntries; })},
      {"show_profile.one_expression1", BoolSetter([](W& ws) -> bool& { return ws.ShowProfile.OneExpression1; })},
      {"show_profile.one_expression2", BoolSetter([](W& ws) -> bool& { return ws.ShowProfile.OneExpression2; })},
      {"show_profile.next_on_key", BoolSetter([](W& ws) -> bool& { return ws.ShowProfile.NextOnKey; })},
      {"show_profile.endless_loop", BoolSetter([](W& ws) -> bool& { return ws.ShowProfile.EndlessLoop; })},
      {"show_profile.first_language",
       ChoiceSetter([](W& ws) -> std::uint8_t& { return ws.ShowProfile.FirstLanguage; })},
      {"show_profile.expression_time", IntSetter([](W& ws) -> int& { return ws.ShowProfile.ExpressionTime; })},
      {"show_profile.pause_time", IntSetter([](W& ws) -> int& { return ws.ShowProfile.PauseTime; })},
      {"find_source", SourceSetter([](W& ws) -> EntrySource& { return ws.FindSource; })},
      {"find_case_sensitive", BoolSetter([](W& ws) -> bool& { return ws.FindCaseSensitive; })},
      {"find_complete", BoolSetter([](W& ws) -> bool& { return ws.FindComplete; })},
      {"find_descriptions", BoolSetter([](W& ws) -> bool& { return ws.FindDescriptions; })},
      {"find_in_language", ChoiceSetter([](W& ws) -> std::uint8_t& { return ws.FindInLanguage; })},
  };
  return setters;
}

// Sets a training setting (key without the prefix) in the pair's own file beside its configuration.
void SetTrainingSetting(ToolContext& ctx, const PairArgs& pairArgs, const std::string& key,
                        const std::vector<std::string>& values) {
  // The caller has checked the prefix, so the key is at least that long and substr can't throw.
  const TrainingSettings::Field* field = TrainingSettings::FindField(key.substr(kTrainingPrefix.size()));
  if (!field) throw ToolError("no such training setting: " + key);
  // Parsed before the pair is opened, so a bad value fails before any folder is made.
  const bool value = BoolValue(key, values);
  // The answer of the load isn't asked for: the settings have a file of their own, so a damaged
  // configuration file doesn't stand in the way of this change.
  const LanguageRegistry& reg = OpenPair(ctx, pairArgs).Languages;
  // The pair's folders may not exist before its first table.
  static_cast<void>(EnsurePairFolders(reg, *reg.Language1, *reg.Language2));
  const fs::path path = TrainingSettingsPath(reg, *reg.Language1, *reg.Language2);
  // The whole set is loaded, one member changed and the whole set saved, which keeps the other
  // settings.
  TrainingSettings settings = LoadTrainingSettings(path);
  settings.*field->Member = value;
  // The result of EnsurePairFolders was dropped above, so this is where a failure to write becomes
  // an error.
  if (!SaveTrainingSettings(settings, path)) throw ToolError("can't write the training settings " + PathText(path));
}

void AddShowVerb(CLI::App& pair, ToolContext& ctx) {
  CLI::App* verb = pair.add_subcommand(
      "show",
      "the pair's workspace as the program loads it when the pair opens (configuration file, profiles, "
      "search settings)");
  struct Args : PairArgs {
    bool json = false;
  };
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_flag("--json", args->json, "one JSON object (otherwise one field per line)");
  verb->callback([&ctx, args] {
    bool loaded = true;
    ProgramState& state = OpenPair(ctx, *args, &loaded);
    const nlohmann::ordered_json shown = WorkspaceJson(state);
    // Unlike `pair set`, showing goes on after a failed load, since nothing is written. The
    // warning goes to Err, which leaves Out with the shown fields alone.
    if (!loaded) {
      ctx.Err << "nalo-tool: the configuration file " << shown["config_path"].get<std::string>()
              << " is damaged; shown as far as it could be read\n";
    }
    if (args->json) {
      ctx.Out << shown.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
      return;
    }
    // Only the outermost keys get a line. A string is printed without quotes and any other value
    // as compact JSON, so a whole profile stands on one line, and a flag reads "swapped: false".
    for (const auto& [key, value] : shown.items())
      ctx.Out << key << ": " << (value.is_string() ? value.get<std::string>() : value.dump()) << "\n";
  });
}

void AddSetVerb(CLI::App& pair, ToolContext& ctx) {
  std::string keys;
  // The map is sorted, so the help lists the keys in alphabetical order. Only the first goes
  // without a comma, and keys is never empty when the training keys are added.
  for (const auto& [key, setter] : Setters()) keys += (keys.empty() ? "" : ", ") + key;
  for (const TrainingSettings::Field& field : TrainingSettings::Fields())
    keys += ", " + std::string(kTrainingPrefix) + std::string(field.Key);
  CLI::App* verb = pair.add_subcommand(
      "set", "change one field of the pair's workspace and save it as the program does. KEY is one of " + keys +
                 " (the training settings live in a file of their own beside the configuration). Booleans take 0 or 1; "
                 "a source takes KIND [TEXT...] (all, files NAMES..., list NAME, entries "
                 "FILE, lastwrong, leaflet, current, due); file_lists takes one NAME=TABLES line per value. A count "
                 "is stored only while its all_entries is 0.");
  struct Args : PairArgs {
    std::string key;
    std::vector<std::string> values;
  };
  auto args = std::make_shared<Args>();
  AddPairArgs(*verb, *args);
  verb->add_option("KEY", args->key, "the field, dotted inside a profile (test_profile.ask_for)")->required();
  // Bound to a vector, so it takes any number of values, none included. How many are right depends
  // on the key, and that is checked by its setter.
  verb->add_option("VALUE", args->values, "the new value");
  verb->callback([&ctx, args] {
    ctx.BeginWriting();
    // Must come before the lookup, because Setters() knows no training key and would refuse it.
    if (args->key.starts_with(kTrainingPrefix)) {
      SetTrainingSetting(ctx, *args, args->key, args->values);
      return;
    }
    // Looked up before the pair is opened, so an unknown key fails without loading anything.
    const auto setter = Setters().find(args->key);
    if (setter == Setters().end()) throw ToolError("no such field of the workspace: " + args->key);
    bool loaded = true;
    ProgramState& state = OpenPair(ctx, *args, &loaded);
    const LanguageRegistry& reg = state.Languages;
    const fs::path path = CfgPath(reg, *reg.Language1, *reg.Language2);
    // Saving what could be read of a damaged file would drop the rest of it.
    if (!loaded) throw ToolError("the configuration file " + PathText(path) + " is damaged; it is left as it is");
    // A setter throws on a bad value, which skips the save: the change then exists at most in
    // memory and the configuration file keeps its content.
    setter->second(ctx, state.Workspace, args->key, args->values);
    if (!state.Workspace.SaveWorkspace()) throw ToolError("can't write the configuration file " + PathText(path));
  });
}

}  // namespace

void AddPairVerbs(CLI::App& app, ToolContext& ctx) {
  CLI::App* pair = app.add_subcommand("pair", "the workspace of a language pair (its configuration file)");
  // Exactly one of the verbs below must follow, so `pair` alone is refused while the command line
  // is parsed.
  pair->require_subcommand(1);
  AddShowVerb(*pair, ctx);
  AddSetVerb(*pair, ctx);
}

}  // namespace nalo::cli
