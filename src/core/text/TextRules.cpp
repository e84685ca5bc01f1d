// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/TextRules.h"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <climits>
#include <unordered_map>
#include <vector>

#include "core/text/AnsiText.h"
#include "core/text/CodePage.h"
#include "core/text/TextEncoding.h"

namespace nalo {
namespace {

// Whether the locale's language dots its capital I (Turkish, Azerbaijani): I and ı, İ and i are the pairs.
bool DotsCapitalI(std::string_view locale) {
  if (locale.empty()) return false;
  char id[ULOC_FULLNAME_CAPACITY] = {};
  char language[ULOC_LANG_CAPACITY] = {};
  UErrorCode error = U_ZERO_ERROR;
  // ICU wants its own locale ID here, not a language tag: "tr-TR" becomes "tr_TR", whose language
  // is "tr". A tag that cannot be converted counts as not dotting.
  uloc_forLanguageTag(std::string(locale).c_str(), id, sizeof id, nullptr, &error);
  if (U_FAILURE(error)) return false;
  uloc_getLanguage(id, language, sizeof language, &error);
  const std::string_view lang(language);
  return U_SUCCESS(error) && (lang == "tr" || lang == "az");
}

// Packs the first eight bytes with the first one highest, so that comparing two numbers orders
// them as comparing the bytes would. A shorter key is filled up with zeros: "AB" gives
// 0x4142000000000000.
std::uint64_t PrefixOfKey(std::string_view key) {
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) prefix = prefix << 8 | (i < key.size() ? static_cast<unsigned char>(key[i]) : 0u);
  return prefix;
}

// --- Code pages -------------------------------------------------------------------------------------------------

class CodePageRules final : public TextRules {
 public:
  // Works out the lower case of all 256 bytes once, so that folding later is one table lookup per
  // byte. A byte whose result the page cannot hold maps to itself.
  CodePageRules(CodePage page, std::string locale) : TextRules(std::move(locale)), page_(page) {
    const bool dotted = DotsCapitalI(Locale());
    for (int b = 0; b < 256; ++b) {
      const char32_t ch = ByteToUnicode(static_cast<unsigned char>(b), page_);
      char32_t lower = static_cast<char32_t>(u_tolower(static_cast<UChar32>(ch)));
      if (dotted && ch == U'I') lower = U'\u0131';
      // Folding goes one step beyond the lower case where the page holds both forms: the final sigma is a sigma.
      const char32_t folded = static_cast<char32_t>(u_foldCase(static_cast<UChar32>(lower), U_FOLD_CASE_DEFAULT));
      std::optional<unsigned char> byte = UnicodeToByte(folded, page_);
      // The folded form may be missing from the page while the lower case is there: in
      // Windows-1252 the micro sign 0xB5 folds to the Greek μ, U+03BC, which the page lacks, so
      // 0xB5 stays.
      if (!byte) byte = UnicodeToByte(lower, page_);
      lower_[static_cast<std::size_t>(b)] = byte ? static_cast<char>(*byte) : static_cast<char>(b);
    }
  }

  TextForm Form() const override { return TextForm::SingleByte; }
  std::string EncodingName() const override { return "windows-" + std::to_string(CodePageNumber(page_)); }
  void AppendAsUtf8(std::string_view stored, std::string& out) const override { AppendDecodedUtf8(stored, page_, out); }
  std::optional<std::string> FromUtf8(std::string_view utf8, char32_t* rejected) const override {
    if (std::optional<std::string> bytes = EncodeFromUtf8(utf8, page_, rejected)) return bytes;
    // Some input methods type a letter and its accent as two characters, which the code page holds as one.
    if (!IsUtf8(utf8)) return std::nullopt;
    // Composing is tried second, so text that fits as typed is never recomposed. Malformed input
    // has to be turned away before this call, because ComposedUtf8 would replace it with U+FFFD
    // rather than fail.
    return EncodeFromUtf8(ComposedUtf8(utf8), page_, rejected);
  }
  std::string FromOtherProgramUtf8(std::string_view utf8, std::vector<char32_t>& unheld) const override {
    return EncodeReplacingUnheld(utf8, page_, unheld);
  }
  // pos must lie within the text; it moves on by one byte, which is one character here.
  char32_t NextChar(std::string_view text, std::size_t& pos) const override {
    return ByteToUnicode(static_cast<unsigned char>(text[pos++]), page_);
  }
  void Normalize(std::string&) const override {}
  std::string CaseFolded(std::string_view text) const override {
    std::string out(text);
    FoldCase(out);
    return out;
  }
  // Works in place, since the table gives one byte for one byte and the length cannot change. The
  // Unicode folding has no such guarantee.
  void FoldCase(std::string& text) const override {
    for (char& c : text) c = lower_[static_cast<unsigned char>(c)];
  }
  std::unique_ptr<TextOrder> Order(std::string_view alphabet) const override {
    return std::make_unique<AlphabetOrder>(alphabet);
  }

