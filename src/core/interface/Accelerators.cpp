// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interface/Accelerators.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/text/AnsiText.h"

namespace nalo {
namespace {

// The upper-case partner of each lower-case Windows-1252 letter (the inverse of LowerAnsiChar), 0 for none.
const std::array<unsigned char, 256>& UpperPartners() {
  // Built once, on the first call, and shared by all later ones.
  static const std::array<unsigned char, 256> table = [] {
    std::array<unsigned char, 256> upper{};
    for (int c = 0; c < 256; ++c) {
      const auto lower = static_cast<unsigned char>(LowerAnsiChar(static_cast<char>(c)));
      // The entry is stored under the lower-case byte: 'A' (0x41) goes to index 0x61. Bytes that
      // lower to themselves add nothing.
      if (lower != c) upper[lower] = static_cast<unsigned char>(c);
    }
    return upper;
  }();
  return table;
}

// Default and cancel buttons are left out because DefaultCancelPass has already marked them, and a
// second marking would double their "&" again. Menu items fall under default, as
// AssignMenuAccelerators handles them.
bool IsRankedControl(const CaptionNode& node) {
  switch (node.Kind) {
    case ControlKind::Label: return node.HasFocusControl;
    case ControlKind::Button: return !node.Default && !node.Cancel;
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
    case ControlKind::GroupBox:
    case ControlKind::RadioGroup:
    case ControlKind::StaticText: return true;
    default: return false;
  }
}

}  // namespace

std::string MarkAccelerator(std::string_view caption, int pos) {
  std::string out;
  out.reserve(caption.size() + 4);
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // pos is compared with the index in the original caption, so earlier doubling doesn't shift
    // the mark: "A&B" with pos 2 becomes "A&&&B". A pos of -1 matches no index.
    if (static_cast<int>(i) == pos) out.push_back('&');
    out.push_back(caption[i]);
    if (caption[i] == '&') out.push_back('&');
  }
  return out;
}

std::string AcceleratorPreference(std::span<const std::string> texts, std::string_view keep) {
  std::array<std::size_t, 256> counts{};
  for (const std::string& text : texts)
    for (const char c : text) ++counts[static_cast<unsigned char>(LowerAnsiChar(c))];
  // Counts the line breaks between the texts without building the joined string: three texts add
  // two CR and two LF.
  if (texts.size() > 1) {
    counts['\r'] += texts.size() - 1;
    counts['\n'] += texts.size() - 1;
  }
  std::vector<int> bytes;
  for (int b = 0; b < 256; ++b)
    if (counts[b] > 0) bytes.push_back(b);
  // The tie rule leaves no two bytes equal, so the order is fixed. "Open" and "Exit" hold e twice
  // and the other letters once, which gives "xtponie" if keep has them all.
  std::sort(bytes.begin(), bytes.end(),
            [&counts](int a, int b) { return counts[a] != counts[b] ? counts[a] < counts[b] : a > b; });
  CharSet kept;
  for (const char c : keep) kept.set(static_cast<unsigned char>(c));
  std::string preference;
  for (const int b : bytes)
    if (kept[b]) preference.push_back(static_cast<char>(b));
  return preference;
}

AcceleratorState::AcceleratorState() {
  for (int c = '0'; c <= '9'; ++c) allowed_.set(c);
  for (int c = 'A'; c <= 'Z'; ++c) allowed_.set(c);
  for (int c = 'a'; c <= 'z'; ++c) allowed_.set(c);
}

void AcceleratorState::SetAcceleratorChars(std::string_view text) {
  // The new characters replace the earlier set, including the constructor's letters and digits,
  // rather than adding to it.
  allowed_.reset();
  for (const char c : text) allowed_.set(static_cast<unsigned char>(c));
  // NUL stands for a character that an 8-bit caption can't hold; it never gets a mark.
  allowed_.reset(0);
}

void AcceleratorState::SetAcceleratorOrder(std::span<const std::string> texts, std::string_view text) {
  preference_ = AcceleratorPreference(texts, text);
}

