// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interface/InterfaceTexts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <utility>

#include "core/io/SafeFile.h"
#include "core/settings/IniFile.h"
#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace fs = std::filesystem;
namespace {

constexpr auto kUsedTexts = [] {
  std::array<int, std::size(kAllTextIds)> numbers{};
  for (std::size_t k = 0; k < numbers.size(); ++k) numbers[k] = static_cast<int>(kAllTextIds[k]);
  return numbers;
}();
static_assert(std::ranges::adjacent_find(kUsedTexts, std::greater_equal<>()) == kUsedTexts.end(),
              "the names of the interface texts are listed once each, in ascending order of number");

// The bytes of an interface-language file without its byte-order mark, and whether they are UTF-8: a file that
// starts with the mark, or is valid UTF-8 throughout, is; any other is Windows-1252.
std::string_view FileTextOf(std::string_view bytes, bool& utf8) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  utf8 = bytes.starts_with(kByteOrderMark);
  if (utf8) return bytes.substr(kByteOrderMark.size());
  utf8 = IsUtf8(bytes.substr(0, bytes.find('\0')));
  return bytes;
}

// A text of a UTF-8 file as the program holds texts: as a name is held (NameFromUtf8), so that every text that
// Windows-1252 holds is the same bytes in either kind of file.
std::string HeldText(std::string_view text, bool utf8) {
  return utf8 ? NameFromUtf8(text).value_or(std::string(text)) : std::string(text);
}

}  // namespace

std::span<const int> UsedInterfaceTexts() {
  return kUsedTexts;
}

bool IsInterfaceTextUsed(int n) {
  return std::binary_search(kUsedTexts.begin(), kUsedTexts.end(), n);
}

bool MayInterfaceTextBeEmpty(int n) {
  return n == static_cast<int>(TextId::AboutTranslator) || n == static_cast<int>(TextId::AboutTranslatorLink);
}

std::vector<std::string> SplitInterfaceTexts(std::string_view bytes) {
  // Without a NUL, find answers npos and substr keeps the whole text.
  bytes = bytes.substr(0, bytes.find('\0'));
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') continue;
    lines.emplace_back(bytes.substr(start, i - start));
    // Skips the LF of a CR LF pair, which would otherwise count as an empty line and shift every
    // later text number. Real empty lines are kept: "a\r\n\r\nb" gives "a", "" and "b".
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Only a last line without a line break is still pending here; after a final break start equals
  // the size.
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

std::vector<std::string> InterfaceFileTexts(std::string_view file) {
  bool utf8 = false;
  std::vector<std::string> texts = SplitInterfaceTexts(FileTextOf(file, utf8));
  if (utf8)
    for (std::string& text : texts) text = HeldText(text, true);
  return texts;
}

std::string MissingTextMarker(int n) {
  char digits[16];
  // The casts give a negative number its 32-bit pattern: 31 becomes 001F and -1 becomes FFFFFFFF.
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(static_cast<std::uint32_t>(n)));
  return std::string("[error:ML") + digits + "]";
}

std::string ReadLanguageTitle(const fs::path& path) {
  std::string title;
  // An unreadable file has no title, which is the answer.
  static_cast<void>(ReadFileWith(
      path,
      [&title](ByteReader& in) {
        bool utf8 = false;
        const std::string_view bytes = FileTextOf(in.Take(in.Remaining()), utf8);
        for (const char c : bytes.substr(0, bytes.find_first_of("\r\n")))
          if (c != '\0') title.push_back(c);
        title = HeldText(title, utf8);
        return true;
      },
      kInterfaceFileLimit));
  return title;
}

