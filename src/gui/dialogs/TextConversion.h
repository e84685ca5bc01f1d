// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stored texts and file names as Qt strings, and typed text back into bytes: the conversions at the edge between
// the engine, which keeps every text as the bytes its file holds, and the widgets.

#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/TextRules.h"

namespace nalo {

// A stored name or interface text (Windows-1252 where it fits, else UTF-8: NameToUtf8) to a Qt string and back.
QString FromAnsi(std::string_view bytes);
std::optional<std::string> ToAnsi(const QString& text);

// A language's stored text to a Qt string and back.
QString DecodeText(std::string_view stored, const TextRules& rules);
// The text as rules store it; a character that they can't hold is left out.
std::string EncodeText(const QString& text, const TextRules& rules);
// The first character of text that rules can't hold (a line break always can), if any.
std::optional<char32_t> RefusedCharacter(const QString& text, const TextRules& rules);

// A path as the user reads it.
QString PathText(const std::filesystem::path& path);

}  // namespace nalo
