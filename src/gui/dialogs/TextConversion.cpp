#include "gui/dialogs/TextConversion.h"

#include <QList>

namespace nalo {

QString FromAnsi(std::string_view bytes) {
  return QString::fromStdString(DecodeToUtf8(bytes));
}

std::optional<std::string> ToAnsi(const QString& text) {
  return EncodeFromUtf8(text.toStdString());
}

QString DecodeText(std::string_view bytes, CodePage page) {
  return QString::fromStdString(DecodeToUtf8(bytes, page));
}

std::string EncodeText(const QString& text, CodePage page) {
  // The fields refuse what the code page can't hold, so only text that the program itself put there could
  // fail here; such characters are left out rather than replaced.
  std::string bytes;
  for (const char32_t ch : text.toUcs4())
    if (const auto byte = UnicodeToByte(ch, page)) bytes.push_back(static_cast<char>(*byte));
  return bytes;
}

std::optional<QChar> RefusedCharacter(const QString& text, CodePage page) {
  for (const QChar ch : text)
    if (ch != QChar('\n') && !UnicodeToByte(ch.unicode(), page)) return ch;
  return std::nullopt;
}

QString PathText(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

}  // namespace nalo
