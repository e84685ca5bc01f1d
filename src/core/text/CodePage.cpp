// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/CodePage.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace nalo {
namespace {

// Converts between the bytes of a Windows code page and UTF-8, one character at a time. Codes
// below 0x80 are the same in both; the rest go through a table of 128 code points, forwards by
// index and backwards through the maps of ReverseMap. NextCodePoint decodes and AppendUtf8
// encodes, and the functions for whole texts loop over them. Where a character has no byte,
// EncodeFromUtf8 gives up, while EncodeReplacingUnheld goes on with "?".
const char32_t* UpperHalf(CodePage page) {
  switch (page) {
    case CodePage::Cp874: return detail::kCodePage874;
    case CodePage::Cp1250: return detail::kCodePage1250;
    case CodePage::Cp1251: return detail::kCodePage1251;
    case CodePage::Cp1252: return detail::kCodePage1252;
    case CodePage::Cp1253: return detail::kCodePage1253;
    case CodePage::Cp1254: return detail::kCodePage1254;
    case CodePage::Cp1255: return detail::kCodePage1255;
    case CodePage::Cp1256: return detail::kCodePage1256;
    case CodePage::Cp1257: return detail::kCodePage1257;
    case CodePage::Cp1258: return detail::kCodePage1258;
  }
  return detail::kCodePage1252;
}

// Reverse maps of the upper halves, built once per code page on first use.
const std::unordered_map<char32_t, unsigned char>& ReverseMap(CodePage page) {
  static const auto maps = [] {
    std::array<std::unordered_map<char32_t, unsigned char>, 10> all;
    // Counts through CodePage by value, so the ten enumerators have to stay numbered from 0
    // without gaps; a further code page needs both tens raised.
    for (int p = 0; p < 10; ++p) {
      const char32_t* half = UpperHalf(static_cast<CodePage>(p));
      for (int i = 0; i < 128; ++i) all[p].emplace(half[i], static_cast<unsigned char>(0x80 + i));
    }
    return all;
  }();
  return maps[static_cast<int>(page)];
}

}  // namespace

CodePage CodePageOfCharset(std::uint8_t charset) {
  switch (charset) {
    case 238: return CodePage::Cp1250;
    case 204: return CodePage::Cp1251;
    case 161: return CodePage::Cp1253;
    case 162: return CodePage::Cp1254;
    case 177: return CodePage::Cp1255;
    case 178: return CodePage::Cp1256;
    case 186: return CodePage::Cp1257;
    case 163: return CodePage::Cp1258;
    case 222: return CodePage::Cp874;
    default: return CodePage::Cp1252;
  }
}

int CodePageNumber(CodePage page) {
  // The pages from 1250 on follow one another in the enum: Cp1252 gives 1250 + 3 - 1 = 1252.
  return page == CodePage::Cp874 ? 874 : 1250 + static_cast<int>(page) - static_cast<int>(CodePage::Cp1250);
}

char32_t ByteToUnicode(unsigned char byte, CodePage page) {
  return byte < 0x80 ? byte : UpperHalf(page)[byte - 0x80];
}

std::optional<unsigned char> UnicodeToByte(char32_t ch, CodePage page) {
  if (ch < 0x80) return static_cast<unsigned char>(ch);
  const auto& map = ReverseMap(page);
  const auto it = map.find(ch);
  if (it == map.end()) return std::nullopt;
  return it->second;
}

// pos has to lie inside s. malformed is set but never cleared, and a multi-byte character read
// while it is already true comes out as U+FFFD, so callers start with false.
char32_t NextCodePoint(std::string_view s, std::size_t& pos, bool& malformed) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07;
  } else {
    malformed = true;
    ++pos;
    return 0xFFFD;
  }
  // The last byte of the sequence sits at pos + extra; a text that ends before it is cut off
  // within the character.
  if (pos + extra >= s.size()) {
    malformed = true;
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(s[pos + i]);
    if ((c & 0xC0) != 0x80) {
      malformed = true;
      ++pos;
      return 0xFFFD;
    }
    // Each following byte adds six bits: E2 82 AC gives 0x2, 0x82 and then 0x20AC, the euro sign.
    cp = (cp << 6) | (c & 0x3F);
  }
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  // Refuses a form longer than the value needs (C0 80 would give 0), surrogates and values beyond
  // Unicode.
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) malformed = true;
  pos += extra + 1;
  return malformed ? 0xFFFD : cp;
}

bool IsUtf8(std::string_view s) {
  bool malformed = false;
  std::size_t pos = 0;
  while (pos < s.size() && !malformed) NextCodePoint(s, pos, malformed);
  return !malformed;
}

std::string RepairedUtf8(std::string_view s) {
  if (IsUtf8(s)) return std::string(s);
  std::string out;
  out.reserve(s.size() + 16);
  for (std::size_t pos = 0; pos < s.size();) {
    // Starts false for every character, so one bad byte doesn't turn the good multi-byte
    // characters after it into U+FFFD.
    bool malformed = false;
    AppendUtf8(out, NextCodePoint(s, pos, malformed));
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // Three bytes hold 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

void AppendDecodedUtf8(std::string_view bytes, CodePage page, std::string& out) {
  out.reserve(out.size() + bytes.size() + bytes.size() / 4);
  for (const char c : bytes) AppendUtf8(out, ByteToUnicode(static_cast<unsigned char>(c), page));
}

std::string DecodeToUtf8(std::string_view bytes, CodePage page) {
  std::string out;
  AppendDecodedUtf8(bytes, page, out);
  return out;
}

std::string EncodeReplacingUnheld(std::string_view utf8, CodePage page, std::vector<char32_t>& unheld) {
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    bool malformed = false;
    const char32_t ch = NextCodePoint(utf8, pos, malformed);
    // Control characters are turned away here because UnicodeToByte gives every code below 0x80
    // back as its own byte.
    const std::optional<unsigned char> byte =
        malformed || IsOtherProgramControl(ch) ? std::nullopt : UnicodeToByte(ch, page);
    if (byte) {
      text += static_cast<char>(*byte);
      continue;
    }
    // The list keeps the order of first appearance, also across calls that share it.
    if (std::find(unheld.begin(), unheld.end(), ch) == unheld.end()) unheld.push_back(ch);
    text += '?';
  }
  return text;
}

std::optional<std::string> EncodeFromUtf8(std::string_view utf8, CodePage page, char32_t* rejected) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    bool malformed = false;
    const char32_t cp = NextCodePoint(utf8, pos, malformed);
    // Control characters pass here, unlike in EncodeReplacingUnheld.
    const auto byte = malformed ? std::nullopt : UnicodeToByte(cp, page);
    if (!byte) {
      if (rejected) *rejected = cp;
      return std::nullopt;
    }
    out += static_cast<char>(*byte);
  }
  return out;
}

}  // namespace nalo