std::string FileBaseName(std::string_view fileName) {
  // Only the last dot counts: "a.b.txt" gives "a.b", and a name without a dot stays whole.
  const std::size_t dot = fileName.rfind('.');
  return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

std::string DocFolderFor(std::string_view fileName) {
  return "doc_" + LowerAnsi(FileBaseName(fileName));
}

InterfaceTexts::InterfaceTexts(fs::path programFolder, fs::path installFolder)
    : programFolder_(std::move(programFolder)), installFolder_(std::move(installFolder)) {}

fs::path InterfaceTexts::SharedFolder(std::string_view name) const {
  const fs::path own = programFolder_ / AnsiToPath(name);
  std::error_code ec;
  if (installFolder_.empty() || fs::is_directory(own, ec)) return own;
  const fs::path installed = installFolder_ / AnsiToPath(name);
  return fs::is_directory(installed, ec) ? installed : own;
}

bool InterfaceTexts::LoadInterfaceTexts(std::string_view fileName) {
  // The name comes from settings.ini and from folder listings; it may only name a file inside lang/.
  if (!IsSafePathName(fileName)) return false;
  std::vector<std::string> texts;
  const bool read = ReadFileWith(
      LangFolder() / AnsiToPath(fileName),
      [&texts](ByteReader& in) {
        texts = InterfaceFileTexts(in.Take(in.Remaining()));
        return true;
      },
      kInterfaceFileLimit);
  if (!read) return false;
  TextTable = std::move(texts);
  InterfaceFile = std::string(fileName);
  return !TextTable.empty();
}

std::string InterfaceTexts::Text(TextId id) const {
  if (!HasText(id)) return MissingTextMarker(static_cast<int>(id));
  return TextTable[static_cast<std::size_t>(id)];
}

bool InterfaceTexts::HasText(TextId id) const {
  return static_cast<std::size_t>(id) < TextTable.size();
}

bool InterfaceTexts::HasDocumentation(std::string_view base) const {
  const std::string folder = "doc_" + LowerAnsi(base);
  if (!IsSafePathName(folder)) return false;
  std::error_code ec;
  return fs::is_regular_file(SharedFolder(folder) / "index.htm", ec);
}

HelpPageLookup InterfaceTexts::FindHelpPage(std::string_view page) const {
  HelpPageLookup lookup;
  if (DocFolder.empty() || !IsSafePathName(DocFolder)) return lookup;
  lookup.Status = HelpPageStatus::Missing;
  const std::string fileName = std::string(page) + ".htm";
  lookup.Path = SharedFolder(DocFolder) / AnsiToPath(fileName);
  std::error_code ec;
  if (IsSafePathName(page) && fs::is_regular_file(lookup.Path, ec)) lookup.Status = HelpPageStatus::Found;
  return lookup;
}

void InterfaceTexts::ReadSettings(const IniFile& ini) {
  DocFolder = ini.ReadString("I", "DD", "");
  InterfaceFile = ini.ReadString("I", "ML", InterfaceFile);
  if (DocFolder.empty() && HasDocumentation(FileBaseName(InterfaceFile))) DocFolder = DocFolderFor(InterfaceFile);
  InterfaceFile = FindInterfaceFile(LangFolder(), InterfaceFile);
}

bool InterfaceTexts::SwitchInterfaceLanguage(std::string_view fileName) {
  if (!LoadInterfaceTexts(fileName)) return false;
  if (HasDocumentation(FileBaseName(fileName))) DocFolder = DocFolderFor(fileName);
  return true;
}

LanguageMenuPlan InterfaceTexts::PlanLanguageMenus() const {
  std::vector<std::string> names;
  for (const fs::path& name : ListFolder(LangFolder(), "*.txt")) {
    // A name that Windows-1252 can't hold can't be stored as InterfaceFile either.
    if (auto ansi = PathNameToAnsi(name)) names.push_back(std::move(*ansi));
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = LowerAnsi(a);
    const std::string lb = LowerAnsi(b);
    return la != lb ? la < lb : a < b;
  });

  LanguageMenuPlan plan;
  plan.MoreCaption = Text(TextId::MenuMoreLanguages);
  const std::string docFolder = LowerAnsi(DocFolder);
  const auto add = [](LanguageMenu& menu, LanguageMenuItem item) {
    if (menu.Levels.back().size() >= kLanguageMenuLevelSize) menu.Levels.emplace_back();
    menu.Levels.back().push_back(std::move(item));
  };
  for (const std::string& name : names) {
    const std::string caption = ReadLanguageTitle(LangFolder() / AnsiToPath(name));
    add(plan.Interface, {caption, name, SameTextNoCase(name, InterfaceFile)});
    if (HasDocumentation(FileBaseName(name))) {
      const std::string folder = DocFolderFor(name);
      add(plan.Documentation, {caption, folder, folder == docFolder});
    }
  }
  return plan;
}

std::string FindInterfaceFile(const std::filesystem::path& langFolder, std::string_view wanted) {
  if (IsSafePathName(wanted))
    for (const std::filesystem::path& name : ListFolder(langFolder, wanted)) {
      std::error_code ec;
      const std::optional<std::string> found = PathNameToAnsi(name);
      if (found && SameTextNoCase(*found, wanted) && std::filesystem::is_regular_file(langFolder / name, ec))
        return *found;
    }
  return std::string(kDefaultInterfaceFile);
}

}  // namespace nalo
