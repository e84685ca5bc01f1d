// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/printing/PrintSettings.h"

#include <charconv>

#include "core/settings/IniFile.h"

namespace nalo {
namespace {

// Carries print settings between the PrintSettings struct and an IniFile, using the same section
// and keys in both directions. Reading starts from a default struct and replaces its values one by
// one; margins pass through MarginFromText, so that text from any source obeys one rule.
constexpr const char* kSection = "P";

int ReadMargin(const IniFile& ini, std::string_view key) {
  const auto value = ini.Value(kSection, key);
  return value ? MarginFromText(*value) : kDefaultMargin;
}

}  // namespace

int MarginFromText(std::string_view text) {
  int margin = 0;
  // from_chars skips no blanks and takes no plus sign, and the number must reach the end of the
  // text: "15" gives 15, while " 15", "15mm" and an empty text give 20. A number too large for int
  // sets error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), margin);
  if (error != std::errc() || end != text.data() + text.size()) return kDefaultMargin;
  return margin >= 0 && margin <= kLargestMargin ? margin : kDefaultMargin;
}

PrintSettings ReadPrintSettings(const IniFile& ini) {
  PrintSettings settings;
  settings.LeftMargin = ReadMargin(ini, "L");
  settings.TopMargin = ReadMargin(ini, "T");
  settings.RightMargin = ReadMargin(ini, "R");
  settings.BottomMargin = ReadMargin(ini, "B");
  settings.LanguageHeader = ini.ReadBool(kSection, "LH", settings.LanguageHeader);
  settings.HeaderOnFirstPageOnly = ini.ReadBool(kSection, "L1", settings.HeaderOnFirstPageOnly);
  settings.FileNameInFooter = ini.ReadBool(kSection, "F", settings.FileNameInFooter);
  settings.PageNumberInFooter = ini.ReadBool(kSection, "N", settings.PageNumberInFooter);
  settings.PageOfPages = ini.ReadBool(kSection, "NN", settings.PageOfPages);
  const int fontSize = ini.ReadInteger(kSection, "FS", settings.FontSize);
  // 0 is a valid size with its own meaning, so it passes; -1 or 97 leaves the default 11 in place.
  if (fontSize >= 0 && fontSize <= kLargestPrintFontSize) settings.FontSize = fontSize;
  return settings;
}

// A key changed here must change in ReadPrintSettings too, or the stored value would be read back
// as its default.
void WritePrintSettings(IniFile& ini, const PrintSettings& settings) {
  ini.WriteInteger(kSection, "L", settings.LeftMargin);
  ini.WriteInteger(kSection, "T", settings.TopMargin);
  ini.WriteInteger(kSection, "R", settings.RightMargin);
  ini.WriteInteger(kSection, "B", settings.BottomMargin);
  ini.WriteBool(kSection, "LH", settings.LanguageHeader);
  ini.WriteBool(kSection, "L1", settings.HeaderOnFirstPageOnly);
  ini.WriteBool(kSection, "F", settings.FileNameInFooter);
  ini.WriteBool(kSection, "N", settings.PageNumberInFooter);
  ini.WriteBool(kSection, "NN", settings.PageOfPages);
  ini.WriteInteger(kSection, "FS", settings.FontSize);
}

}  // namespace nalo
