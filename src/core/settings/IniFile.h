// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small INI file (sections in square brackets, key=value lines) that keeps what it doesn't know: unknown
// sections and keys, comments and their order survive a write, and only the keys set change.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

// The settings of a program fit in a few kilobytes; a file beyond this is no settings file to read or rewrite.
inline constexpr std::size_t kIniFileLimit = std::size_t{1} << 20;

class IniFile {
 public:
  // Reads path; a missing or unreadable file, and one larger than kIniFileLimit, leaves the settings empty and
  // answers false.
  [[nodiscard]] bool Load(const std::filesystem::path& path);
  // The last Load found a file larger than kIniFileLimit. Save then leaves that file as it is: rewriting it
  // would cost as much as reading it, and drop what it holds.
  [[nodiscard]] bool TooLarge() const { return tooLarge_; }
  void Parse(std::string_view text);
  // Replaces path only after the whole content is written; false without writing after a TooLarge Load.
  [[nodiscard]] bool Save(const std::filesystem::path& path) const;
  std::string Text() const;

  // Sections and keys are found without regard to ASCII case, as INI files have always been read.
  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // The fallback also for a value that is not a whole decimal number.
  int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
  [[nodiscard]] bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, int value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  struct Line {
    std::string Text;  // the line as read, for comments and lines that are not key=value
    std::string Key;   // empty for such lines
    std::string Value;
  };
  struct Section {
    std::string Name;  // empty for the lines before the first section
    std::vector<Line> Lines;
  };
  Section* FindSection(std::string_view name);
  const Section* FindSection(std::string_view name) const;

  std::vector<Section> sections_;
  bool tooLarge_ = false;
};

}  // namespace nalo
