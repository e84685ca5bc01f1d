// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/data/Entry.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <optional>
#include <tuple>
#include <unordered_set>

#include "core/data/PairFolders.h"
#include "core/io/SafeFile.h"
#include "core/pattern/Pattern.h"

namespace nalo {
namespace {

// Takes two draws, the value and then the sign, and advances random by both even when the value
// stays as drawn.
std::int32_t DrawIDPart(RandomSource& random) {
  std::int32_t x = random.Random(0x7FFFFFFF);
  // A drawn 5 becomes -4, 0 becomes 1 and 1 becomes 0. The lowest result, 1 - 2147483646 =
  // -2147483645, still fits in 32 bits.
  if (random.Random(2) == 1) x = 1 - x;
  return x;
}

// Answers a string of its own, which stays valid after the entry's texts change. An index out of
// range can't be told from an empty line.
std::string LineAt(const EntryLines& lines, std::size_t i) {
  return i < lines.size() ? std::string(lines[i]) : std::string();
}

// The separator goes before each line but the first, so no lines give an empty text, and an empty
// line between two others still shows as "; ; ".
std::string JoinShown(const EntryLines& lines, TextForm form) {
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += "; ";
    joined += DisplayExpression(lines[i], form);
  }
  return joined;
}

// Entries hold a handful of lines, so a linear search beats building a set.
void MergeLines(TextList& target, const EntryLines& source) {
  // The search covers the lines appended so far too, so a line that source repeats is added once:
  // [a, b] with [b, c, c] becomes [a, b, c]. Duplicates that target already had stay.
  for (const std::string_view line : source)
    if (std::find(target.begin(), target.end(), line) == target.end()) target.emplace_back(line);
}
}  // namespace

void Entry::AssignID(const Entry& source) {
  ID1 = source.ID1;
  ID2 = source.ID2;
  ID3 = source.ID3;
}

// One statement per part fixes the order of the draws, so the same random sequence gives the same
// identifier.
void Entry::NewEntryID(RandomSource& random) {
  ID1 = DrawIDPart(random);
  ID2 = DrawIDPart(random);
  ID3 = DrawIDPart(random);
}

std::string Entry::EntryIDText() const {
  // The qualified name reaches the free function; without it the name would find this member,
  // which takes no arguments.
  return nalo::EntryIDText(ID1, ID2, ID3);
}

std::string Entry::Expression1(std::size_t i) const {
  return LineAt(Expressions1(), i);
}
std::string Entry::Expression2(std::size_t i) const {
  return LineAt(Expressions2(), i);
}
std::string Entry::ShownExpression1(std::size_t i, TextForm form) const {
  return DisplayExpression(Expression1(i), form);
}
std::string Entry::ShownExpression2(std::size_t i, TextForm form) const {
  return DisplayExpression(Expression2(i), form);
}
std::string Entry::JoinedExpressions1(TextForm form) const {
  return JoinShown(Expressions1(), form);
}
std::string Entry::JoinedExpressions2(TextForm form) const {
  return JoinShown(Expressions2(), form);
}
std::string Entry::JoinedExpressions(int side, TextForm form) const {
  return JoinShown(Expressions(side), form);
}

// Works line by line: each line is expanded apart, and seen spans all of them, so a variant that
// two lines share is listed once.
void Entry::AllVariants(int side, const TextOrder& order, TextList& list, std::size_t limit, TextForm form) const {
  list.clear();
  std::unordered_set<std::string> seen;
  TextList variants;
  for (const std::string_view line : Expressions(side)) {
    variants.clear();
    ExpandVariants(line, variants, limit, form);
    // The size test comes first, so a full list adds nothing more to seen. The set stores a copy,
    // which is why the variant can be moved into list afterwards. With limit 2, lines giving a, b
    // and then b, c leave a, b.
    for (std::string& variant : variants)
      if (list.size() < limit && seen.insert(variant).second) list.push_back(std::move(variant));
  }
  // Sorting follows the cut at limit: a limited list holds the first variants found, put in order,
  // not the lowest of all variants.
  std::stable_sort(list.begin(), list.end(),
                   [&order](const std::string& a, const std::string& b) { return order.Compare(a, b) < 0; });
}

