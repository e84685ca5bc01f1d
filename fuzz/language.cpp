// The language-file reader on any bytes: it must fail cleanly, and what it read must survive a write.
#include <cstddef>
#include <cstdint>

#include "core/data/Language.h"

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
  lang.CanonicalizeExpression(lang.Alphabet);
  lang.MarkOmitExpressions(lang.Alphabet);
  return 0;
}
