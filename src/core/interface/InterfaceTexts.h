// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Interface texts: the text table of the current interface-language file, the documentation folder, help pages
// and the plan of the two language submenus.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/interface/TextId.h"

namespace nalo {

class IniFile;

// The number of every TextId, ascending. The interface-language files hold a text for each of them; the numbers in
// between stay empty lines.
std::span<const int> UsedInterfaceTexts();
[[nodiscard]] bool IsInterfaceTextUsed(int n);

// Texts that may stay empty in a complete file: the translator's name and link.
[[nodiscard]] bool MayInterfaceTextBeEmpty(int n);

// How much of an interface-language file is read: a real one holds some ten kilobytes, and a huge file in
// lang/ must not stall the start.
inline constexpr std::size_t kInterfaceFileLimit = 1 << 20;

// The lines of a text file: line N+1 is text N. A line ends at CR LF, a lone CR or a lone LF; a final line
// break adds no text; a NUL byte ends the texts.
std::vector<std::string> SplitInterfaceTexts(std::string_view bytes);
// The texts of an interface-language file, its lines as SplitInterfaceTexts splits them. A file that starts with
// the UTF-8 byte-order mark, or that is valid UTF-8 throughout, is UTF-8, so that an interface can be in any
// script: each of its texts is held as a name is (NameToUtf8 shows it), in Windows-1252 where it fits. Any other
// file is Windows-1252, and its texts are its bytes.
std::vector<std::string> InterfaceFileTexts(std::string_view file);

// What a lookup answers for a number without text: "[error:ML" + the number in upper-case hexadecimal with at
// least four digits (a negative number as its 32-bit two's complement) + "]".
std::string MissingTextMarker(int n);

// The first line of the file, up to the first CR or LF, with NUL bytes left out, held as InterfaceFileTexts
// holds it; empty when the file can't be read.
std::string ReadLanguageTitle(const std::filesystem::path& path);

// The file name without its extension (from the last dot on).
std::string FileBaseName(std::string_view fileName);

// The documentation folder that belongs to an interface-language file: "doc_" + its lower-case base name.
std::string DocFolderFor(std::string_view fileName);

enum class HelpPageStatus { NoDocumentation, Missing, Found };

struct HelpPageLookup {
  HelpPageStatus Status = HelpPageStatus::NoDocumentation;
  std::filesystem::path Path;  // the page's file; set for Missing and Found
};

// One item of a language submenu. Caption is the language's own name (Windows-1252); Value is what the item
// carries: the interface-language file name, or the documentation folder name.
struct LanguageMenuItem {
  std::string Caption;
  std::string Value;
  bool Checked = false;
  bool operator==(const LanguageMenuItem&) const = default;
};

// A language submenu as levels of at most 16 items. Every level but the last ends with a separator and an item
// captioned MoreCaption that opens the next level.
struct LanguageMenu {
  std::vector<std::vector<LanguageMenuItem>> Levels{1};
};

struct LanguageMenuPlan {
  LanguageMenu Interface;
  LanguageMenu Documentation;
  std::string MoreCaption;
};

inline constexpr std::size_t kLanguageMenuLevelSize = 16;

// The interface-language file that stands in when none is chosen or the chosen one is missing.
inline constexpr std::string_view kDefaultInterfaceFile = "en.txt";

// The name under which lang/ holds the interface-language file wanted, found without regard to case;
// kDefaultInterfaceFile when lang/ has no regular file of that name.
std::string FindInterfaceFile(const std::filesystem::path& langFolder, std::string_view wanted);

class InterfaceTexts {
 public:
  // The interface files are those of the program folder; a program folder without lang/ (or without a doc_
  // folder) takes that of installFolder, where the installation or the build keeps them. An empty
  // installFolder has none of its own.
  explicit InterfaceTexts(std::filesystem::path programFolder, std::filesystem::path installFolder = {});

  // programFolder/name when it is a folder, else installFolder/name when that is one, else programFolder/name.
  std::filesystem::path SharedFolder(std::string_view name) const;
  std::filesystem::path LangFolder() const { return SharedFolder("lang"); }

  // Reads lang/fileName into TextTable and makes fileName the InterfaceFile; answers whether the table holds
  // at least one text. A file that can't be read (or a name that isn't a plain file name inside lang/) leaves
  // both as they were. An empty file empties the table, still becomes InterfaceFile, and answers false.
  [[nodiscard]] bool LoadInterfaceTexts(std::string_view fileName);

  // The text of id, or its marker when the table has no such text. Never fails.
  std::string Text(TextId id) const;
  // Whether the table holds a text for id, which may be empty.
  [[nodiscard]] bool HasText(TextId id) const;

  // Whether doc_ + lower-case(base) + /index.htm exists below the program folder. The folder that is then chosen
  // is the lower-case one, so that is the one asked about.
  [[nodiscard]] bool HasDocumentation(std::string_view base) const;

  // Where help page `page` is for the current DocFolder. A DocFolder or page that isn't a plain name inside its
  // parent counts as no documentation language and as a missing page respectively, so no path leaves the
  // documentation folder.
  HelpPageLookup FindHelpPage(std::string_view page) const;

  // DocFolder and InterfaceFile from section I of settings.ini. InterfaceFile keeps its value when the key is
  // absent; a DocFolder left empty becomes the interface file's documentation folder when it has one; a file that
  // lang/ doesn't hold (found without regard to case) falls back to kDefaultInterfaceFile.
  void ReadSettings(const IniFile& ini);

  // Switching the interface language from its menu item: loads fileName and, when that succeeds and it has
  // documentation, takes its documentation folder. Answers whether the texts were loaded.
  [[nodiscard]] bool SwitchInterfaceLanguage(std::string_view fileName);

  // The two language submenus: every lang/*.txt, sorted without regard to case, with check marks for
  // InterfaceFile and DocFolder.
  LanguageMenuPlan PlanLanguageMenus() const;

  std::vector<std::string> TextTable;
  std::string InterfaceFile;  // file name in lang/, Windows-1252
  std::string DocFolder;      // folder name below the program folder, or empty

 private:
  std::filesystem::path programFolder_;
  std::filesystem::path installFolder_;
};

}  // namespace nalo