std::string EntryIDText(std::int32_t id1, std::int32_t id2, std::int32_t id3) {
  // Three parts of 8 digits, two dashes and the closing zero: 24 + 2 + 1 = 27.
  char text[27];
  // The unsigned casts give a negative part its two's complement digits: -4 prints as FFFFFFFC.
  std::snprintf(text, sizeof text, "%08X-%08X-%08X", static_cast<unsigned>(static_cast<std::uint32_t>(id1)),
                static_cast<unsigned>(static_cast<std::uint32_t>(id2)),
                static_cast<unsigned>(static_cast<std::uint32_t>(id3)));
  return text;
}

int CompareIDs(const Entry& a, const Entry& b) {
  // Tuples of references compare part by part without copying. As the parts are signed, (1, -5, 9)
  // comes before (1, 0, 0), although their texts would sort the other way round.
  const auto left = std::tie(a.ID1, a.ID2, a.ID3);
  const auto right = std::tie(b.ID1, b.ID2, b.ID3);
  if (left == right) return 0;
  return left < right ? -1 : 1;
}

// FilePath and Modified don't count, so an entry in memory can equal its stored copy whatever
// these two say.
bool SameStoredEntry(const Entry& a, const Entry& b) {
  return a.SameID(b) && a.Texts() == b.Texts();
}

bool SameStoredEntries(const std::vector<Entry>& a, const std::vector<Entry>& b) {
  // With both ends given, lists of different lengths are unequal, and entries are compared
  // position by position, so their order matters.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameStoredEntry);
}

void MergeEntries(Entry& target, const Entry& source) {
  // The cast needs the values of EntryField to run from 0 to kEntryFields - 1 without gaps.
  for (std::size_t f = 0; f < kEntryFields; ++f) {
    const auto field = static_cast<EntryField>(f);
    // SetLines replaces the whole list, so the merge starts from a copy of target's own lines;
    // without them they would be lost.
    TextList lines = target.Lines(field).ToList();
    MergeLines(lines, source.Lines(field));
    target.SetLines(field, lines);
  }
}

bool ParseIDPart(std::string_view text, std::int32_t& part) {
  // At most 8 digits keep the value within 32 bits, so the conversion below can't overflow.
  if (text.empty() || text.size() > 8) return false;
  std::uint32_t value = 0;
  // from_chars skips no blanks and takes no sign or 0x prefix. It stops at the first character
  // that is no digit, so "12G" is refused only by the test of end.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  part = static_cast<std::int32_t>(value);
  return true;
}

bool ParseEntryIDText(std::string_view text, std::int32_t& id1, std::int32_t& id2, std::int32_t& id3) {
  const std::size_t dash1 = text.find('-');
  // A missing first dash is passed on as npos, so the one test below covers both dashes. A third
  // dash would end up in the last part, which ParseIDPart then refuses.
  const std::size_t dash2 = dash1 == std::string_view::npos ? dash1 : text.find('-', dash1 + 1);
  if (dash2 == std::string_view::npos) return false;
  // The parts are gathered here first, so a bad third part can't leave the caller with two new
  // ones.
  std::int32_t parts[3] = {};
  if (!ParseIDPart(text.substr(0, dash1), parts[0]) ||
      !ParseIDPart(text.substr(dash1 + 1, dash2 - dash1 - 1), parts[1]) ||
      !ParseIDPart(text.substr(dash2 + 1), parts[2]))
    return false;
  id1 = parts[0];
  id2 = parts[1];
  id3 = parts[2];
  return true;
}

std::size_t AddNewEntry(Entries& list, RandomSource& random) {
  // Growing the list may move its entries, so references to them end here; the index answered
  // stays good.
  list.emplace_back(random);
  return list.size() - 1;
}

bool ReplaceEntryByID(Entries& list, const Entry& entry) {
  // Only the first match is replaced, and the copy brings entry's FilePath and Modified along.
  const auto it = std::find_if(list.begin(), list.end(), [&entry](const Entry& e) { return e.SameID(entry); });
  if (it == list.end()) return false;
  *it = entry;
  return true;
}

}  // namespace nalo