 private:
  CodePage page_;
  std::array<char, 256> lower_{};
};

// --- Unicode ----------------------------------------------------------------------------------------------------

// A collator of the locale (the root collation for none), closed with the object.
class Collator {
 public:
  explicit Collator(std::string_view locale) {
    UErrorCode error = U_ZERO_ERROR;
    // A locale that ICU cannot open falls back to the root collation. If that fails too, the
    // pointer is null and AppendKey adds nothing.
    collator_ = ucol_open(IcuLocale(locale).c_str(), &error);
    if (U_FAILURE(error) || !collator_) {
      error = U_ZERO_ERROR;
      collator_ = ucol_open("", &error);
    }
  }
  ~Collator() {
    if (collator_) ucol_close(collator_);
  }
  // The object owns the ICU handle; a copy would close it a second time.
  Collator(const Collator&) = delete;
  Collator& operator=(const Collator&) = delete;

  // Appends the collation key of the UTF-8 text, its closing zero byte included.
  void AppendKey(std::string_view utf8, std::string& key) const {
    // The bound keeps the casts of the text size to int32_t below in range.
    if (!collator_ || utf8.size() > static_cast<std::size_t>(INT32_MAX / 2)) return;
    // UTF-16 never needs more units than UTF-8 has bytes (four bytes give two units, three give
    // one), so this size is enough, with one unit over for the terminator.
    utf16_.resize(utf8.size() + 1);
    int32_t length = 0;
    UErrorCode error = U_ZERO_ERROR;
    u_strFromUTF8WithSub(utf16_.data(), static_cast<int32_t>(utf16_.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &error);
    if (U_FAILURE(error)) return;
    const std::size_t start = key.size();
    // A first estimate: three characters from the basic plane reserve 3 * 3 + 16 = 25 bytes. When
    // it is too small, ICU still returns the full length needed, and the second call gets exactly
    // that.
    key.resize(start + 3 * static_cast<std::size_t>(length) + 16);
    auto* out = reinterpret_cast<uint8_t*>(key.data() + start);
    auto capacity = static_cast<int32_t>(key.size() - start);
    int32_t needed = ucol_getSortKey(collator_, utf16_.data(), length, out, capacity);
    if (needed > capacity) {
      key.resize(start + static_cast<std::size_t>(needed));
      // The resize may have moved the buffer, so the pointer has to be taken again.
      out = reinterpret_cast<uint8_t*>(key.data() + start);
      needed = ucol_getSortKey(collator_, utf16_.data(), length, out, needed);
    }
    // Cuts off the unused part of the estimate. What the key held before start is untouched.
    key.resize(start + static_cast<std::size_t>(std::max(needed, 0)));
  }

 private:
  UCollator* collator_ = nullptr;
  // Scratch space kept between calls. AppendKey is const yet writes to it, so two threads must not
  // share one object without a lock.
  mutable std::u16string utf16_;
};

// Sort keys made of one code per character. A character of the alphabet has the code of its rank, one to four
// bytes from 0x02 up; one outside it has 0x01, the primary weights of its collation and 0x00, which sorts it
// below every alphabet character and among the others by collation. No code is the beginning of another, so
// comparing keys compares the characters one by one. An empty alphabet makes the key the collation key of the
// whole text.
class UnicodeOrder final : public TextOrder {
 public:
  UnicodeOrder(std::string_view alphabet, std::string_view locale) : collator_(locale), byAlphabet_(!alphabet.empty()) {
    std::uint32_t rank = 0;
    for (std::size_t pos = 0; pos < alphabet.size();) {
      bool malformed = false;
      const char32_t ch = NextCodePoint(alphabet, pos, malformed);
      // Ranks run from 1 in the order of first appearance, and 0 means outside the alphabet. A
      // repeated character keeps its first rank: "abca" gives a 1, b 2 and c 3.
      if (RankOf(ch) != 0) continue;
      ++rank;
      if (ch < kLowRanks)
        lowRanks_[ch] = rank;
      else
        highRanks_.emplace(ch, rank);
    }
  }

