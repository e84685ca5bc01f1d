// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the verbs that work inside a language pair's workspace: the program-wide state with the pair
// LANG1 LANG2 made current, entry sources named by words, and entries as JSON.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/Tool.h"
#include "core/ProgramState.h"
#include "core/data/Entry.h"
#include "core/data/LanguageRegistry.h"

namespace nalo::cli {

struct PairArgs {
  std::string Language1, Language2;
};
void AddPairArgs(CLI::App& verb, PairArgs& pair);

// The program-wide state with the pair made current and its workspace loaded, as the program loads it when
// a pair opens. loaded receives the answer of LoadWorkspace.
ProgramState& OpenPair(ToolContext& ctx, const PairArgs& pair, bool* loaded = nullptr);

// A table is named by its file name, by the rule that names a new table (TableFileNameOf).
std::string PairTableFileName(const std::string& terminalName);
// ToolError when a typed (Windows-1252) name can't name a new table.
void RefuseTableName(const std::string& typedName);
// The path of the pair's table of that name, or ToolError.
std::filesystem::path FindPairTable(const LanguageRegistry& reg, const std::string& terminalName);

// Why the pair's table at path can't be read: when it is damaged, where, and how many of its entries can still
// be read (which `table rescue` keeps as a new table).
std::string UnreadTableText(const LanguageRegistry& reg, const std::filesystem::path& path);
// Reports each table that the walk of source skipped on err, and makes the exit status 2 when there was one.
void ReportUnreadTables(ToolContext& ctx, const LanguageRegistry& reg, const EntrySource& source);

// The words of the source kinds: files, entries, current, all, list, lastwrong, leaflet, due (the entries due
// for review).
std::string SourceKindWord(std::uint8_t kind);
std::optional<std::uint8_t> SourceKindFromWord(const std::string& word);
// Sets source from a kind word and its text values: files NAMES..., list NAME, entries FILE, or one of all,
// lastwrong, leaflet, current and due without values. ToolError for anything else.
void ChooseSource(EntrySource& source, const std::vector<std::string>& words);
nlohmann::ordered_json SourceJson(const EntrySource& source);

// The rules of the texts of side 1 or 2: those of language 1 or 2 of the pair.
const TextRules& RulesOfSide(const LanguageRegistry& reg, int side);

// The keys of `table show` entries: id, expressions1, expressions2, description1, description2. The texts of
// each side are read in the encoding of its language of the pair.
nlohmann::ordered_json EntryJson(const Entry& entry, const LanguageRegistry& reg);
// EntryJson(entry, reg) as dump(2) writes it, every line after the first moved right by indent blanks, appended
// to out without building the object: printing a table writes a million of them.
void AppendEntryJson(std::string& out, const Entry& entry, const LanguageRegistry& reg, std::size_t indent);
// One line of `source entries`: EntryJson and file, the entry's table.
std::string SourceEntryLine(const Entry& entry, const LanguageRegistry& reg);

}  // namespace nalo::cli
