// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "core/interface/MessageDialogLayout.h"

namespace nalo {
namespace {

using B = MsgButton;

// Roles are button indexes in the order default, cancel, focus, and -1 means that no button has
// the role. A lone Retry takes all three, yet beside Ignore it takes none. With Yes, OK, No and
// Cancel, the cancel role goes to No at index 2, not to Cancel at 3.
TEST(MessageDialogButtons, RolesOfDefaultCancelAndFocus) {
  const struct {
    std::vector<MsgButton> Buttons;
    ButtonRoles Roles;
  } cases[] = {
      {{B::OK}, {0, 0, 0}},
      {{B::Retry}, {0, 0, 0}},
      {{B::Yes, B::No}, {0, 1, 0}},
      {{B::No, B::Yes}, {1, 0, 1}},
      {{B::Yes, B::Cancel}, {0, 1, 0}},
      {{B::Abort, B::Retry, B::Ignore}, {-1, 0, -1}},
      {{B::Retry, B::Ignore}, {-1, -1, -1}},
      {{B::Yes, B::OK, B::No, B::Cancel}, {0, 2, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(PrepareButtonRoles(c.Buttons), c.Roles) << c.Buttons.size();
  EXPECT_EQ(ModalResultOf(B::Yes), 6);
  EXPECT_EQ(ModalResultOf(B::No), 7);
  EXPECT_EQ(ModalResultOf(B::All), 8);
  EXPECT_EQ(ModalResultOf(B::YesToAll), 0);
}

MessageDialogLayout LayOut(int buttons, int labelWidth, int labelHeight, int iconSize = 0, int screenWidth = 1024,
                           int minimumWidth = 0) {
  const auto layout =
      LayOutMessageDialog({buttons, screenWidth, iconSize, iconSize, labelWidth, labelHeight, minimumWidth});
  EXPECT_TRUE(layout);
  // A refused layout is recorded as a failure and replaced by an empty one, so the caller's checks
  // still have an object to run on.
  return layout.value_or(MessageDialogLayout{});
}

TEST(MessageDialogLayout, OneButtonUnderAWideText) {
  const MessageDialogLayout l = LayOut(1, 100, 13);
  EXPECT_EQ(l.ClientWidth, 120);  // the label's width plus 20 beats 1 x 80 + 15
  EXPECT_EQ(l.Label, (Box{10, 10, 100, 13}));
  EXPECT_FALSE(l.Icon);
  // The button is centred: (120 - 75) / 2 is 22.5, cut to 22.
  EXPECT_EQ(l.Buttons, (std::vector<Box>{{22, 33, 75, 25}}));
  EXPECT_EQ(l.ClientHeight, 30 + 33 + 5);
}

TEST(MessageDialogLayout, FiveButtonsTakeTwoCentredRows) {
  // One row would take 5 x 80 + 15 = 415, which a screen of 1024 holds, so the split isn't due to
  // the screen. The shorter row is 2 x 80 - 5 = 155 wide and starts at (255 - 155) / 2 = 50.
  const MessageDialogLayout l = LayOut(5, 50, 13);
  EXPECT_EQ(l.Rows, 2);
  EXPECT_EQ(l.FirstRowCount, 3);
  EXPECT_EQ(l.PerRow, 2);
  EXPECT_EQ(l.ClientWidth, 3 * 80 + 15);
  EXPECT_EQ(
      l.Buttons,
      (std::vector<Box>{{10, 33, 75, 25}, {90, 33, 75, 25}, {170, 33, 75, 25}, {50, 63, 75, 25}, {130, 63, 75, 25}}));
  EXPECT_EQ(l.ClientHeight, 2 * 30 + 33 + 5);
}

TEST(MessageDialogLayout, IconAndTextAreCentredOnTheTallerOne) {
  // The lower of the two moves down by half the difference: (32 - 13) / 2 is cut to 9, so the
  // label's top is 19. In the second layout (41 - 32) / 2 is cut to 4 and the icon's top is 14.
  MessageDialogLayout l = LayOut(2, 200, 13, 32);
  EXPECT_EQ(l.Icon, (Box{10, 10, 32, 32}));
  EXPECT_EQ(l.Label, (Box{52, 19, 200, 13}));
  EXPECT_EQ(l.ClientWidth, 42 + 200 + 20);
  EXPECT_EQ(l.Buttons.front().Top, 52);
  EXPECT_EQ(l.ClientHeight, 30 + 52 + 5);

  l = LayOut(2, 20, 41, 32);
  EXPECT_EQ(l.Icon, (Box{10, 14, 32, 32}));
  EXPECT_EQ(l.Label.Top, 10);
  EXPECT_EQ(l.ClientWidth, 2 * 80 + 15);
  EXPECT_EQ(l.Buttons.front(), (Box{10, 61, 75, 25}));
}

TEST(MessageDialogLayout, MinimumWidthAndNarrowScreens) {
  EXPECT_EQ(LayOut(1, 10, 13, 0, 1024, 300).ClientWidth, 300);

  // 3 x 80 + 15 doesn't fit below 200 - 10: two rows, two buttons and one.
  const MessageDialogLayout l = LayOut(3, 10, 13, 0, 200);
  EXPECT_EQ(l.Rows, 2);
  EXPECT_EQ(l.FirstRowCount, 2);
  EXPECT_EQ(l.Buttons[2], (Box{50, 63, 75, 25}));

  // One button needs 80 + 15 = 95, but only 100 - 10 = 90 is there.
  EXPECT_FALSE(LayOutMessageDialog({1, 100, 0, 0, 10, 13, 0}));  // not even one button per row
}

TEST(InputDialogLayout, WithAndWithoutPrompt) {
  InputDialogLayout l = LayOutInputDialog({false, 0, 0, 22});
  EXPECT_FALSE(l.Prompt);
  EXPECT_EQ(l.ClientWidth, 215);
  EXPECT_EQ(l.Edit, (Box{10, 10, 195, 22}));
  // Both buttons take 155 together, so OK starts at (215 - 155) / 2 = 30 here and at (320 - 155) /
  // 2 = 82 under the wide prompt.
  EXPECT_EQ(l.OK, (Box{30, 42, 75, 25}));
  EXPECT_EQ(l.Cancel, (Box{110, 42, 75, 25}));
  EXPECT_EQ(l.ClientHeight, 77);

  l = LayOutInputDialog({true, 300, 26, 22});
  EXPECT_EQ(l.Prompt, (Box{10, 10, 300, 26}));
  EXPECT_EQ(l.ClientWidth, 320);
  EXPECT_EQ(l.Edit, (Box{10, 46, 300, 22}));
  EXPECT_EQ(l.OK, (Box{82, 78, 75, 25}));
}

}  // namespace
}  // namespace nalo
