// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Entries: one unit of vocabulary with its random identifier, and lists of entries.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/Random.h"
#include "core/data/EntryTexts.h"
#include "core/data/Language.h"
#include "core/io/ByteStream.h"
#include "core/text/AnsiText.h"

namespace nalo {

// "00000000-000000FF-FFFFFFFF": each identifier part as eight upper-case hex digits of its two's complement.
std::string EntryIDText(std::int32_t id1, std::int32_t id2, std::int32_t id3);

class Entry {
 public:
  // An entry with the identifier 0-0-0, for readers that fill in the stored one.
  Entry() = default;
  // A new entry with a fresh identifier.
  explicit Entry(RandomSource& random) { NewEntryID(random); }

  std::int32_t ID1 = 0;
  std::int32_t ID2 = 0;
  std::int32_t ID3 = 0;
  bool Modified = false;
  std::string FilePath;  // UTF-8 path of the table the entry came from, when gathered from several tables

  // The four lists of lines.
  EntryLines Expressions1() const { return texts_.Lines(EntryField::Expressions1); }
  EntryLines Expressions2() const { return texts_.Lines(EntryField::Expressions2); }
  EntryLines Description1() const { return texts_.Lines(EntryField::Description1); }
  EntryLines Description2() const { return texts_.Lines(EntryField::Description2); }
  EntryLines Lines(EntryField field) const { return texts_.Lines(field); }
  // The expression or description lines of side 1 or 2.
  EntryLines Expressions(int side) const {
    return Lines(side == 1 ? EntryField::Expressions1 : EntryField::Expressions2);
  }
  EntryLines Description(int side) const {
    return Lines(side == 1 ? EntryField::Description1 : EntryField::Description2);
  }
  const EntryTexts& Texts() const { return texts_; }

  // The field's list becomes lines (a list of strings or string views); the other lists stay.
  template <typename LineRange>
  void SetLines(EntryField field, const LineRange& lines) {
    texts_.Assign(field, lines);
  }
  void SetLines(EntryField field, std::initializer_list<std::string_view> lines) { texts_.Assign(field, lines); }
  void SetTexts(EntryTexts texts) { texts_ = std::move(texts); }
  // The lists of language 1 and language 2 exchange places.
  void SwapSides() { texts_.SwapSides(); }

  // Copying an entry (assignment) copies everything; AssignID only the identifier.
  void AssignID(const Entry& source);
  // Each part x is drawn from [0, 2^31 - 1) and, on a second draw of 1, becomes 1 - x; six draws in order.
  void NewEntryID(RandomSource& random);
  std::string EntryIDText() const;
  [[nodiscard]] bool SameID(std::int32_t id1, std::int32_t id2, std::int32_t id3) const {
    return ID1 == id1 && ID2 == id2 && ID3 == id3;
  }
  [[nodiscard]] bool SameID(const Entry& other) const { return SameID(other.ID1, other.ID2, other.ID3); }

  // Line i, empty when out of range.
  std::string Expression1(std::size_t i) const;
  std::string Expression2(std::size_t i) const;
  // The display form of line i, of texts of that form (that of the side's language).
  std::string ShownExpression1(std::size_t i, TextForm form = TextForm::SingleByte) const;
  std::string ShownExpression2(std::size_t i, TextForm form = TextForm::SingleByte) const;
  // The display forms of all lines joined by "; ".
  std::string JoinedExpressions1(TextForm form = TextForm::SingleByte) const;
  std::string JoinedExpressions2(TextForm form = TextForm::SingleByte) const;
  std::string JoinedExpressions(int side, TextForm form) const;
  // Every variant of every expression line of the side, exact duplicates dropped (the first stays), sorted
  // with the side language's order. Texts that compare equal keep their first-seen order. With a limit, only
  // the first `limit` variants (in line order) are listed, so that a line of millions of variants costs nothing.
  void AllVariants(int side, const TextOrder& order, TextList& list,
                   std::size_t limit = std::numeric_limits<std::size_t>::max(),
                   TextForm form = TextForm::SingleByte) const;

 private:
  EntryTexts texts_;
};

// -1, 0 or 1: the first part that differs decides, as signed integers.
int CompareIDs(const Entry& a, const Entry& b);

// Whether two entries hold what a table file stores of them: the identifier and the four lists.
[[nodiscard]] bool SameStoredEntry(const Entry& a, const Entry& b);
[[nodiscard]] bool SameStoredEntries(const std::vector<Entry>& a, const std::vector<Entry>& b);

// Appends to each of target's four lists every line of source's list that the target list doesn't hold yet.
// Identifier, FilePath and Modified of target stay.
void MergeEntries(Entry& target, const Entry& source);

// Reads one identifier part from 1 to 8 hex digits (either case); other text leaves part unchanged and
// answers false.
[[nodiscard]] bool ParseIDPart(std::string_view text, std::int32_t& part);
// Reads a whole identifier text "XXXXXXXX-XXXXXXXX-XXXXXXXX" (1 to 8 hex digits per part) into the three
// parts; on failure they stay unchanged.
[[nodiscard]] bool ParseEntryIDText(std::string_view text, std::int32_t& id1, std::int32_t& id2, std::int32_t& id3);

// An ordered list that owns its entries; copies between lists are copies of the entries.
using Entries = std::vector<Entry>;

// Appends a new entry with a fresh identifier and answers its index.
std::size_t AddNewEntry(Entries& list, RandomSource& random);
inline void DeleteEntryAt(Entries& list, std::size_t i) {
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
}
// The first entry of list with entry's identifier becomes a copy of entry; false when there is none.
bool ReplaceEntryByID(Entries& list, const Entry& entry);

}  // namespace nalo
