// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/io/ByteStream.h"

#include <algorithm>

namespace nalo {

// The result is a view into the reader's data, not a copy, and lives no longer than that data. A
// throw leaves the position unchanged.
std::string_view ByteReader::Take(std::size_t n) {
  if (n > Remaining()) throw StreamError("unexpected end of data");
  const std::string_view bytes(data_.data() + pos_, n);
  pos_ += n;
  return bytes;
}

std::string SwapPairs(std::string_view s) {
  std::string out(s);
  for (std::size_t i = 0; i + 1 < out.size(); i += 2) std::swap(out[i], out[i + 1]);
  return out;
}

std::string XorText(std::string_view s, std::uint8_t key) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(static_cast<std::uint8_t>(c) ^ key);
  return out;
}

void WriteVarInt(ByteSink& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  char bytes[5];
  int first = 4;
  bytes[4] = static_cast<char>(u & 0x7F);
  // Groups are stored from the last byte backwards, and first ends at the most significant one
  // that isn't zero; zero groups behind it are still written. 300 gives 82 2C in hex, and a
  // negative number takes five bytes.
  for (int i = 3, shift = 7; i >= 0; --i, shift += 7) {
    const std::uint32_t group = (u >> shift) & 0x7F;
    bytes[i] = static_cast<char>(0x80 | group);
    if (group != 0) first = i;
  }
  out.Put(std::string_view(bytes + first, 5 - first));
}

std::int32_t ReadVarInt(ByteReader& in) {
  std::uint32_t value = 0;
  std::uint8_t b = 0;
  do {
    b = in.TakeByte();
    value = (value << 7) + (b & 0x7F);
  } while (b & 0x80);
  return static_cast<std::int32_t>(value);
}

std::size_t ReadCount(ByteReader& in, std::size_t minBytesEach) {
  const auto n = static_cast<std::uint32_t>(ReadVarInt(in));
  // Texts ask for one byte each; their lengths are checked without a division.
  const std::size_t room = minBytesEach <= 1 ? in.Remaining() : in.Remaining() / minBytesEach;
  // With 10 bytes left and 4 per item, room is 2 and a count of 3 throws. A minimum of zero turns
  // the check off.
  if (minBytesEach > 0 && n > room) throw StreamError("count beyond the end of data");
  return n;
}

void WriteInt32(ByteSink& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  // Least significant byte first on every machine: 0x01020304 is stored as 04 03 02 01.
  const char bytes[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                         static_cast<char>(u >> 24)};
  out.Put(std::string_view(bytes, 4));
}

std::int32_t ReadInt32(ByteReader& in) {
  const std::string_view b = in.Take(4);
  std::uint32_t u = 0;
  // The cast keeps a byte of 0x80 or more from being sign-extended over the bytes already
  // gathered.
  for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<std::uint8_t>(b[i]);
  return static_cast<std::int32_t>(u);
}

void WriteByte(ByteSink& out, std::uint8_t b) {
  const char c = static_cast<char>(b);
  out.Put(std::string_view(&c, 1));
}

std::uint8_t ReadByte(ByteReader& in) {
  return in.TakeByte();
}

void WriteText(ByteSink& out, std::string_view s) {
  WriteVarInt(out, static_cast<std::int32_t>(static_cast<std::uint32_t>(s.size())));
  out.Put(s);
}

std::string ReadText(ByteReader& in) {
  const std::size_t n = ReadCount(in, 1);
  return std::string(in.Take(n));
}

// No length is stored, so ReadFixedText needs the exact size from its caller.
void WriteFixedText(ByteSink& out, std::string_view s) {
  out.Put(s);
}

std::string ReadFixedText(ByteReader& in, std::size_t n) {
  return std::string(in.Take(n));
}

// out must not overlap raw, since out[i] is written before raw[i] is read. Bytes 01 02 03 with key
// 10 (hex) become 12 11 13.
void ScrambleInto(std::string_view raw, std::uint8_t key, char* out) {
  const std::size_t n = raw.size();
  const auto flip = [key](char c) { return static_cast<char>(static_cast<std::uint8_t>(c) ^ key); };
  std::size_t i = 0;
  for (; i + 1 < n; i += 2) {
    out[i] = flip(raw[i + 1]);
    out[i + 1] = flip(raw[i]);
  }
  if (i < n) out[i] = flip(raw[i]);
}

void WriteScrambledText(ByteSink& out, std::string_view s, std::uint8_t key) {
  WriteVarInt(out, static_cast<std::int32_t>(static_cast<std::uint32_t>(s.size())));
  // Scrambled through a small buffer of even size, so that pairs never straddle two pieces and writing a
  // table allocates nothing per text.
  char piece[256];
  for (std::size_t at = 0; at < s.size(); at += sizeof piece) {
    const std::string_view part = s.substr(at, sizeof piece);
    ScrambleInto(part, key, piece);
    out.Put(std::string_view(piece, part.size()));
  }
}

std::string ReadScrambledText(ByteReader& in, std::uint8_t key) {
  const std::size_t n = ReadCount(in, 1);
  const std::string_view raw = in.Take(n);
  std::string out(n, '\0');
  ScrambleInto(raw, key, out.data());
  return out;
}

void ReadTextList(ByteReader& in, TextList& list, std::uint8_t key) {
  if (in.AtEnd()) return;
  list.clear();
  // A count beyond the data is not refused up front: the texts before the damage stay in the list. Every
  // text takes at least one byte, so neither the reservation nor the loop can outgrow the data.
  const auto n = static_cast<std::uint32_t>(ReadVarInt(in));
  list.reserve(std::min<std::size_t>(n, in.Remaining()));
  for (std::uint32_t i = 0; i < n; ++i) {
    // Both reads come before emplace_back, so a text cut short throws without leaving an empty
    // entry in the list.
    const std::string_view raw = in.Take(ReadCount(in, 1));
    // Decoded straight into the list's own string.
    ScrambleInto(raw, key, list.emplace_back(raw.size(), '\0').data());
  }
}

}  // namespace nalo
