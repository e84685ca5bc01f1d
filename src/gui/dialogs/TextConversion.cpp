// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/TextConversion.h"

#include <QList>

#include "core/text/CodePage.h"
#include "core/text/FileNames.h"

namespace nalo {

namespace {

// One character as rules store it; none when they can't hold it.
std::optional<std::string> StoredCharacter(char32_t ch, const TextRules& rules) {
  std::string utf8;
  AppendUtf8(utf8, ch);
  return rules.FromUtf8(utf8);
}

}  // namespace

QString FromAnsi(std::string_view bytes) {
  return QString::fromStdString(NameToUtf8(bytes));
}

std::optional<std::string> ToAnsi(const QString& text) {
  return NameFromUtf8(text.toStdString());
}

QString DecodeText(std::string_view stored, const TextRules& rules) {
  return QString::fromStdString(rules.ToUtf8(stored));
}

std::string EncodeText(const QString& text, const TextRules& rules) {
  if (std::optional<std::string> stored = rules.FromUtf8(text.toStdString())) return std::move(*stored);
  // The fields refuse what the rules can't hold, so only text that the program itself put there could fail
  // here; such characters are left out rather than replaced.
  std::string kept;
  for (const char32_t ch : text.toUcs4())
    if (const std::optional<std::string> stored = StoredCharacter(ch, rules)) kept += *stored;
  return kept;
}

std::optional<char32_t> RefusedCharacter(const QString& text, const TextRules& rules) {
  for (const char32_t ch : text.toUcs4()) {
    if (ch == U'\n' || StoredCharacter(ch, rules)) continue;
    // A letter and its accent typed apart can be one character of a code page.
    if (rules.FromUtf8(text.toStdString())) return std::nullopt;
    return ch;
  }
  return std::nullopt;
}

QString PathText(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace nalo
