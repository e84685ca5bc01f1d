// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The four lists of lines of an entry, its expressions and descriptions on both sides, kept in one block of
// memory: a table of a million entries then costs a million allocations, not one per line and list.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/io/ByteStream.h"

namespace nalo {

enum class EntryField : std::uint8_t { Expressions1, Expressions2, Description1, Description2 };
inline constexpr std::size_t kEntryFields = 4;

// The lines of one list of an entry, read in place. Valid while the entry's texts stay unchanged.
class EntryLines {
 public:
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    std::string_view operator*() const { return Line(ends_, begin_, bytes_, i_); }
    std::string_view operator[](difference_type n) const {
      return Line(ends_, begin_, bytes_, i_ + static_cast<std::size_t>(n));
    }
    const_iterator& operator++() { return ++i_, *this; }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++i_;
      return old;
    }
    const_iterator& operator--() { return --i_, *this; }
    const_iterator operator--(int) {
      const_iterator old = *this;
      --i_;
      return old;
    }
    const_iterator& operator+=(difference_type n) { return i_ += static_cast<std::size_t>(n), *this; }
    const_iterator& operator-=(difference_type n) { return i_ -= static_cast<std::size_t>(n), *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const_iterator a, const_iterator b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const_iterator a, const_iterator b) { return a.i_ == b.i_; }
    friend auto operator<=>(const_iterator a, const_iterator b) { return a.i_ <=> b.i_; }

   private:
    friend class EntryLines;
    const_iterator(const EntryLines& lines, std::size_t i)
        : ends_(lines.ends_), bytes_(lines.bytes_), begin_(lines.begin_), i_(i) {}
    const std::uint32_t* ends_ = nullptr;
    const char* bytes_ = nullptr;
    std::uint32_t begin_ = 0;
    std::size_t i_ = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using size_type = std::size_t;

  EntryLines() = default;
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view operator[](std::size_t i) const { return Line(ends_, begin_, bytes_, i); }
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[count_ - 1]; }
  // Iterators stay valid as long as the entry's texts, also after this list object is gone.
  const_iterator begin() const { return {*this, 0}; }
  const_iterator end() const { return {*this, count_}; }
  [[nodiscard]] bool Contains(std::string_view line) const;
  // A copy as separate strings, for code that keeps or edits the lines.
  TextList ToList() const;

  friend bool operator==(const EntryLines& a, const EntryLines& b);
  friend bool operator==(const EntryLines& a, const TextList& b);

 private:
  friend class EntryTexts;
  EntryLines(const std::uint32_t* ends, std::uint32_t begin, std::uint32_t count, const char* bytes)
      : ends_(ends), bytes_(bytes), begin_(begin), count_(count) {}
  static std::string_view Line(const std::uint32_t* ends, std::uint32_t begin, const char* bytes, std::size_t i) {
    const std::uint32_t start = i == 0 ? begin : ends[i - 1];
    return {bytes + start, ends[i] - start};
  }
  const std::uint32_t* ends_ = nullptr;  // where each line ends in bytes_
  const char* bytes_ = nullptr;
  std::uint32_t begin_ = 0;  // where the first line starts
  std::uint32_t count_ = 0;
};

// The four lists in one heap block: the number of lines of each list, then the end of every line within the
// text bytes, then the text bytes. An entry without lines holds no block. Copies copy the block.
class EntryTexts {
 public:
  // Collects lines of the four lists in any order and makes the block of them, for texts whose sizes are not
  // known in advance. Cleared, it keeps its buffers' memory for the next entry.
  class Builder {
   public:
    void Clear();
    void Add(EntryField field, std::string_view line);
    // Adds every line of lines to the field's list.
    template <typename LineRange>
    void AddAll(EntryField field, const LineRange& lines) {
      for (const auto& line : lines) Add(field, std::string_view(line));
    }
    // Throws std::bad_alloc when the texts are too large for a block (4 GB).
    EntryTexts Build() const;

   private:
    struct List {
      std::vector<std::size_t> Ends;  // where each line ends in Bytes
      std::string Bytes;
    };
    std::array<List, kEntryFields> lists_;
  };

  // Makes the block of texts whose sizes are known before their lines, which are then written straight into
  // it: a reader that sizes an entry first copies no text twice.
  class Writer {
   public:
    using Sizes = std::array<std::size_t, kEntryFields>;
    // lines and bytes hold the number of lines and of text bytes of each list. Throws std::bad_alloc when the
    // texts are too large for a block (4 GB).
    Writer(const Sizes& lines, const Sizes& bytes);
    // Adds the next line of the field's list, length bytes long, and answers where to write them. Exactly the
    // lines and bytes the writer was made for are added.
    char* AddToFill(EntryField field, std::size_t length);
    EntryTexts Finish() { return EntryTexts(std::move(block_)); }

   private:
    std::unique_ptr<std::uint32_t[]> block_;
    std::uint32_t* ends_ = nullptr;
    char* text_ = nullptr;
    Sizes nextLine_{};  // the index in ends_ of each list's next line
    Sizes nextByte_{};  // where in text_ each list's next line starts
  };

  EntryTexts() = default;
  EntryTexts(const EntryTexts& other);
  EntryTexts& operator=(const EntryTexts& other);
  EntryTexts(EntryTexts&&) noexcept = default;
  EntryTexts& operator=(EntryTexts&&) noexcept = default;

  EntryLines Lines(EntryField field) const;
  // Lines(field).size(), without finding where the lines are.
  std::size_t Count(EntryField field) const { return block_ ? block_[static_cast<std::size_t>(field)] : 0; }

  // The field's list becomes lines (any range of strings or string views); the other lists stay.
  template <typename LineRange>
  void Assign(EntryField field, const LineRange& lines) {
    Builder builder = AllBut(field);
    builder.AddAll(field, lines);
    *this = builder.Build();
  }
  void Assign(EntryField field, std::initializer_list<std::string_view> lines) {
    Assign<std::initializer_list<std::string_view>>(field, lines);
  }
  // The lists of language 1 and language 2 exchange places.
  void SwapSides();

  friend bool operator==(const EntryTexts& a, const EntryTexts& b);

 private:
  explicit EntryTexts(std::unique_ptr<std::uint32_t[]> block) : block_(std::move(block)) {}
  Builder AllBut(EntryField skipped) const;
  std::size_t Words() const;
  std::size_t LineCount() const;
  std::size_t ByteCount() const;

  std::unique_ptr<std::uint32_t[]> block_;
};

}  // namespace nalo
