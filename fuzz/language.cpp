// SPDX-License-Identifier: GPL-3.0-or-later
// The language-file reader on any bytes: it must fail cleanly, and what it read must survive a write. The texts
// read are then taken through the rules of their character set and of Unicode, whose texts a damaged or
// hand-made file may hold as malformed UTF-8.
#include <cstddef>
#include <cstdint>

#include "core/data/Language.h"
#include "core/pattern/Pattern.h"

namespace {

void ApplyRules(nalo::Language& lang) {
  const nalo::TextRules& rules = lang.Rules();
  lang.CanonicalizeExpression(lang.Alphabet);
  lang.MarkOmitExpressions(lang.Alphabet);
  lang.EqualWordsFromLines(lang.EqualWordsToLines());
  rules.ToUtf8(rules.CaseFolded(rules.Normalized(lang.Alphabet)));
  rules.Order(lang.Alphabet)->Compare(lang.Alphabet, lang.Name);
  static_cast<void>(nalo::MatchExpression(lang.Name, lang.Alphabet, lang.Form()));
  nalo::DisplayExpression(lang.Alphabet, lang.Form());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  nalo::Language lang;
  nalo::ByteReader in(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    // Whatever it answers, what was read must survive the write below.
    static_cast<void>(lang.ReadLanguage(in));
  } catch (const nalo::StreamError&) {
  }
  nalo::StringSink out;
  static_cast<void>(lang.WriteLanguage(out));
  ApplyRules(lang);
  lang.Charset = nalo::kUnicodeCharset;
  ApplyRules(lang);
  return 0;
}
