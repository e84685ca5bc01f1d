// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PairState.h"

#include <tuple>

#include "core/backup/TableRescue.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/PairFolders.h"
#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo::cli {
namespace fs = std::filesystem;
namespace sk = source_kind;
namespace {

// Helpers shared by the verbs of a language pair: they make the pair current and load its
// workspace, turn typed names and source words into what the core classes take, and write entries
// as JSON. OpenPair has to come first, since table lookup and the text rules read Language1 and
// Language2 of the registry, which it sets. Typed names come in through NameFromTerminal; stored
// texts go out by the rules of their side's language. A word's position in this array is the
// number of its source kind, so the order must not change.
constexpr const char* kKindWords[] = {"files", "entries", "current", "all", "list", "lastwrong", "leaflet", "due"};

nlohmann::ordered_json LinesJson(const EntryLines& lines, const TextRules& rules) {
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const std::string_view line : lines) array.push_back(ToTerminal(line, rules));
  return array;
}

// A stored text of a language as a JSON string in UTF-8, escaped as nlohmann's dump escapes it.
void AppendJsonText(std::string& out, std::string_view bytes, const TextRules& rules, std::string& scratch) {
  static constexpr char kHex[] = "0123456789abcdef";
  // scratch belongs to the caller and is emptied here, so its storage is reused from text to text.
  scratch.clear();
  rules.AppendAsUtf8(bytes, scratch);
  out += '"';
  for (const char c : scratch) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[static_cast<unsigned char>(c) >> 4];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

void AddPairArgs(CLI::App& verb, PairArgs& pair) {
  verb.add_option("LANG1", pair.Language1, "first language of the pair")->required();
  verb.add_option("LANG2", pair.Language2, "second language of the pair")->required();
}

ProgramState& OpenPair(ToolContext& ctx, const PairArgs& pair, bool* loaded) {
  ProgramState& state = ctx.State();
  Language& a = ctx.LanguageNamed(pair.Language1);
  Language& b = ctx.LanguageNamed(pair.Language2);
  // Addresses are compared, not the typed texts, so two spellings that lead to the same Language
  // are refused as well.
  if (&a == &b)
    throw ToolError("Choose two different languages: " + pair.Language1 + " and " + pair.Language2 + " are one");
  // LoadWorkspace is given no pair, so both languages must be set before it is called.
  state.Languages.Language1 = &a;
  state.Languages.Language2 = &b;
  const bool ok = state.Workspace.LoadWorkspace();
  // A failed load is no error here. A caller that passes no pointer carries on without knowing, so
  // one that means to save the workspace has to ask for the answer.
  if (loaded) *loaded = ok;
  return state;
}

std::string PairTableFileName(const std::string& terminalName) {
  return TableFileNameOf(NameFromTerminal(terminalName));
}

void RefuseTableName(const std::string& typedName) {
  switch (CheckTableName(typedName)) {
    case TableNameCheck::Ok: return;
    case TableNameCheck::Empty: throw ToolError("a table name must hold a character other than blanks");
    case TableNameCheck::ControlChars:
      throw ToolError("a table name can't hold a control character: " + NameToTerminal(typedName));
    case TableNameCheck::TooLong:
      throw ToolError("the table name is too long: its file name would be longer than " +
                      std::to_string(kMaxFileNameBytes) + " bytes");
  }
}

fs::path FindPairTable(const LanguageRegistry& reg, const std::string& terminalName) {
  // An empty path means not found. The error shows the name converted to its typed form and back,
  // which is the name that was looked up.
  const fs::path path = FindTablePath(reg, *reg.Language1, PairTableFileName(terminalName), *reg.Language2);
  if (path.empty()) {
    throw ToolError("no table " + NameToTerminal(NameFromTerminal(terminalName)) + " for the pair " +
                    NameToTerminal(reg.Language1->Name) + ", " + NameToTerminal(reg.Language2->Name));
  }
  return path;
}

std::string UnreadTableText(const LanguageRegistry& reg, const fs::path& path) {
  // The table is read a second time, now by the rescue reader, to find out how far it is intact.
  const RescuedTable read = ReadDamagedTable(reg, path);
  // A file that is no table, or one that this second reading finds whole, gets the plain message.
  // The text below needs at least one damaged range, because it takes the first.
  if (!read.IsTable || read.Whole) return "can't read the table " + PathText(path);
  std::string text = "the table " + PathText(path) + " is damaged from byte " +
                     std::to_string(read.Damaged.front().Begin) + ": " + std::to_string(read.Found.size());
  // A negative count means that none is stated. With 7 entries found the text says "7 of its 10
  // entries can be read" for a stated 10, and "7 entries can be read" for -1.
  if (read.StatedCount >= 0) text += " of its " + std::to_string(read.StatedCount);
  return text + " entries can be read, and `table rescue` keeps them as a new table";
}

void ReportUnreadTables(ToolContext& ctx, const LanguageRegistry& reg, const EntrySource& source) {
  // The list is filled by walking the source, so this belongs after the walk. It sets the exit
  // status instead of throwing, which lets the entries already printed stand.
  for (const fs::path& path : source.UnreadTables()) {
    ctx.Err << "nalo-tool: " << UnreadTableText(reg, path) << "\n";
    ctx.ExitCode = 2;
  }
}

std::string SourceKindWord(std::uint8_t kind) {
  // A number past the table is shown in digits: 3 gives "all", 9 gives "9". SourceKindFromWord
  // doesn't take such digits back.
  return kind < std::size(kKindWords) ? kKindWords[kind] : std::to_string(kind);
}

std::optional<std::uint8_t> SourceKindFromWord(const std::string& word) {
  for (std::uint8_t kind = 0; kind < std::size(kKindWords); ++kind)
    if (word == kKindWords[kind]) return kind;
  return std::nullopt;
}

void ChooseSource(EntrySource& source, const std::vector<std::string>& words) {
  if (words.empty())
    throw ToolError("a source needs a kind: all, files, list, entries, lastwrong, leaflet, current or due");
  const auto kind = SourceKindFromWord(words[0]);
  if (!kind) throw ToolError("unknown source kind: " + words[0]);
  const std::size_t values = words.size() - 1;
  const auto expect = [&](bool ok, const char* what) {
    if (!ok) throw ToolError("the source " + words[0] + " takes " + what);
  };
  switch (*kind) {
    case sk::kSelectedFiles: {
      expect(values >= 1, "one or more table names");
      std::string names;
      for (std::size_t i = 1; i < words.size(); ++i) {
        // The names are joined by semicolons with none at the end: files a b gives the file name
        // of a, a semicolon, and the file name of b.
        if (i > 1) names += ';';
        names += PairTableFileName(words[i]);
      }
      source.SetSelectedFiles(names);
      break;
    }
    case sk::kFilesInList:
      expect(values == 1, "the name of a named file list");
      source.SetNamedList(NameFromTerminal(words[1]));
      break;
    case sk::kEntryList:
      expect(values == 1, "the path of an entry-list file");
      // The source keeps a full path, as the file dialog gives it.
      source.SetEntryList(NameFromTerminal(fs::absolute(words[1]).lexically_normal().string()));
      break;
    case sk::kAllFiles:
      expect(values == 0, "no value");
      source.SetAllFiles();
      break;
    default:
      // The kinds left over (current, lastwrong, leaflet, due) have no text, so the number alone
      // describes them.
      expect(values == 0, "no value");
      source.SetKind(*kind);
      break;
  }
}

nlohmann::ordered_json SourceJson(const EntrySource& source) {
  return {{"kind", SourceKindWord(source.Kind)}, {"text", NameToUtf8(source.SourceText)}};
}

const TextRules& RulesOfSide(const LanguageRegistry& reg, int side) {
  // Any side other than 1 is taken as side 2.
  return (side == 1 ? reg.Language1 : reg.Language2)->Rules();
}

nlohmann::ordered_json EntryJson(const Entry& entry, const LanguageRegistry& reg) {
  const TextRules& rules1 = RulesOfSide(reg, 1);
  const TextRules& rules2 = RulesOfSide(reg, 2);
  // The order of the keys is kept in the output, and AppendEntryJson writes the same keys in the
  // same order by hand; a change to one must be made in the other.
  return {{"id", entry.EntryIDText()},
          {"expressions1", LinesJson(entry.Expressions1(), rules1)},
          {"expressions2", LinesJson(entry.Expressions2(), rules2)},
          {"description1", LinesJson(entry.Description1(), rules1)},
          {"description2", LinesJson(entry.Description2(), rules2)}};
}

void AppendEntryJson(std::string& out, const Entry& entry, const LanguageRegistry& reg, std::size_t indent) {
  // With an indent of 4 the keys stand after 6 blanks, the texts after 8 and the closing brace
  // after 4. The opening brace gets no blanks, since the caller has already placed it.
  const auto newLine = [&out, indent](std::size_t blanks) {
    out += '\n';
    out.append(indent + blanks, ' ');
  };
  out += '{';
  newLine(2);
  out += "\"id\": \"";
  // Appended without escaping, which relies on an identifier text holding no quote, backslash or
  // control character.
  out += entry.EntryIDText();
  out += '"';
  const TextRules& rules1 = RulesOfSide(reg, 1);
  const TextRules& rules2 = RulesOfSide(reg, 2);
  const std::tuple<const char*, EntryLines, const TextRules&> lists[] = {
      {"expressions1", entry.Expressions1(), rules1},
      {"expressions2", entry.Expressions2(), rules2},
      {"description1", entry.Description1(), rules1},
      {"description2", entry.Description2(), rules2}};
  std::string scratch;
  for (const auto& [key, lines, rules] : lists) {
    out += ',';
    newLine(2);
    out += '"';
    out += key;
    out += "\": [";
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) out += ',';
      newLine(4);
      AppendJsonText(out, lines[i], rules, scratch);
    }
    // An empty list stays [] on one line, as dump(2) writes it; otherwise the bracket goes on a
    // line of its own.
    if (!lines.empty()) newLine(2);
    out += ']';
  }
  newLine(0);
  out += '}';
}

std::string SourceEntryLine(const Entry& entry, const LanguageRegistry& reg) {
  nlohmann::ordered_json shown = EntryJson(entry, reg);
  // Added last, so file follows the five keys of EntryJson.
  shown["file"] = entry.FilePath;
  return shown.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace nalo::cli
