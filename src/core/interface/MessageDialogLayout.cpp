// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interface/MessageDialogLayout.h"

#include <algorithm>

namespace nalo {

// Answers, from plain numbers and without keeping state, which result and role each message button
// has and where the parts of message and input dialogs go. Both layouts work downwards with a
// running y: text first, then the edit field if there is one, then buttons centred in the final
// client width, so that width must be settled before a button is placed.
int ModalResultOf(MsgButton button) {
  switch (button) {
    case MsgButton::Yes: return kResultYes;
    case MsgButton::No: return kResultNo;
    case MsgButton::OK: return kResultOK;
    case MsgButton::Cancel: return kResultCancel;
    case MsgButton::Abort: return kResultAbort;
    case MsgButton::Retry: return kResultRetry;
    case MsgButton::Ignore: return kResultIgnore;
    case MsgButton::All: return kResultAll;
    default: return kResultNone;
  }
}

ButtonRoles PrepareButtonRoles(std::span<const MsgButton> buttons) {
  ButtonRoles roles;
  if (buttons.size() == 1) return ButtonRoles{0, 0, 0};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const MsgButton b = buttons[i];
    // The checks against -1 keep the first match: Yes, No, Cancel gives Default and Focus 0,
    // Cancel 1. Retry and Ignore alone leave all three at -1.
    if (roles.Default < 0 && (b == MsgButton::Yes || b == MsgButton::OK))
      roles.Default = roles.Focus = static_cast<int>(i);
    if (roles.Cancel < 0 && (b == MsgButton::No || b == MsgButton::Cancel || b == MsgButton::Abort))
      roles.Cancel = static_cast<int>(i);
  }
  return roles;
}

std::optional<MessageDialogLayout> LayOutMessageDialog(const MessageDialogInput& in) {
  MessageDialogLayout out;
  const int n = in.ButtonCount;
  const int limit = in.ScreenWidth - in.ScreenWidth / 20;
  // The first row also takes the remainder, so it is the widest and the only one tested. Four
  // buttons on a width of 320 need 335 against a limit of 304; two rows need 175.
  while ((n / out.Rows + n % out.Rows) * kMsgButtonPitch + 15 >= limit) {
    if (++out.Rows > n) return std::nullopt;
  }
  if (out.Rows == 1 && n >= 5) out.Rows = 2;
  out.PerRow = n / out.Rows;
  out.FirstRowCount = out.PerRow + n % out.Rows;

  const bool hasIcon = in.IconWidth > 0 && in.IconHeight > 0;
  const int offset = hasIcon ? in.IconWidth + 10 : 0;
  out.ClientWidth = out.FirstRowCount * kMsgButtonPitch + 15;
  out.Label = Box{offset + 10, 10, in.LabelWidth, in.LabelHeight};
  out.ClientWidth = std::max({out.ClientWidth, offset + in.LabelWidth + 20, in.MinimumWidth});

  int y = 10 + in.LabelHeight + 10;
  if (hasIcon) {
    Box icon{10, 10, in.IconWidth, in.IconHeight};
    const int taller = std::max(in.IconHeight, in.LabelHeight);
    if (in.IconHeight < taller) icon.Top = 10 + (taller - in.IconHeight) / 2;
    // The lower of icon and label is centred on the taller: a label of 16 beside an icon of 32
    // gets Top 18.
    if (in.LabelHeight < taller) out.Label.Top = 10 + (taller - in.LabelHeight) / 2;
    out.Icon = icon;
    y = 10 + taller + 10;
  }
  // Taken before the loop below advances y.
  out.ClientHeight = out.Rows * kMsgRowPitch + y + 5;

  // The last button has no gap of 5 after it, hence the subtraction: two buttons span 155.
  int x = (out.ClientWidth - (out.FirstRowCount * kMsgButtonPitch - 5)) / 2;
  int inRow = 0;
  int rowSize = out.FirstRowCount;
  for (int i = 0; i < n; ++i) {
    if (inRow == rowSize) {
      rowSize = out.PerRow;
      inRow = 0;
      x = (out.ClientWidth - (out.PerRow * kMsgButtonPitch - 5)) / 2;
      y += kMsgRowPitch;
    }
    out.Buttons.push_back(Box{x, y, kMsgButtonWidth, kMsgButtonHeight});
    x += kMsgButtonPitch;
    ++inRow;
  }
  return out;
}

InputDialogLayout LayOutInputDialog(const InputDialogInput& in) {
  InputDialogLayout out;
  int y = 10;
  out.ClientWidth = kInputMinimumClientWidth;
  if (in.HasPrompt) {
    out.Prompt = Box{10, 10, in.PromptWidth, in.PromptHeight};
    out.ClientWidth = std::max(in.PromptWidth + 20, kInputMinimumClientWidth);
    y = 10 + in.PromptHeight + 10;
  }
  out.Edit = Box{10, y, out.ClientWidth - 20, in.EditHeight};
  // At the minimum width of 215, x is 30, which leaves 30 on the right too.
  const int x = (out.ClientWidth - 2 * kMsgButtonPitch + 5) / 2;
  const int top = y + in.EditHeight + 10;
  out.OK = Box{x, top, kMsgButtonWidth, kMsgButtonHeight};
  out.Cancel = Box{x + kMsgButtonPitch, top, kMsgButtonWidth, kMsgButtonHeight};
  out.ClientHeight = top + 35;
  return out;
}

}  // namespace nalo
