// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Accelerator keys decided on captions (Windows-1252 bytes), so that the letter each caption gets is settled
// without widgets.

#include <bitset>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nalo {

// A set of 8-bit characters.
using CharSet = std::bitset<256>;

// The kinds of control that the accelerator passes tell apart; Other keeps its caption.
enum class ControlKind { Other, Label, Button, CheckBox, RadioButton, GroupBox, RadioGroup, StaticText, MenuItem };

// One caption in a form or a menu. A form is a container node whose Children are its controls, in child order;
// a menu is a root node whose Children are its top-level items, each with its own sub-items.
struct CaptionNode {
  ControlKind Kind = ControlKind::Other;
  std::string Caption;
  bool Default = false;          // buttons: the default button
  bool Cancel = false;           // buttons: the cancel button
  bool HasFocusControl = false;  // labels: a control that the label's key focuses
  std::vector<CaptionNode> Children;
  int Ref = -1;  // free for the caller, e.g. to find its widget again

  // Results of a pass: whether the caption was rewritten (its "&" doubled and perhaps one inserted), and the
  // position in the caption as it was of the character that got the mark, or -1.
  bool Assigned = false;
  int AcceleratorPos = -1;
};

// The caption with every "&" doubled and, when pos >= 0, an "&" before the character at pos.
std::string MarkAccelerator(std::string_view caption, int pos);

// The preference string: the characters of all texts joined by CR LF and lower-cased, rarest first (equal
// counts: higher byte first), keeping only the characters of keep.
std::string AcceleratorPreference(std::span<const std::string> texts, std::string_view keep);

// The program-wide accelerator state: which characters may become accelerator keys, and the order in which
// menu items prefer them.
class AcceleratorState {
 public:
  // '0' to '9', 'A' to 'Z' and 'a' to 'z'; no preference.
  AcceleratorState();

  void SetAcceleratorChars(std::string_view text);
  void SetAcceleratorOrder(std::span<const std::string> texts, std::string_view text);

  const std::string& Preference() const { return preference_; }

  // The position of the character that caption would get, or -1 when no allowed, unused character is left.
  // ranked: the character ranked first in the preference string, characters missing from it first of all,
  // lower byte on a tie; not ranked: the first candidate in reading order.
  int PickAccelerator(std::string_view caption, const CharSet& used, bool ranked) const;

  // Rewrites caption (doubling its "&", marking the picked character) and adds both cases of the picked
  // character to used. Answers the picked position in the caption as it was, or -1.
  int AssignAccelerator(std::string& caption, CharSet& used, bool ranked) const;

  // A form without menus: one used set; default and cancel buttons of each container first, not ranked, then
  // its other controls ranked, each container's own controls before the next sibling.
  void AssignFormAccelerators(CaptionNode& form) const;

  // A form with menus: the form's default and cancel buttons, then the top-level items of every menu (in the
  // order given), then the controls; all share one used set, every submenu has its own.
  void AssignFormAndMenuAccelerators(CaptionNode& form, std::span<CaptionNode> menus) const;

  // The sub-items of item with used, each submenu below them with a new set.
  void AssignMenuAccelerators(CaptionNode& item, CharSet& used) const;

 private:
  void Assign(CaptionNode& node, CharSet& used, bool ranked) const;
  void DefaultCancelPass(CaptionNode& container, CharSet& used) const;
  void ControlPass(CaptionNode& container, CharSet& used) const;

  CharSet allowed_;
  std::string preference_;
};

}  // namespace nalo
