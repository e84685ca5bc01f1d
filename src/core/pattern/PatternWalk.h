// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The walk that the matcher and the variant search share: state sets carried through a parsed expression, as
// its spellings would carry a text. Internal to core/matching.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "core/pattern/Pattern.h"

namespace nalo::pattern_walk {

// Carries the start set through the parts and answers whether the final set accepts. It uses its own stack,
// not recursion, so that nesting depth costs heap, not stack. It touches sets in stack order: only the
// innermost set changes, a group's input stays as it is while its alternatives run on copies, and each
// finished alternative joins the group's output, which then replaces the input in the enclosing sequence.
// Sets is the way a set of states is held: Set (cheap to copy, default-constructible), Start(), None(),
// Empty(set), Copy(set), Join(out, added), Replace(input, out), AcceptsAtEnd(set) and Apply(set, literal).
template <class Sets>
[[nodiscard]] bool WalkPattern(const Pattern& parts, Sets& sets, std::pmr::memory_resource* memory) {
  using Set = typename Sets::Set;
  struct Frame {
    bool IsGroup;
    const Pattern* Parts;  // a sequence's parts, or a group's alternatives
    std::size_t Next;
    Set Current;  // a sequence's states, or a group's input
    Set Out;      // a group's output
  };
  std::pmr::vector<Frame> frames(memory);
  frames.reserve(24);
  frames.push_back({false, &parts, 0, sets.Start(), {}});
  while (true) {
    Frame& frame = frames.back();
    if (!frame.IsGroup) {
      if (frame.Next < frame.Parts->size() && !Sets::Empty(frame.Current)) {
        const PatternPart& part = (*frame.Parts)[frame.Next++];
        if (part.Has(pfLiteral)) {
          sets.Apply(frame.Current, part.Text);
        } else {
          const Set input = frame.Current;
          const Set out = part.Has(pfOptional) ? sets.Copy(input) : sets.None();  // the group left out
          frames.push_back({true, &part.Parts, 0, input, out});
        }
        continue;
      }
      if (frames.size() == 1) return sets.AcceptsAtEnd(frame.Current);
      const Set done = frame.Current;
      frames.pop_back();
      sets.Join(frames.back().Out, done);
      continue;
    }
    if (frame.Next < frame.Parts->size()) {
      const PatternPart& alternative = (*frame.Parts)[frame.Next++];
      const Set copy = sets.Copy(frame.Current);
      frames.push_back({false, &alternative.Parts, 0, copy, {}});
      continue;
    }
    const Set input = frame.Current;
    const Set out = frame.Out;
    frames.pop_back();
    frames.back().Current = sets.Replace(input, out);
  }
}

// State sets for a machine whose states are numbered by codes below its CodeCount(): the codes of all sets in
// one vector, each set a range of it. A copy goes to the end of the vector, so a finished alternative lies
// right behind the group's output and joins it where it is. The machine answers StartCode(), Step(code,
// literal) (false drops the state) and Accepts(code) for a state at the end of the expression.
template <class Machine>
class CodeArena {
 public:
  struct Set {
    std::size_t Begin = 0;
    std::size_t End = 0;
  };

  CodeArena(const Machine& machine, std::pmr::memory_resource* memory)
      : machine_(machine), codes_(memory), seen_(machine.CodeCount(), 0, memory) {
    codes_.reserve(64);
  }

  Set Start() {
    codes_.push_back(machine_.StartCode());
    return {0, 1};
  }
  Set None() const { return {codes_.size(), codes_.size()}; }
  [[nodiscard]] static bool Empty(Set s) { return s.Begin == s.End; }
  Set Copy(Set s) {
    const std::size_t start = codes_.size();
    codes_.resize(start + (s.End - s.Begin));
    std::copy_n(codes_.begin() + Offset(s.Begin), s.End - s.Begin, codes_.begin() + Offset(start));
    return {start, codes_.size()};
  }
  void Join(Set& out, Set added) {
    out.End = added.End;
    MergeEqual(out);
  }
  Set Replace(Set input, Set out) {
    std::copy(codes_.begin() + Offset(out.Begin), codes_.end(), codes_.begin() + Offset(input.Begin));
    codes_.resize(input.Begin + (out.End - out.Begin));
    return {input.Begin, codes_.size()};
  }
  [[nodiscard]] bool AcceptsAtEnd(Set s) const {
    for (std::size_t i = s.Begin; i < s.End; ++i)
      if (machine_.Accepts(codes_[i])) return true;
    return false;
  }

  void Apply(Set& s, std::string_view lit) {
    std::size_t kept = s.Begin;
    for (std::size_t i = s.Begin; i < s.End; ++i) {
      std::uint64_t code = codes_[i];
      if (machine_.Step(code, lit)) codes_[kept++] = code;
    }
    codes_.resize(kept);
    s.End = kept;
    MergeEqual(s);
  }

 private:
  static std::ptrdiff_t Offset(std::size_t index) { return static_cast<std::ptrdiff_t>(index); }

  // Only whether some state survives matters, so a state reached twice needs to be followed once. Without
  // this the states of a line of n optional groups would double with every group. s ends the vector.
  void MergeEqual(Set& s) {
    std::size_t kept = s.Begin;
    for (std::size_t i = s.Begin; i < s.End; ++i) {
      const std::uint64_t code = codes_[i];
      if (seen_[code] != 0) continue;
      seen_[code] = 1;
      codes_[kept++] = code;
    }
    codes_.resize(kept);
    s.End = kept;
    for (std::size_t i = s.Begin; i < kept; ++i) seen_[codes_[i]] = 0;
  }

  const Machine& machine_;
  std::pmr::vector<std::uint64_t> codes_;
  std::pmr::vector<std::uint8_t> seen_;  // one flag per code, all clear between calls
};

}  // namespace nalo::pattern_walk