  // Builds both full keys in buffers that are reused from call to call. The string comparison
  // treats bytes as unsigned, which the codes from 0x80 up depend on.
  int Compare(std::string_view a, std::string_view b) const override {
    keyA_.clear();
    keyB_.clear();
    AppendSortKey(a, keyA_);
    AppendSortKey(b, keyB_);
    const int order = keyA_.compare(keyB_);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }

  void AppendSortKey(std::string_view text, std::string& key) const override {
    if (!byAlphabet_) {
      collator_.AppendKey(text, key);
      return;
    }
    AppendCodes(text, key, std::string::npos);
  }

  // Every character gives a byte of its code at least; a collation key hangs on the whole text.
  std::size_t PrefixTextChars() const override { return byAlphabet_ ? 9 : std::string::npos; }

  // In collation mode keyLength is the length of the whole key. In alphabet mode the loop stops
  // once nine bytes are counted, so a value above eight says just that the key goes on beyond the
  // prefix; equal prefixes then need a full comparison.
  std::uint64_t SortKeyPrefix(std::string_view text, std::uint32_t& keyLength) const override {
    if (!byAlphabet_) {
      keyA_.clear();
      collator_.AppendKey(text, keyA_);
      keyLength = static_cast<std::uint32_t>(std::min<std::size_t>(keyA_.size(), UINT32_MAX));
      return PrefixOfKey(keyA_);
    }
    // Nine bytes fill the prefix and tell a longer key from one that it holds whole. Made here without a string:
    // a list makes one for every row.
    std::uint64_t prefix = 0;
    std::uint32_t length = 0;
    // Bytes after the eighth are counted but not stored. A four-byte code that starts at length 8
    // therefore leaves the prefix alone and brings the length to 12.
    const auto put = [&](unsigned char byte) {
      if (length < 8) prefix = prefix << 8 | byte;
      ++length;
    };
    for (std::size_t pos = 0; pos < text.size() && length < 9;) {
      const char32_t ch = NextChar(text, pos);
      const std::uint32_t rank = RankOf(ch);
      if (rank > 0 && rank <= kOneByteRanks) {
        put(static_cast<unsigned char>(0x01 + rank));
      } else if (rank > 0) {
        codeScratch_.clear();
        AppendRank(codeScratch_, rank);
        for (const char c : codeScratch_) put(static_cast<unsigned char>(c));
      } else {
        for (const char c : OutsideCode(ch)) put(static_cast<unsigned char>(c));
      }
    }
    keyLength = length;
    return length >= 8 ? prefix : prefix << (8 * (8 - length));
  }

 private:
  static constexpr char32_t kLowRanks = 0x800;  // the characters of one- and two-byte UTF-8: an array holds them

  // The codes of text's characters appended to key, until key holds at least `enough` bytes.
  void AppendCodes(std::string_view text, std::string& key, std::size_t enough) const {
    // The limit counts what the key held before the call as well. Codes are appended whole, so the
    // key may end up longer than `enough`.
    for (std::size_t pos = 0; pos < text.size() && key.size() < enough;) {
      const char32_t ch = NextChar(text, pos);
      if (const std::uint32_t rank = RankOf(ch)) {
        AppendRank(key, rank);
      } else {
        key += OutsideCode(ch);
      }
    }
  }

