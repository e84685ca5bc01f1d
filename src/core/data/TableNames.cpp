// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/TableNames.h"

#include <unordered_set>

#include "core/text/AnsiText.h"
#include "core/text/FileNames.h"

namespace nalo {
namespace {

// The position of the list of that name among the lines, or lines.size().
std::size_t FindFileList(const TextList& lines, std::string_view name) {
  // A line without "=" is passed over, and the first match wins: where two lines carry the same
  // name, storing, reading and removing all work on the earlier one, and the later one shows only
  // after that is removed.
  const std::string wanted = LowerNameText(name);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t equals = lines[i].find('=');
    // The name ends at the first "=", so a value may hold further ones.
    if (equals != std::string::npos && LowerNameText(std::string_view(lines[i]).substr(0, equals)) == wanted) return i;
  }
  return lines.size();
}

}  // namespace

// A separator ends a name even if the name is empty, so "a;;b" gives "a", "" and "b", and "a\;b;c"
// gives "a;b" and "c".
std::vector<std::string> SplitTableNames(std::string_view text) {
  std::vector<std::string> names;
  // One empty name also joins to an empty text, so it comes back from here as no name at all.
  if (text.empty()) return names;
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool escape = text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == ';' || text[i + 1] == '\\');
    if (escape) {
      // Stepping over the escaped character here keeps the next pass from taking it for a
      // separator or a new escape.
      name += text[++i];
    } else if (text[i] == ';') {
      names.push_back(std::move(name));
      name.clear();
    } else {
      name += text[i];
    }
  }
  names.push_back(std::move(name));
  return names;
}

std::string JoinTableNames(const std::vector<std::string>& names) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += ';';
    for (const char c : names[i]) {
      if (c == ';' || c == '\\') text += '\\';
      text += c;
    }
  }
  return text;
}

std::vector<bool> NamesInSelection(const std::vector<std::string>& names, std::string_view selection) {
  std::unordered_set<std::string> wanted;
  for (const std::string& name : SplitTableNames(selection)) wanted.insert(LowerNameText(name));
  std::vector<bool> in;
  in.reserve(names.size());
  for (const std::string& name : names) in.push_back(wanted.contains(LowerNameText(name)));
  return in;
}

bool IsFileListName(std::string_view name) {
  // Read as names are read: in a UTF-8 name the byte 0xA0 belongs to another character.
  const std::string utf8 = NameToUtf8(name);
  // FindFileList ends a line's name at its first "=", so a name holding one could not be found
  // again.
  return !utf8.empty() && utf8.find_first_of("\t =") == std::string::npos && utf8.find("\u00A0") == std::string::npos;
}

void StoreFileList(TextList& lines, std::string_view name, std::string_view value) {
  const std::size_t at = FindFileList(lines, name);
  if (at == lines.size()) {
    lines.push_back(std::string(name) + "=" + std::string(value));
    return;
  }
  std::string& line = lines[at];
  // FindFileList matches only lines with a "=", so the search cannot fail here; the name keeps the
  // spelling it was first stored with.
  line.erase(line.find('=') + 1);
  line += value;
}

std::optional<std::string> FileListValue(const TextList& lines, std::string_view name) {
  const std::size_t at = FindFileList(lines, name);
  if (at == lines.size()) return std::nullopt;
  return lines[at].substr(lines[at].find('=') + 1);
}

bool RemoveFileList(TextList& lines, std::string_view name) {
  const std::size_t at = FindFileList(lines, name);
  if (at == lines.size()) return false;
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
  return true;
}

}  // namespace nalo
