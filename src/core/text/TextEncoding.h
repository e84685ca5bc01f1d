// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Character encodings of files that other programs write: their names, what the bytes of a file plainly are,
// and the conversion of any of them into UTF-8 in its composed form (NFC), so that "e" followed by a
// combining accent arrives as the one character "é" that a code page can hold.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

// Every encoding that a file can be read in, by its standard name ("UTF-8", "windows-1251", "ISO-8859-5",
// "KOI8-R", "Shift_JIS", ...), sorted without regard to case.
const std::vector<std::string>& KnownEncodings();

// The standard name of the encoding that name stands for, given by any of its names ("latin1", "cp1251",
// "utf8"); none when no encoding has that name.
std::optional<std::string> EncodingNamed(std::string_view name);

// The encoding that the bytes show at sight, before any guess: the one that their byte order mark names
// (UTF-8, UTF-16 or UTF-32 in either byte order), else UTF-16 when the zero bytes of the start stand in every
// other place, as they do in text of Latin letters; none otherwise.
std::optional<std::string> EvidentEncoding(std::string_view bytes);

// Turns bytes of one encoding into UTF-8 (NFC), piece by piece: a character or a composition that a piece
// cuts apart is completed by the next. A byte order mark at the start is dropped, and every sequence that is
// not valid in the encoding becomes U+FFFD.
class TextDecoder {
 public:
  // encoding: a name that EncodingNamed knows.
  explicit TextDecoder(std::string_view encoding);
  ~TextDecoder();
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;

  // Appends the text of the next bytes to out; last: no bytes follow, so what is pending is completed.
  void Decode(std::string_view bytes, bool last, std::string& out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The whole of bytes as UTF-8 (NFC); encoding as for TextDecoder.
std::string DecodedText(std::string_view bytes, std::string_view encoding);

// UTF-8 in its composed form (NFC), every malformed sequence as U+FFFD; composed text comes back unchanged.
std::string ComposedUtf8(std::string_view utf8);

}  // namespace nalo