  // NextCodePoint, with the characters of one and two bytes, which most alphabets are made of, decoded here.
  static char32_t NextChar(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
      ++pos;
      return lead;
    }
    // Leads 0xC0 and 0xC1 would be overlong forms and are left to NextCodePoint, as is a pair cut
    // short. For ä, the bytes C3 A4, this gives 0x03 << 6 | 0x24 = 0xE4.
    if ((lead & 0xE0) == 0xC0 && lead >= 0xC2 && pos + 1 < text.size() &&
        (static_cast<unsigned char>(text[pos + 1]) & 0xC0) == 0x80) {
      const char32_t ch =
          (static_cast<char32_t>(lead & 0x1F) << 6) | (static_cast<unsigned char>(text[pos + 1]) & 0x3F);
      pos += 2;
      return ch;
    }
    bool malformed = false;
    return NextCodePoint(text, pos, malformed);
  }

  std::uint32_t RankOf(char32_t ch) const {
    if (ch < kLowRanks) return lowRanks_[ch];
    const auto it = highRanks_.find(ch);
    return it == highRanks_.end() ? 0 : it->second;
  }

  // The last one-byte code is 0x01 + 0xEE = 0xEF. Leads 0xF0 to 0xFE announce two bytes and 0xFF
  // announces four, so raising this number would make the ranges overlap.
  static constexpr std::uint32_t kOneByteRanks = 0xEE;

  static void AppendRank(std::string& key, std::uint32_t rank) {
    constexpr std::uint32_t kOneByte = kOneByteRanks;
    // Fifteen leads with 256 second bytes each carry ranks 239 to 4078. Rank 239 becomes F0 00,
    // and rank 500 gives n = 261, hence F1 05.
    constexpr std::uint32_t kTwoBytes = kOneByte + 15 * 256;
    if (rank <= kOneByte) {
      key += static_cast<char>(0x01 + rank);
    } else if (rank <= kTwoBytes) {
      const std::uint32_t n = rank - kOneByte - 1;
      key += static_cast<char>(0xF0 + (n >> 8));
      key += static_cast<char>(n & 0xFF);
    } else {
      // Rank 4079 starts here as FF 00 00 00. Three bytes hold over 16 million values, more than
      // Unicode has code points, so distinct characters cannot overflow them.
      const std::uint32_t n = rank - kTwoBytes - 1;
      key += '\xFF';
      key += static_cast<char>((n >> 16) & 0xFF);
      key += static_cast<char>((n >> 8) & 0xFF);
      key += static_cast<char>(n & 0xFF);
    }
  }

  // Computes the code of a character once and keeps it. An empty entry in lowOutside_ means not
  // computed yet, which is unambiguous because a finished code has at least its 0x01 and its
  // closing zero. The returned reference stays valid: the vector is never resized, and a rehash of
  // the map does not move its elements.
  const std::string& OutsideCode(char32_t ch) const {
    if (ch < kLowRanks && !lowOutside_[ch].empty()) return lowOutside_[ch];
    const auto found = outside_.find(ch);
    if (found != outside_.end()) return found->second;
    std::string utf8;
    AppendUtf8(utf8, ch);
    std::string collation;
    collator_.AppendKey(utf8, collation);
    std::string code = "\x01";
    // Accent and case weights come after the separator and are dropped. Outside characters that
    // differ in nothing else, such as a and A in the root collation, therefore get the same code
    // and compare as equal.
    code += collation.substr(0, collation.find('\x01'));  // the primary weights end at the first level separator
    // If no separator was found, the key's closing zero is still in the code. Cutting at the first
    // zero leaves the one appended next as the sole end mark, without which one code could begin
    // another.
    code.erase(std::find(code.begin() + 1, code.end(), '\0'), code.end());
    code += '\0';
    if (ch < kLowRanks) return lowOutside_[ch] = std::move(code);
    return outside_.emplace(ch, std::move(code)).first->second;
  }

