// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/TextEncoding.h"

#include <unicode/normalizer2.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/unorm2.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <climits>
#include <set>
#include <utility>

#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"

namespace nalo {
namespace {

using namespace std::string_view_literals;

// The name that people and other programs use for an ICU converter: its MIME name, else its IANA or Windows
// name, else ICU's own.
std::string StandardName(const char* converter) {
  for (const char* standard : {"MIME", "IANA", "WINDOWS"}) {
    UErrorCode error = U_ZERO_ERROR;
    const char* name = ucnv_getStandardName(converter, standard, &error);
    if (U_SUCCESS(error) && name && *name) return name;
  }
  return converter;
}

// Every malformed or unassigned sequence becomes U+FFFD. ICU's own substitution gives U+001A for single-byte
// encodings, which would read as a control character.
void SubstituteReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                                    UConverterCallbackReason reason, UErrorCode* error) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close or clone: nothing to write
  static constexpr UChar kReplacement = 0xFFFD;
  *error = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, error);
}

const UNormalizer2* Nfc() {
  UErrorCode error = U_ZERO_ERROR;
  static const UNormalizer2* const nfc = unorm2_getNFCInstance(&error);
  return nfc;
}

void AppendUtf16AsUtf8(const UChar* text, int32_t length, std::string& out) {
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U16_NEXT(text, i, length, c);
    AppendUtf8(out, U_IS_SURROGATE(c) ? 0xFFFD : static_cast<char32_t>(c));
  }
}

// The NFC of the text, appended as UTF-8. Most text is composed already and is only checked.
void AppendNormalized(const UChar* text, int32_t length, std::string& out) {
  UErrorCode error = U_ZERO_ERROR;
  if (unorm2_spanQuickCheckYes(Nfc(), text, length, &error) == length || U_FAILURE(error)) {
    AppendUtf16AsUtf8(text, length, out);
    return;
  }
  std::u16string normalized(static_cast<std::size_t>(length) + 16, u'\0');
  int32_t written = 0;
  do {
    error = U_ZERO_ERROR;
    written = unorm2_normalize(Nfc(), text, length, normalized.data(), static_cast<int32_t>(normalized.size()), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR) normalized.resize(static_cast<std::size_t>(written));
  } while (error == U_BUFFER_OVERFLOW_ERROR);
  if (U_FAILURE(error)) {
    AppendUtf16AsUtf8(text, length, out);
  } else {
    AppendUtf16AsUtf8(normalized.data(), written, out);
  }
}

// Whether text is well-formed UTF-8 in NFC. ASCII is, and most other text is composed already.
bool IsComposedUtf8(std::string_view text) {
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return true;
  if (!IsUtf8(text) || text.size() > static_cast<std::size_t>(INT32_MAX)) return false;
  UErrorCode error = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(error);
  return U_SUCCESS(error) &&
         nfc->isNormalizedUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), error) &&
         U_SUCCESS(error);
}

}  // namespace

const std::vector<std::string>& KnownEncodings() {
  static const std::vector<std::string> names = [] {
    std::set<std::string> unique;
    const int32_t count = ucnv_countAvailable();
    for (int32_t i = 0; i < count; ++i) {
      // A converter whose name opens another one (ICU's "UTF16_PlatformEndian" is UTF-16LE here) is that one.
      std::string name = StandardName(ucnv_getAvailableName(i));
      if (EncodingNamed(name) == name) unique.insert(std::move(name));
    }
    std::vector<std::string> sorted(unique.begin(), unique.end());
    std::sort(sorted.begin(), sorted.end(),
              [](const std::string& a, const std::string& b) { return LowerAnsi(a) < LowerAnsi(b); });
    return sorted;
  }();
  return names;
}

std::optional<std::string> EncodingNamed(std::string_view name) {
  // An empty name would open the platform's default converter.
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  UErrorCode error = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(std::string(name).c_str(), &error);
  if (U_FAILURE(error)) return std::nullopt;
  error = U_ZERO_ERROR;
  const char* icuName = ucnv_getName(converter, &error);
  std::optional<std::string> standard;
  if (U_SUCCESS(error)) standard = StandardName(icuName);
  ucnv_close(converter);
  return standard;
}

std::optional<std::string> EvidentEncoding(std::string_view bytes) {
  static constexpr std::pair<std::string_view, const char*> kMarks[] = {
      {"\xFF\xFE\0\0"sv, "UTF-32LE"}, {"\0\0\xFE\xFF"sv, "UTF-32BE"}, {"\xEF\xBB\xBF"sv, "UTF-8"},
      {"\xFF\xFE"sv, "UTF-16LE"},     {"\xFE\xFF"sv, "UTF-16BE"},
  };
  for (const auto& [mark, name] : kMarks)
    if (bytes.starts_with(mark)) return std::string(name);
  // Text of the other encodings holds no zero bytes. In UTF-16 every character below U+0100 (blanks, digits,
  // line breaks, Latin letters) has one, always on the same side of its two bytes; a stray zero or two in
  // 8-bit text is no such pattern.
  const std::string_view start = bytes.substr(0, 4096);
  std::size_t zeros[2] = {0, 0};
  for (std::size_t i = 0; i < start.size(); ++i)
    if (start[i] == '\0') ++zeros[i % 2];
  const std::size_t pairs = start.size() / 2;
  const auto plain = [&](std::size_t side) {
    return zeros[1 - side] == 0 && zeros[side] * 16 >= pairs && (zeros[side] >= 4 || zeros[side] == pairs);
  };
  if (pairs > 0 && plain(1)) return std::string("UTF-16LE");
  if (pairs > 0 && plain(0)) return std::string("UTF-16BE");
  return std::nullopt;
}

