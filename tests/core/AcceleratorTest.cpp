// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/interface/Accelerators.h"
#include "core/interface/DialogGeometry.h"

namespace nalo {
namespace {

using Texts = std::vector<std::string>;

CaptionNode Node(ControlKind kind, std::string caption, std::vector<CaptionNode> children = {}) {
  CaptionNode node;
  node.Kind = kind;
  node.Caption = std::move(caption);
  node.Children = std::move(children);
  return node;
}

CaptionNode Button(std::string caption, bool isDefault = false, bool isCancel = false) {
  CaptionNode node = Node(ControlKind::Button, std::move(caption));
  node.Default = isDefault;
  node.Cancel = isCancel;
  return node;
}

CaptionNode Form(std::vector<CaptionNode> children) {
  return Node(ControlKind::Other, "", std::move(children));
}

// A state whose preference string is order (each character must occur in keep).
AcceleratorState WithPreference(const std::string& order, const std::string& keep) {
  Texts texts;
  for (std::size_t i = 0; i < order.size(); ++i) texts.emplace_back(i + 1, order[i]);
  AcceleratorState state;
  state.SetAcceleratorChars(keep);
  state.SetAcceleratorOrder(texts, keep);
  EXPECT_EQ(state.Preference(), order);
  return state;
}

const std::string kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

TEST(Accelerators, PreferenceIsRarestFirstAndHigherByteOnATie) {
  // Lower-cased and joined: c once, then a, b, CR and LF twice each, the higher byte first.
  EXPECT_EQ(AcceleratorPreference(Texts{"aaB", "b", "C"}, "abcABC\r"), "cba\r");
  EXPECT_EQ(AcceleratorPreference(Texts{"Zz"}, kLetters), "z");
  EXPECT_EQ(AcceleratorPreference(Texts{}, kLetters), "");
}

TEST(Accelerators, DialogButtonsThenCheckBoxByPreference) {
  // OK and Cancel are not ranked: their first characters. Options then has 'O' and 'o' used.
  for (const auto& [order, expected] :
       {std::pair{"nptis", "Optio&ns"}, std::pair{"sitpn", "Option&s"}, std::pair{"tsipn", "Op&tions"}}) {
    const AcceleratorState state = WithPreference(order, kLetters);
    CaptionNode form =
        Form({Button("OK", true), Button("Cancel", false, true), Node(ControlKind::CheckBox, "Options")});
    state.AssignFormAccelerators(form);
    EXPECT_EQ(form.Children[0].Caption, "&OK");
    EXPECT_EQ(form.Children[1].Caption, "&Cancel");
    EXPECT_EQ(form.Children[2].Caption, expected) << order;
  }
}

TEST(Accelerators, SingleCaptions) {
  const AcceleratorState state = WithPreference("yritsavenl", kLetters);
  const struct {
    std::string Caption;
    std::string Used;
    bool Ranked;
    std::string Expected;
    int Pos;
  } cases[] = {
      // Upper-case letters never occur in the preference string, so they beat all others; lowest byte first.
      {"Save Entry List", "", true, "Save &Entry List", 5},
      {"Cut & Paste", "", false, "&Cut && Paste", 0},
      {"Cut & Paste", "Cc", false, "C&ut && Paste", 1},
      {"a-&-b", "aAbB", true, "a-&&-b", -1},
      {"...", "", true, "...", -1},
      // Not ranked: reading order, whatever the preference.
      {"navy", "", false, "&navy", 0},
      {"navy", "", true, "nav&y", 3},
  };
  for (const auto& c : cases) {
    CharSet used;
    for (const char ch : c.Used) used.set(static_cast<unsigned char>(ch));
    std::string caption = c.Caption;
    EXPECT_EQ(state.AssignAccelerator(caption, used, c.Ranked), c.Pos) << c.Caption;
    EXPECT_EQ(caption, c.Expected);
  }
}

TEST(Accelerators, BothCasesOfTheMarkedCharacterAreUsed) {
  AcceleratorState state;
  state.SetAcceleratorChars(
      "\xDC\xFC"
      "bBrR");  // Üü, b and r
  CharSet used;
  std::string first =
      "\xDC"
      "ber";
  std::string second =
      "\xFC"
      "ber";
  EXPECT_EQ(state.AssignAccelerator(first, used, false), 0);
  EXPECT_TRUE(used[0xDC] && used[0xFC]);
  EXPECT_EQ(state.AssignAccelerator(second, used, false), 1);
  EXPECT_EQ(second, "\xFC&ber");
}

TEST(Accelerators, OnlyAllowedCharactersAreMarked) {
  AcceleratorState state;
  CharSet used;
  std::string caption = "\xE9t\xE9";  // été: é is not allowed at start-up
  EXPECT_EQ(state.AssignAccelerator(caption, used, true), 1);
  state.SetAcceleratorChars("xyz");
  caption = "Text";
  EXPECT_EQ(state.AssignAccelerator(caption, used, true), 2);
  std::string nul("a\0b", 3);
  state.SetAcceleratorChars(std::string("\0", 1));
  EXPECT_EQ(state.AssignAccelerator(nul, used, false), -1);
}

TEST(Accelerators, FormPassesTakeEachContainerInTurn) {
  const AcceleratorState state;  // no preference: the lowest allowed byte wins
  CaptionNode focused = Node(ControlKind::Label, "Name");
  focused.HasFocusControl = true;
  CaptionNode form = Form({
      Node(ControlKind::Label, "Plain & simple"),  // no focus control: left alone
      Node(ControlKind::CheckBox, "Ab"),
      Node(ControlKind::Other, "", {Button("Ab", true), Node(ControlKind::RadioButton, "xyz")}),
      Button("Ba", true),
      focused,
      Node(ControlKind::GroupBox, "Group", {Node(ControlKind::RadioButton, "Group")}),
  });
  state.AssignFormAccelerators(form);
  EXPECT_FALSE(form.Children[0].Assigned);
  EXPECT_EQ(form.Children[0].Caption, "Plain & simple");
  EXPECT_EQ(form.Children[3].Caption, "&Ba");  // the form's own default button first
  EXPECT_EQ(form.Children[1].Caption, "&Ab");
  EXPECT_EQ(form.Children[2].Children[0].Caption, "Ab");  // A and B taken: nothing left
  EXPECT_TRUE(form.Children[2].Children[0].Assigned);
  EXPECT_EQ(form.Children[2].Children[1].Caption, "&xyz");
  EXPECT_EQ(form.Children[4].Caption, "&Name");
  EXPECT_EQ(form.Children[4].AcceleratorPos, 0);
  EXPECT_EQ(form.Children[5].Caption, "&Group");
  EXPECT_EQ(form.Children[5].Children[0].Caption, "Gr&oup");
}

TEST(Accelerators, MenusShareTheFormsSetOnlyAtTheTopLevel) {
  const AcceleratorState state;
  CaptionNode form = Form({Button("OK", true), Node(ControlKind::CheckBox, "Extra")});
  std::vector<CaptionNode> menus{
      Node(ControlKind::MenuItem, "",
           {Node(ControlKind::MenuItem, "Open",
                 {Node(ControlKind::MenuItem, "Open"), Node(ControlKind::MenuItem, "Other")}),
            Node(ControlKind::MenuItem, "-")}),
      Node(ControlKind::MenuItem, "", {Node(ControlKind::MenuItem, "Options")}),
  };
  state.AssignFormAndMenuAccelerators(form, menus);
  EXPECT_EQ(form.Children[0].Caption, "&OK");
  EXPECT_EQ(menus[0].Children[0].Caption, "Op&en");
  EXPECT_EQ(menus[0].Children[1].Caption, "-");
  EXPECT_EQ(menus[0].Children[0].Children[0].Caption, "&Open");  // a submenu starts with an empty set
  EXPECT_EQ(menus[0].Children[0].Children[1].Caption, "Oth&er");
  EXPECT_EQ(menus[1].Children[0].Caption, "Opt&ions");  // the second menu's top level shares the set
  EXPECT_EQ(form.Children[1].Caption, "Extr&a");        // and the controls come last
}

TEST(LayoutHelpers, BevelBesideLabel) {
  const Box label{10, 20, 50, 13};
  EXPECT_EQ(PlaceBevelBesideLabel(label, Box{0, 0, 40, 2}, 300), (Box{65, 25, 225, 2}));
  EXPECT_EQ(PlaceBevelBesideLabel(label, Box{0, 0, 40, 2}, std::nullopt), (Box{65, 25, 40, 2}));
}

TEST(LayoutHelpers, CenterVertically) {
  EXPECT_EQ(CenterVertically(21, Box{0, 40, 100, 25}), 42);
  EXPECT_EQ(CenterVertically(30, Box{0, 40, 100, 25}), 38);  // (25 - 30) div 2 rounds toward zero
}

TEST(LayoutHelpers, ButtonRowTouchesAndCentres) {
  const std::vector<Box> buttons{{5, 200, 75, 25}, {0, 0, 80, 30}, {9, 9, 9, 9}};
  EXPECT_EQ(ArrangeButtonRow(buttons, 400, 300),
            (std::vector<Box>{{87, 260, 75, 25}, {162, 260, 75, 25}, {237, 260, 75, 25}}));
  // Narrower than the row: the left edge rounds toward zero.
  EXPECT_EQ(ArrangeButtonRow(buttons, 100, 100).front(), (Box{-62, 60, 75, 25}));
  EXPECT_TRUE(ArrangeButtonRow({}, 100, 100).empty());
}

}  // namespace
}  // namespace nalo