  Collator collator_;
  bool byAlphabet_;
  std::array<std::uint32_t, kLowRanks> lowRanks_{};
  std::unordered_map<char32_t, std::uint32_t> highRanks_;
  mutable std::unordered_map<char32_t, std::string> outside_;
  mutable std::vector<std::string> lowOutside_ =
      std::vector<std::string>(kLowRanks);  // of the characters below kLowRanks
  // Compare uses both, and SortKeyPrefix overwrites keyA_ in collation mode. Like the caches above
  // they change in const methods, so an order object belongs to one thread at a time.
  mutable std::string keyA_, keyB_;
  mutable std::string codeScratch_;
};

class UnicodeRules final : public TextRules {
 public:
  explicit UnicodeRules(std::string locale) : TextRules(std::move(locale)), dottedI_(DotsCapitalI(Locale())) {
    UErrorCode error = U_ZERO_ERROR;
    caseMap_ = ucasemap_open("", dottedI_ ? U_FOLD_CASE_EXCLUDE_SPECIAL_I : U_FOLD_CASE_DEFAULT, &error);
    if (U_FAILURE(error)) caseMap_ = nullptr;
  }
  ~UnicodeRules() override {
    if (caseMap_) ucasemap_close(caseMap_);
  }
  UnicodeRules(const UnicodeRules&) = delete;
  UnicodeRules& operator=(const UnicodeRules&) = delete;

  TextForm Form() const override { return TextForm::Utf8; }
  std::string EncodingName() const override { return "utf-8"; }
  void AppendAsUtf8(std::string_view stored, std::string& out) const override {
    if (IsUtf8(stored)) {
      out.append(stored);
    } else {
      out += RepairedUtf8(stored);
    }
  }
  std::optional<std::string> FromUtf8(std::string_view utf8, char32_t* rejected) const override {
    // Malformed text is refused before composing, which would otherwise let it through with U+FFFD
    // in place of the bad bytes. The caller may pass null for rejected.
    if (!IsUtf8(utf8)) {
      if (rejected) *rejected = 0xFFFD;
      return std::nullopt;
    }
    return ComposedUtf8(utf8);
  }
  std::string FromOtherProgramUtf8(std::string_view utf8, std::vector<char32_t>& unheld) const override {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
      bool malformed = false;
      const char32_t ch = NextCodePoint(utf8, pos, malformed);
      if (!malformed && !IsOtherProgramControl(ch)) {
        AppendUtf8(text, ch);
        continue;
      }
      // Each character is reported once, in order of first appearance, though every occurrence
      // leaves its own question mark in the text.
      if (std::find(unheld.begin(), unheld.end(), ch) == unheld.end()) unheld.push_back(ch);
      text += '?';
    }
    return text;
  }
  char32_t NextChar(std::string_view text, std::size_t& pos) const override {
    bool malformed = false;
    return NextCodePoint(text, pos, malformed);
  }
  // Besides composing, this turns malformed sequences into U+FFFD, so the text may change length
  // either way.
  void Normalize(std::string& text) const override { text = ComposedUtf8(text); }

  std::string CaseFolded(std::string_view text) const override {
    // Most texts are ASCII, whose folding is its lower case (but for the capital I of a dotting locale).
    if (std::all_of(text.begin(), text.end(), [this](char c) { return IsAsciiFoldedAsLower(c); })) {
      std::string out(text);
      for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      return out;
    }
    const std::string source = RepairedUtf8(text);
    if (!caseMap_ || source.size() > static_cast<std::size_t>(INT32_MAX / 4)) return source;
    // Folding can lengthen text: İ has two bytes and folds to three by default. Twenty of them
    // take 60 bytes, but the buffer has 40 + 16 = 56, so the first attempt overflows and reports
    // 60, and the second fits.
    std::string out(source.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
      UErrorCode error = U_ZERO_ERROR;
      const int32_t length = ucasemap_utf8FoldCase(caseMap_, out.data(), static_cast<int32_t>(out.size()),
                                                   source.data(), static_cast<int32_t>(source.size()), &error);
      if (error == U_BUFFER_OVERFLOW_ERROR) {
        out.assign(static_cast<std::size_t>(length), '\0');
        continue;
      }
      if (U_FAILURE(error)) return source;
      out.resize(static_cast<std::size_t>(length));
      return out;
    }
    return source;
  }

