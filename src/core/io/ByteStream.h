// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The byte primitives from which every binary file of the program is built, and the light scrambling of
// the texts of language, table and configuration files.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

using TextList = std::vector<std::string>;

// A read that runs past the end of the data, or a length or count that the remaining bytes can't hold.
class StreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads primitives from bytes in memory. Every read checks the remaining size first and throws StreamError,
// so no reader allocates more than the data can justify.
class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : data_(data) {}
  std::size_t Position() const { return pos_; }
  std::size_t Size() const { return data_.size(); }
  std::size_t Remaining() const { return data_.size() - pos_; }
  [[nodiscard]] bool AtEnd() const { return pos_ >= data_.size(); }
  // The next n bytes; throws when fewer remain.
  std::string_view Take(std::size_t n);
  // The next byte; throws at the end. Variable-length numbers are read with it a byte at a time.
  std::uint8_t TakeByte() {
    if (pos_ >= data_.size()) throw StreamError("unexpected end of data");
    return static_cast<std::uint8_t>(data_[pos_++]);
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

// Where writers put their bytes. Put throws on a write error.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Put(std::string_view bytes) = 0;
};

class StringSink : public ByteSink {
 public:
  void Put(std::string_view bytes) override { Bytes.append(bytes); }
  std::string Bytes;
};

// The keys of the three scrambled file kinds.
inline constexpr std::uint8_t kLanguageFileKey = 0x5C;
inline constexpr std::uint8_t kTableFileKey = 0xA7;
inline constexpr std::uint8_t kFileListKey = 0x3E;

// Exchanges the bytes of each adjacent pair; a last odd byte stays.
std::string SwapPairs(std::string_view s);
// Every byte XOR key.
std::string XorText(std::string_view s, std::uint8_t key);
// Both at once, from raw into out (raw.size() bytes): scrambles a text, or unscrambles it, since the two
// steps commute and each undoes itself.
void ScrambleInto(std::string_view raw, std::uint8_t key, char* out);

// 1 to 5 bytes, most significant 7-bit group first, bit 7 set on every byte but the last.
void WriteVarInt(ByteSink& out, std::int32_t v);
std::int32_t ReadVarInt(ByteReader& in);
// A length or count: a VarInt taken as unsigned, checked against the bytes left, each item taking at least
// minBytesEach bytes.
std::size_t ReadCount(ByteReader& in, std::size_t minBytesEach);

void WriteInt32(ByteSink& out, std::int32_t v);
std::int32_t ReadInt32(ByteReader& in);

void WriteByte(ByteSink& out, std::uint8_t b);
std::uint8_t ReadByte(ByteReader& in);

void WriteText(ByteSink& out, std::string_view s);
std::string ReadText(ByteReader& in);

void WriteFixedText(ByteSink& out, std::string_view s);
std::string ReadFixedText(ByteReader& in, std::size_t n);

void WriteScrambledText(ByteSink& out, std::string_view s, std::uint8_t key);
std::string ReadScrambledText(ByteReader& in, std::uint8_t key);

// list: any sized range of strings or string views.
template <typename LineRange = TextList>
void WriteTextList(ByteSink& out, const LineRange& list, std::uint8_t key) {
  WriteVarInt(out, static_cast<std::int32_t>(list.size()));
  for (const auto& s : list) WriteScrambledText(out, std::string_view(s), key);
}
// At the end of the data nothing is read and list keeps its content: older files end before the lists that
// newer versions append, and those lists keep their defaults. When the data ends inside the list, it throws
// StreamError and list holds the texts read before.
void ReadTextList(ByteReader& in, TextList& list, std::uint8_t key);

}  // namespace nalo
