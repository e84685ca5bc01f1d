// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/FileNames.h"

#include <fnmatch.h>

#include <algorithm>

#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/TextEncoding.h"
#include "core/text/TextRules.h"

namespace nalo {
namespace {

// Converts names between their stored form, UTF-8 and the form on disk, and compares and lists
// them. IsUtf8Name decides how stored bytes are read, and NameToUtf8 applies that choice. The fold
// key, the path and the byte length all go through NameToUtf8, so they agree on one reading. The
// Unicode rules object is built at the first call and shared afterwards.
const TextRules& UnicodeNameRules() {
  static const std::shared_ptr<const TextRules> rules = MakeTextRules(kUnicodeCharset);
  return *rules;
}

}  // namespace

// A pure ASCII name gives false although it is valid UTF-8.
bool IsUtf8Name(std::string_view name) {
  return std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
         IsUtf8(name);
}

std::string NameToUtf8(std::string_view name) {
  return IsUtf8Name(name) ? std::string(name) : DecodeToUtf8(name);
}

std::optional<std::string> NameFromUtf8(std::string_view utf8) {
  if (!IsUtf8(utf8)) return std::nullopt;
  const std::string composed = ComposedUtf8(utf8);
  // Composing comes first: "e" followed by U+0301 has become é by now, which fits as one byte.
  if (std::optional<std::string> ansi = EncodeFromUtf8(composed)) return ansi;
  return composed;
}

std::string LowerNameText(std::string_view name) {
  return IsUtf8Name(name) ? UnicodeNameRules().CaseFolded(name) : LowerAnsi(name);
}

std::string NameFoldKey(std::string_view name) {
  return UnicodeNameRules().CaseFolded(NameToUtf8(name));
}

bool SameNameNoCase(std::string_view a, std::string_view b) {
  return NameFoldKey(a) == NameFoldKey(b);
}

std::filesystem::path AnsiToPath(std::string_view name) {
  return std::filesystem::path(NameToUtf8(name));
}

std::size_t PathNameBytes(std::string_view name) {
  return NameToUtf8(name).size();
}

std::optional<std::string> PathNameToAnsi(const std::filesystem::path& name) {
  // Not composed: the stored name must lead back to this very file.
  const std::string utf8 = name.string();
  if (!IsUtf8(utf8)) return std::nullopt;
  if (std::optional<std::string> ansi = EncodeFromUtf8(utf8)) return ansi;
  return utf8;
}

std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder, std::string_view pattern) {
  std::vector<std::filesystem::path> names;
  const std::string pat(pattern);
  std::error_code ec;
  // With the error_code overloads a failure throws nothing: it ends the loop, and the names found
  // so far are returned.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (fnmatch(pat.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
    // A pipe or a device in a data folder is no file of the program: reading it could block or never end.
    std::error_code statError;
    // status follows links, so a link to a regular file or folder is listed.
    const std::filesystem::file_status st = it->status(statError);
    if (std::filesystem::is_regular_file(st) || std::filesystem::is_directory(st)) names.emplace_back(name);
  }
  return names;
}

}  // namespace nalo