  std::unique_ptr<TextOrder> Order(std::string_view alphabet) const override {
    // The locale matters even with an alphabet: it orders the characters outside it. With an empty
    // alphabet it orders the whole text.
    return std::make_unique<UnicodeOrder>(alphabet, Locale());
  }

 private:
  bool IsAsciiFoldedAsLower(char c) const { return static_cast<unsigned char>(c) < 0x80 && !(dottedI_ && c == 'I'); }

  bool dottedI_;
  UCaseMap* caseMap_ = nullptr;
};

}  // namespace

// Turns "de-DE" into "de_DE". An empty tag and one that cannot be converted both give the empty
// string, which ICU takes as the root locale, so the collator needs no error path for a bad tag.
std::string IcuLocale(std::string_view tag) {
  if (tag.empty()) return {};
  char id[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode error = U_ZERO_ERROR;
  uloc_forLanguageTag(std::string(tag).c_str(), id, sizeof id, nullptr, &error);
  return U_SUCCESS(error) ? std::string(id) : std::string();
}

// Counts code points, not what the eye sees: "aé" is the bytes 61 C3 A9 and counts 2, but a
// separate combining accent counts as one more. Stray continuation bytes count nothing.
std::size_t CharacterCount(std::string_view text, TextForm form) {
  if (form == TextForm::SingleByte) return text.size();
  // Every character has one byte that is not a continuation byte.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Line breaks are not blanks here, nor is the zero width space U+200B, which lies just past the
// range in the default case.
bool IsUnicodeBlank(char32_t ch) {
  switch (ch) {
    case U'\t':
    case U' ':
    case U'\u00A0':
    case U'\u1680':
    case U'\u202F':
    case U'\u205F':
    case U'\u3000': return true;
    default: return ch >= U'\u2000' && ch <= U'\u200A';
  }
}

std::shared_ptr<const TextRules> MakeTextRules(std::uint8_t charset, std::string_view locale) {
  if (charset == kUnicodeCharset) return std::make_shared<UnicodeRules>(std::string(locale));
  return std::make_shared<CodePageRules>(CodePageOfCharset(charset), std::string(locale));
}

const TextRules& Windows1252Rules() {
  static const CodePageRules rules(CodePage::Cp1252, {});
  return rules;
}

std::optional<std::string> CanonicalLocale(std::string_view tag) {
  // No locale is a valid choice and gives an empty string; nullopt is kept for tags that are
  // refused.
  if (tag.empty()) return std::string();
  // ICU reads the tag as a C string, so one with a zero byte inside would be judged by its front
  // part alone.
  if (tag.size() >= ULOC_FULLNAME_CAPACITY || tag.find('\0') != std::string_view::npos) return std::nullopt;
  char id[ULOC_FULLNAME_CAPACITY] = {};
  int32_t parsed = 0;
  UErrorCode error = U_ZERO_ERROR;
  uloc_forLanguageTag(std::string(tag).c_str(), id, sizeof id, &parsed, &error);
  // ICU can succeed after reading just the well-formed beginning of a tag. Comparing the parsed
  // length with the whole refuses such a tag instead of shortening it silently.
  if (U_FAILURE(error) || parsed != static_cast<int32_t>(tag.size()) || id[0] == '\0') return std::nullopt;
  char canonical[ULOC_FULLNAME_CAPACITY] = {};
  error = U_ZERO_ERROR;
  // Writing the tag back from the ID evens out its spelling: "de-de" returns as "de-DE". The
  // strict flag makes ICU fail on a part that it cannot express, where it would otherwise leave it
  // out.
  const int32_t length = uloc_toLanguageTag(id, canonical, sizeof canonical, true, &error);
  if (U_FAILURE(error) || length <= 0) return std::nullopt;
  return std::string(canonical, static_cast<std::size_t>(length));
}

}  // namespace nalo
