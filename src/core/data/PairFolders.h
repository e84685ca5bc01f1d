// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two folders of a language pair below data/ and the tables, configuration and lists they hold.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/LanguageRegistry.h"
#include "core/interface/TextId.h"

namespace nalo {

// The file name of a table that the user names: made safe, with its extension set to ".dat".
std::string TableFileNameOf(std::string_view typedName);
// Whether a typed name may name a new table or a renamed one. Empty: it holds nothing but blanks and control
// characters; ControlChars:
// it holds a control character; TooLong: its file name would be longer than one file name may be.
enum class TableNameCheck { Ok, Empty, ControlChars, TooLong };
TableNameCheck CheckTableName(std::string_view typedName);
// The interface text that tells why a typed name can't name a table (CheckTableName); none when it can.
std::optional<TextId> RefusedTableNameText(std::string_view typedName);

// A table that the user is about to create in PairFolder(a, b) under the name typed.
struct NewTableFile {
  std::string FileName;  // TableFileNameOf(typed)
  std::filesystem::path Path;
  // Either pair folder already holds that name in some case: two such tables couldn't be told apart.
  bool Taken = false;
};
NewTableFile NewTableFileOf(const LanguageRegistry& reg, const Language& a, const Language& b,
                            std::string_view typedName);
// Whether either folder of the pair (a, b) holds a file or folder of that name, compared without regard to case.
// Creates no folder.
[[nodiscard]] bool TableNameTaken(const LanguageRegistry& reg, const Language& a, const Language& b,
                                  std::string_view name);
// The same for the two folders of a pair given by their paths.
[[nodiscard]] bool NameTakenInFolders(const std::filesystem::path& folder1, const std::filesystem::path& folder2,
                                      std::string_view name);

std::filesystem::path PairFolder(const LanguageRegistry& reg, const Language& a, const Language& b);
// The tables of one folder, by file name: its regular *.dat files; none for a folder that doesn't exist.
std::vector<std::filesystem::path> TableFilesIn(const std::filesystem::path& folder);
[[nodiscard]] bool EnsurePairFolders(const LanguageRegistry& reg, const Language& a, const Language& b);
// Table names (Windows-1252) of PairFolder(a, b), then of PairFolder(b, a), in folder order; creates missing
// folders. Only regular files are tables.
void ListTableNames(const LanguageRegistry& reg, const Language& a, const Language& b, std::vector<std::string>& list);
void ListTablePaths(const LanguageRegistry& reg, const Language& a, const Language& b,
                    std::vector<std::filesystem::path>& list);
// The table names as they are offered to the user: those of ListTableNames sorted without regard to case
// (Windows-1252 rules); names of equal case-folded spelling keep their listing order.
std::vector<std::string> SortedTableNames(const LanguageRegistry& reg, const Language& a, const Language& b);
std::string TableNamesText(const LanguageRegistry& reg, const Language& a, const Language& b);
// The pair's table of that file name: one of exactly that name, else the first whose name equals it without
// regard to case, in ListTablePaths order. Empty when there is none.
std::filesystem::path FindTablePath(const LanguageRegistry& reg, const Language& a, std::string_view name,
                                    const Language& b);
[[nodiscard]] bool PairHasTables(const LanguageRegistry& reg, const Language& a, const Language& b);
[[nodiscard]] bool LanguageHasTables(const LanguageRegistry& reg, const Language& a);
// Erase (LanguageRegistry::EraseFile) the tables, the configuration, the training settings and the last wrong
// answers of the pair (a, b),
// and of every pair of a; false when any of them stays.
[[nodiscard]] bool DeletePairFiles(const LanguageRegistry& reg, const Language& a, const Language& b);
[[nodiscard]] bool DeleteLanguageFiles(const LanguageRegistry& reg, const Language& a);
[[nodiscard]] bool RemoveLanguageFolders(const LanguageRegistry& reg, const Language& a);

// The pair's configuration file, last wrong answers and show leaflet.
std::filesystem::path CfgPath(const LanguageRegistry& reg, const Language& a, const Language& b);
std::filesystem::path LastWrongPath(const LanguageRegistry& reg, const Language& a, const Language& b);
std::filesystem::path LeafletPath(const LanguageRegistry& reg, const Language& a, const Language& b);
// The pair's training settings beside its configuration (training.ini).
std::filesystem::path TrainingSettingsPath(const LanguageRegistry& reg, const Language& a, const Language& b);

}  // namespace nalo
