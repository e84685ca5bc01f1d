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

std::filesystem::path PairFolder(const LanguageRegistry& reg, const Language& a, const Language& b);
[[nodiscard]] bool EnsurePairFolders(const LanguageRegistry& reg, const Language& a, const Language& b);
// Table names (Windows-1252) of PairFolder(a, b), then of PairFolder(b, a); creates missing folders.
void ListTableNames(const LanguageRegistry& reg, const Language& a, const Language& b, std::vector<std::string>& list);
void ListTablePaths(const LanguageRegistry& reg, const Language& a, const Language& b,
                    std::vector<std::filesystem::path>& list);
std::string TableNamesText(const LanguageRegistry& reg, const Language& a, const Language& b);
// Empty when no table of the pair has that name (compared without regard to case).
std::filesystem::path FindTablePath(const LanguageRegistry& reg, const Language& a, std::string_view name,
                                    const Language& b);
[[nodiscard]] bool PairHasTables(const LanguageRegistry& reg, const Language& a, const Language& b);
[[nodiscard]] bool LanguageHasTables(const LanguageRegistry& reg, const Language& a);
[[nodiscard]] bool DeletePairFiles(const LanguageRegistry& reg, const Language& a, const Language& b);
[[nodiscard]] bool DeleteLanguageFiles(const LanguageRegistry& reg, const Language& a);
[[nodiscard]] bool RemoveLanguageFolders(const LanguageRegistry& reg, const Language& a);

// The pair's configuration file, last wrong answers and show leaflet.
std::filesystem::path CfgPath(const LanguageRegistry& reg, const Language& a, const Language& b);
std::filesystem::path LastWrongPath(const LanguageRegistry& reg, const Language& a, const Language& b);
std::filesystem::path LeafletPath(const LanguageRegistry& reg, const Language& a, const Language& b);

}  // namespace nalo