int AcceleratorState::PickAccelerator(std::string_view caption, const CharSet& used, bool ranked) const {
  CharSet candidates;
  for (const char c : caption) {
    const auto b = static_cast<unsigned char>(c);
    // Candidates are bytes, not positions, and the two cases of a letter are separate candidates.
    if (b != 0 && allowed_[b] && !used[b]) candidates.set(b);
  }
  if (candidates.none()) return -1;
  int picked = -1;
  if (ranked) {
    // Bytes missing from the preference keep rank 0 and so beat every listed one. The preference
    // is lower-cased, so capitals rank 0 too: with the default characters and nothing used, "Save
    // As" gets the A at position 5, as A is a lower byte than S.
    std::array<int, 256> rank{};
    for (std::size_t i = preference_.size(); i-- > 0;)
      rank[static_cast<unsigned char>(preference_[i])] = static_cast<int>(i) + 1;
    int best = INT_MAX;
    for (int b = 1; b < 256; ++b) {
      // The strict comparison over ascending bytes lets the lower byte win a tie.
      if (candidates[b] && rank[b] < best) {
        best = rank[b];
        picked = b;
      }
    }
  } else {
    for (const char c : caption) {
      if (candidates[static_cast<unsigned char>(c)]) {
        picked = static_cast<unsigned char>(c);
        break;
      }
    }
  }
  // The search finds the first occurrence of the picked byte; it can't fail, since candidates come
  // from this caption.
  return static_cast<int>(caption.find(static_cast<char>(picked)));
}

int AcceleratorState::AssignAccelerator(std::string& caption, CharSet& used, bool ranked) const {
  const int pos = PickAccelerator(caption, used, ranked);
  if (pos >= 0) {
    const char c = caption[static_cast<std::size_t>(pos)];
    used.set(static_cast<unsigned char>(c));
    // Both cases are blocked because a key press doesn't tell them apart. For 'E' the lower-casing
    // adds 'e'; for 'e' the partner table adds 'E'.
    used.set(static_cast<unsigned char>(LowerAnsiChar(c)));
    if (const unsigned char upper = UpperPartners()[static_cast<unsigned char>(c)]) used.set(upper);
  }
  // Runs even without a pick, since a literal "&" must be doubled anyway. It comes last because
  // pos refers to the caption before the rewrite.
  caption = MarkAccelerator(caption, pos);
  return pos;
}

// The caption must still be plain text: a second pass over the same node would double the "&"
// inserted by the first.
void AcceleratorState::Assign(CaptionNode& node, CharSet& used, bool ranked) const {
  node.AcceleratorPos = AssignAccelerator(node.Caption, used, ranked);
  node.Assigned = true;
}

// Looks only at direct children; ControlPass calls it again for each nested container.
void AcceleratorState::DefaultCancelPass(CaptionNode& container, CharSet& used) const {
  for (CaptionNode& child : container.Children)
    if (child.Kind == ControlKind::Button && (child.Default || child.Cancel)) Assign(child, used, false);
}

void AcceleratorState::ControlPass(CaptionNode& container, CharSet& used) const {
  for (CaptionNode& child : container.Children) {
    if (IsRankedControl(child)) Assign(child, used, true);
    // A container's own caption is marked before its contents, and the same used set goes down and
    // on to the next sibling, so no key is given twice within the form.
    if (!child.Children.empty()) {
      DefaultCancelPass(child, used);
      ControlPass(child, used);
    }
  }
}

void AcceleratorState::AssignFormAccelerators(CaptionNode& form) const {
  CharSet used;
  // Must come first: ControlPass does this only for nested containers, so the form's own default
  // and cancel buttons would otherwise get no mark.
  DefaultCancelPass(form, used);
  ControlPass(form, used);
}

void AcceleratorState::AssignFormAndMenuAccelerators(CaptionNode& form, std::span<CaptionNode> menus) const {
  CharSet used;
  DefaultCancelPass(form, used);
  // Menus go before the controls so that top-level items choose from more letters. The root's own
  // caption stays untouched.
  for (CaptionNode& menu : menus) AssignMenuAccelerators(menu, used);
  ControlPass(form, used);
}

void AcceleratorState::AssignMenuAccelerators(CaptionNode& item, CharSet& used) const {
  for (CaptionNode& sub : item.Children) {
    Assign(sub, used, true);
    // A new set for each sub-item lets entries of different submenus share a letter, while
    // siblings still differ. The recursion ends at an item without children.
    CharSet subUsed;
    AssignMenuAccelerators(sub, subUsed);
  }
}

}  // namespace nalo