struct TextDecoder::State {
  UConverter* Converter = nullptr;
  std::u16string Pending;  // decoded, not yet normalized: it may be followed by marks that compose with it
  bool Started = false;    // the first character has been seen (a byte order mark is dropped only there)
  // UTF-8 that is composed already is only checked, as long as all of it was; Carry holds the bytes from the
  // last ASCII character on, which may still combine with what follows.
  bool Checking = false;
  std::string Carry;
};

TextDecoder::TextDecoder(std::string_view encoding) : state_(std::make_unique<State>()) {
  UErrorCode error = U_ZERO_ERROR;
  state_->Converter = ucnv_open(std::string(encoding).c_str(), &error);
  if (U_FAILURE(error)) {
    // Not a name of KnownEncodings: read it as this program reads 8-bit text.
    error = U_ZERO_ERROR;
    state_->Converter = ucnv_open("windows-1252", &error);
  }
  error = U_ZERO_ERROR;
  ucnv_setToUCallBack(state_->Converter, SubstituteReplacementCharacter, nullptr, nullptr, nullptr, &error);
  state_->Checking = EncodingNamed(encoding) == "UTF-8";
}

TextDecoder::~TextDecoder() {
  ucnv_close(state_->Converter);
}

void TextDecoder::Decode(std::string_view bytes, bool last, std::string& out) {
  State& s = *state_;
  constexpr std::size_t kSlice = 64 * 1024;
  if (s.Checking) {
    std::string joined;
    if (!s.Carry.empty()) {
      joined = std::move(s.Carry) + std::string(bytes);
      bytes = joined;
    }
    s.Carry.clear();
    // A byte order mark goes; one cut short waits for the rest.
    if (!s.Started && !last && bytes.size() < 3 && "\xEF\xBB\xBF"sv.starts_with(bytes)) {
      s.Carry = bytes;
      return;
    }
    if (!s.Started && bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    s.Started = s.Started || !bytes.empty();
    std::size_t cut = bytes.size();
    if (!last) {
      cut = 0;
      for (std::size_t i = bytes.size(); i-- > 0;)
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
          cut = i;
          break;
        }
    }
    if (bytes.size() - cut <= kSlice && IsComposedUtf8(bytes.substr(0, cut))) {
      out.append(bytes.substr(0, cut));
      s.Carry = bytes.substr(cut);
      return;
    }
    // From here on every byte goes through the converter, which starts where the checked text ended.
    s.Checking = false;
    return Decode(bytes, last, out);
  }
  do {
    const std::string_view slice = bytes.substr(0, kSlice);
    bytes.remove_prefix(slice.size());
    const bool flush = last && bytes.empty();
    const char* source = slice.data();
    UChar buffer[4096];
    UErrorCode error = U_ZERO_ERROR;
    do {
      UChar* target = buffer;
      error = U_ZERO_ERROR;
      ucnv_toUnicode(s.Converter, &target, buffer + std::size(buffer), &source, slice.data() + slice.size(), nullptr,
                     flush, &error);
      s.Pending.append(buffer, static_cast<std::size_t>(target - buffer));
    } while (error == U_BUFFER_OVERFLOW_ERROR);
    if (!s.Started && !s.Pending.empty()) {
      if (s.Pending.front() == 0xFEFF) s.Pending.erase(0, 1);
      s.Started = !s.Pending.empty();
    }
    // What ends the piece may still combine with what follows: it waits from the last character on that
    // starts a composition afresh, unless the run of marks has grown beyond all reason.
    std::size_t cut = s.Pending.size();
    if (!flush) {
      const UNormalizer2* nfc = Nfc();
      int32_t i = static_cast<int32_t>(s.Pending.size());
      while (i > 0) {
        UChar32 c = 0;
        U16_PREV(s.Pending.data(), 0, i, c);
        if (unorm2_hasBoundaryBefore(nfc, c)) break;
      }
      cut = s.Pending.size() - static_cast<std::size_t>(i) > kSlice ? s.Pending.size() : static_cast<std::size_t>(i);
    }
    AppendNormalized(s.Pending.data(), static_cast<int32_t>(cut), out);
    s.Pending.erase(0, cut);
  } while (!bytes.empty());
}

std::string DecodedText(std::string_view bytes, std::string_view encoding) {
  // Most files are composed UTF-8 already; they are only checked.
  if (encoding == "UTF-8") {
    const std::string_view body = bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes;
    if (IsComposedUtf8(body)) return std::string(body);
  }
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 8);
  TextDecoder(encoding).Decode(bytes, true, text);
  return text;
}

std::string ComposedUtf8(std::string_view utf8) {
  if (IsComposedUtf8(utf8)) return std::string(utf8);
  return DecodedText(utf8, "UTF-8");
}

}  // namespace nalo
