// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/EntryTexts.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

namespace nalo {
namespace {

// Packs an entry's lists into one block of 32-bit words and hands them out again as views. The
// line ends run on across the lists, so a list's text begins where the last line before it ends.
// Builder gathers lines in any order and passes the sizes to Writer, which lays out the block and
// gives out the places to write to. Assign and SwapSides build a whole new block, which ends the
// views taken before.
constexpr std::size_t kWordBytes = sizeof(std::uint32_t);

std::size_t Index(EntryField field) {
  return static_cast<std::size_t>(field);
}

}  // namespace

bool EntryLines::Contains(std::string_view line) const {
  return std::find(begin(), end(), line) != end();
}

TextList EntryLines::ToList() const {
  return TextList(begin(), end());
}

// The four-iterator std::equal also compares lengths, so a list that is just the start of the
// other one is unequal.
bool operator==(const EntryLines& a, const EntryLines& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

bool operator==(const EntryLines& a, const TextList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

void EntryTexts::Builder::Clear() {
  for (List& list : lists_) {
    list.Ends.clear();
    list.Bytes.clear();
  }
}

void EntryTexts::Builder::Add(EntryField field, std::string_view line) {
  List& list = lists_[Index(field)];
  list.Bytes.append(line);
  // Taken after the append: "ab" then "c" stores 2 and 3, and an empty line repeats the end before
  // it.
  list.Ends.push_back(list.Bytes.size());
}

EntryTexts EntryTexts::Builder::Build() const {
  Writer::Sizes lines{};
  Writer::Sizes bytes{};
  for (std::size_t field = 0; field < kEntryFields; ++field) {
    lines[field] = lists_[field].Ends.size();
    bytes[field] = lists_[field].Bytes.size();
  }
  Writer writer(lines, bytes);
  for (std::size_t field = 0; field < kEntryFields; ++field) {
    const List& list = lists_[field];
    std::size_t start = 0;
    for (const std::size_t end : list.Ends) {
      std::memcpy(writer.AddToFill(static_cast<EntryField>(field), end - start), list.Bytes.data() + start,
                  end - start);
      start = end;
    }
  }
  return writer.Finish();
}

EntryTexts::Writer::Writer(const Sizes& lines, const Sizes& bytes) {
  std::size_t lineCount = 0;
  std::size_t byteCount = 0;
  for (std::size_t field = 0; field < kEntryFields; ++field) {
    // Each list starts where the earlier ones stop: line counts 2, 0, 1, 0 give first indexes 0,
    // 2, 2, 3.
    nextLine_[field] = lineCount;
    nextByte_[field] = byteCount;
    lineCount += lines[field];
    byteCount += bytes[field];
  }
  if (lineCount == 0) return;
  // Line ends are 32-bit numbers.
  if (byteCount > std::numeric_limits<std::uint32_t>::max() || lineCount > std::numeric_limits<std::uint32_t>::max())
    throw std::bad_alloc();
  const std::size_t words = kEntryFields + lineCount;
  // Text is rounded up to whole words: 5 bytes take (5 + 3) / 4 = 2. The memory starts unset, so
  // every announced line must be added before Finish.
  block_ = std::make_unique_for_overwrite<std::uint32_t[]>(words + (byteCount + kWordBytes - 1) / kWordBytes);
  for (std::size_t field = 0; field < kEntryFields; ++field) block_[field] = static_cast<std::uint32_t>(lines[field]);
  ends_ = block_.get() + kEntryFields;
  text_ = reinterpret_cast<char*>(block_.get() + words);
}

char* EntryTexts::Writer::AddToFill(EntryField field, std::size_t length) {
  const std::size_t start = nextByte_[Index(field)];
  nextByte_[Index(field)] += length;
  // The end counts from the start of the whole text, not of the list. Lists may be filled in
  // turns, but the lines of one list must come in order.
  ends_[nextLine_[Index(field)]++] = static_cast<std::uint32_t>(nextByte_[Index(field)]);
  return text_ + start;
}

EntryTexts::EntryTexts(const EntryTexts& other) {
  *this = other;
}

EntryTexts& EntryTexts::operator=(const EntryTexts& other) {
  if (this == &other) return *this;
  if (!other.block_) {
    block_.reset();
    return *this;
  }
  const std::size_t words = other.Words();
  // Allocated before block_ is replaced, so a failed allocation leaves the old texts in place.
  auto block = std::make_unique_for_overwrite<std::uint32_t[]>(words);
  std::memcpy(block.get(), other.block_.get(), words * kWordBytes);
  block_ = std::move(block);
  return *this;
}

std::size_t EntryTexts::LineCount() const {
  if (!block_) return 0;
  std::size_t lines = 0;
  for (std::size_t field = 0; field < kEntryFields; ++field) lines += block_[field];
  return lines;
}

std::size_t EntryTexts::ByteCount() const {
  const std::size_t lines = LineCount();
  // The last line's end is the size of the whole text, without the padding.
  return lines == 0 ? 0 : block_[kEntryFields + lines - 1];
}

std::size_t EntryTexts::Words() const {
  return kEntryFields + LineCount() + (ByteCount() + kWordBytes - 1) / kWordBytes;
}

EntryLines EntryTexts::Lines(EntryField field) const {
  if (!block_) return {};
  const std::size_t lines = LineCount();
  std::size_t first = 0;
  for (std::size_t f = 0; f < Index(field); ++f) first += block_[f];
  const std::uint32_t* const ends = block_.get() + kEntryFields;
  const char* const text = reinterpret_cast<const char*>(ends + lines);
  // With line counts 2, 1 and ends 3, 5, 9, the second list has first = 2 and starts at ends[1] =
  // 5. When no lines come before the list, it starts at 0.
  return {ends + first, first == 0 ? 0 : ends[first - 1], block_[Index(field)], text};
}

EntryTexts::Builder EntryTexts::AllBut(EntryField skipped) const {
  Builder builder;
  for (std::size_t field = 0; field < kEntryFields; ++field)
    if (field != Index(skipped)) builder.AddAll(static_cast<EntryField>(field), Lines(static_cast<EntryField>(field)));
  return builder;
}

// The builder holds its own copy of the text, so the old block can be replaced at the end.
void EntryTexts::SwapSides() {
  Builder builder;
  builder.AddAll(EntryField::Expressions1, Lines(EntryField::Expressions2));
  builder.AddAll(EntryField::Expressions2, Lines(EntryField::Expressions1));
  builder.AddAll(EntryField::Description1, Lines(EntryField::Description2));
  builder.AddAll(EntryField::Description2, Lines(EntryField::Description1));
  *this = builder.Build();
}

// Compares line by line, as the padding bytes after the text are never set.
bool operator==(const EntryTexts& a, const EntryTexts& b) {
  for (std::size_t field = 0; field < kEntryFields; ++field)
    if (a.Lines(static_cast<EntryField>(field)) != b.Lines(static_cast<EntryField>(field))) return false;
  return true;
}

}  // namespace nalo
