#pragma once
// Stored texts and file names as Qt strings, and typed text back into bytes: the conversions at the edge between
// the engine, which keeps every text as the bytes its file holds, and the widgets.

#include <QChar>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/CodePage.h"

namespace nalo {

// Windows-1252 bytes to a Qt string and back; ToAnsi fails on a character that Windows-1252 can't hold.
QString FromAnsi(std::string_view bytes);
std::optional<std::string> ToAnsi(const QString& text);

// Bytes of a code page to a Qt string and back; EncodeText leaves out what the page can't hold.
QString DecodeText(std::string_view bytes, CodePage page);
std::string EncodeText(const QString& text, CodePage page);
// The first character of text that page can't hold, if any.
std::optional<QChar> RefusedCharacter(const QString& text, CodePage page);

// A path as the user reads it.
QString PathText(const std::filesystem::path& path);

}  // namespace nalo
