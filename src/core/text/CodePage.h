// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Single-byte Windows code pages: stored texts are bytes, shown and typed texts are Unicode (UTF-8).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

// The code pages that a language's character set can select; every other value means Windows-1252.
enum class CodePage { Cp874, Cp1250, Cp1251, Cp1252, Cp1253, Cp1254, Cp1255, Cp1256, Cp1257, Cp1258 };

// The code page in which texts of a font character set are stored (ANSI and default: Windows-1252).
CodePage CodePageOfCharset(std::uint8_t charset);
// The number of the code page: 874, 1250, ..., 1258.
int CodePageNumber(CodePage page);

char32_t ByteToUnicode(unsigned char byte, CodePage page = CodePage::Cp1252);
std::optional<unsigned char> UnicodeToByte(char32_t ch, CodePage page = CodePage::Cp1252);

// Bytes to UTF-8; every byte has a character, so this never fails.
std::string DecodeToUtf8(std::string_view bytes, CodePage page = CodePage::Cp1252);
// DecodeToUtf8(bytes, page) appended to out.
void AppendDecodedUtf8(std::string_view bytes, CodePage page, std::string& out);

// UTF-8 to bytes. Fails on malformed UTF-8 and on a character that the code page can't hold; `rejected`,
// when given, receives that character (U+FFFD for malformed input).
std::optional<std::string> EncodeFromUtf8(std::string_view utf8, CodePage page = CodePage::Cp1252,
                                          char32_t* rejected = nullptr);

// A text of another program's file (UTF-8) in the code page: a character that it can't hold, a control
// character other than the tab and a malformed sequence (as U+FFFD) become "?" and are noted once in unheld.
std::string EncodeReplacingUnheld(std::string_view utf8, CodePage page, std::vector<char32_t>& unheld);

// Whether a character of another program's text is a control character that no stored text holds: every one
// but the tab.
[[nodiscard]] inline bool IsOtherProgramControl(char32_t ch) {
  return (ch < 0x20 && ch != U'\t') || ch == 0x7F;
}

// Decodes the UTF-8 sequence at pos and steps over it. A malformed sequence gives U+FFFD, steps over one byte
// and sets malformed.
char32_t NextCodePoint(std::string_view s, std::size_t& pos, bool& malformed);
// Whether s is well-formed UTF-8 throughout.
[[nodiscard]] bool IsUtf8(std::string_view s);
// s with every malformed sequence replaced by U+FFFD.
std::string RepairedUtf8(std::string_view s);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t ch);

namespace detail {
extern const char32_t kCodePage874[128];
extern const char32_t kCodePage1250[128];
extern const char32_t kCodePage1251[128];
extern const char32_t kCodePage1252[128];
extern const char32_t kCodePage1253[128];
extern const char32_t kCodePage1254[128];
extern const char32_t kCodePage1255[128];
extern const char32_t kCodePage1256[128];
extern const char32_t kCodePage1257[128];
extern const char32_t kCodePage1258[128];
}  // namespace detail

}  // namespace nalo
