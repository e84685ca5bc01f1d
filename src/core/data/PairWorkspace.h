// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pair workspace: everything the program remembers per language pair besides its tables (named file
// lists, column widths, the test and show profiles, the text search's source and options), and the pair's
// configuration file that stores it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/WriterLock.h"
#include "core/data/EntrySource.h"
#include "core/data/LanguageRegistry.h"
#include "core/data/ShowProfile.h"
#include "core/data/TestProfile.h"
#include "core/io/ByteStream.h"

namespace nalo {

inline constexpr std::int32_t kConfigVersion = 13;
// A configuration holds some names and numbers; a larger file is read as a damaged one, without reading it.
inline constexpr std::size_t kConfigFileLimit = std::size_t{16} << 20;

class PairWorkspace {
 public:
  // The workspace of the registry's current pair; it loads the pair's configuration whenever reading a table
  // chooses the pair. Its entry sources read the main window's saved references, draw from random and ask
  // dueForReview for the entries due for review; it saves while it holds writers.
  PairWorkspace(LanguageRegistry& languages, RandomSource& random, const RefList& savedRefs, WriterLock& writers,
                const DueEntriesLookup* dueForReview = nullptr);
  ~PairWorkspace();
  PairWorkspace(const PairWorkspace&) = delete;
  PairWorkspace& operator=(const PairWorkspace&) = delete;

  // "name=value" lines; the value lists table file names joined by ";". Declared first: the sources below
  // read it.
  TextList FileLists;
  int ColumnWidth1 = 200;
  int ColumnWidth2 = 200;
  nalo::TestProfile TestProfile;
  nalo::ShowProfile ShowProfile;
  EntrySource FindSource;  // all files, even before a pair exists
  bool FindCaseSensitive = true;
  bool FindComplete = false;
  bool FindDescriptions = false;
  // 0 both, 1 language 1, 2 language 2. A damaged file may leave another value, kept so that it is written
  // back unchanged; the search reads it as both languages.
  std::uint8_t FindInLanguage = 0;
  // The configuration file stores the pair in the other order (language 2 first); copied into both profiles.
  bool Swapped = false;

  // The names of the named file lists, in order (the part before "=").
  void FileListNames(TextList& list) const;
  // The value of the named file list of that name (compared without regard to case); nullopt when there is
  // none.
  std::optional<std::string> FileListValue(std::string_view name) const;

  void SetSwapped(bool flag);

  // Reads the configuration file of the current pair. Without a file, only Swapped is cleared and everything
  // else keeps its value. A damaged file answers false and keeps what was read before the damage.
  [[nodiscard]] bool LoadWorkspace();
  // Writes the configuration file of the current pair (nothing, and true, without a pair). The values are
  // stored in the order that the file's name calls for, so the file reads back the same. False also when
  // another writer holds the folder for longer than a writer waits.
  [[nodiscard]] bool SaveWorkspace();

  // The configuration stream, with Swapped as set.
  [[nodiscard]] bool ReadConfig(ByteReader& in);
  [[nodiscard]] bool WriteConfig(ByteSink& out) const;

 private:
  LanguageRegistry& languages_;
  WriterLock& writers_;
};

// The configuration file name that starts with language a: SafeFileName(a + "_" + b) + ".cfg".
std::string ForwardCfgName(const Language& a, const Language& b);

// The pair's last wrong answers and show leaflet exist and refer to at least one entry.
[[nodiscard]] bool HasLastWrong(const LanguageRegistry& reg, const Language& a, const Language& b);
[[nodiscard]] bool HasLeaflet(const LanguageRegistry& reg, const Language& a, const Language& b);

}  // namespace nalo
