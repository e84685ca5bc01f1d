// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The geometry of the message and input dialogs, computed from measured sizes so that it is settled without
// widgets.

#include <optional>
#include <span>
#include <vector>

#include "core/interface/Accelerators.h"
#include "core/interface/DialogGeometry.h"

namespace nalo {

// The kinds of message, by number.
enum class MsgKind { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

// The buttons of a message dialog, by number.
enum class MsgButton { Yes = 0, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };

// Modal results: what a message dialog answers for the button that closed it.
inline constexpr int kResultNone = 0;
inline constexpr int kResultOK = 1;
inline constexpr int kResultCancel = 2;
inline constexpr int kResultAbort = 3;
inline constexpr int kResultRetry = 4;
inline constexpr int kResultIgnore = 5;
inline constexpr int kResultYes = 6;
inline constexpr int kResultNo = 7;
inline constexpr int kResultAll = 8;

// The modal result of a button; Help, No to all and Yes to all have none (0).
int ModalResultOf(MsgButton button);

// Which buttons, by index, are the default button (Enter), the cancel button (Escape) and focused; -1 for none.
struct ButtonRoles {
  int Default = -1;
  int Cancel = -1;
  int Focus = -1;
  bool operator==(const ButtonRoles&) const = default;
};

// One button is all three; with more, the first Yes or OK is the default and focused one, and the first No,
// Cancel or Abort the cancel button.
ButtonRoles PrepareButtonRoles(std::span<const MsgButton> buttons);

inline constexpr int kMsgButtonWidth = 75;
inline constexpr int kMsgButtonHeight = 25;
inline constexpr int kMsgButtonPitch = 80;  // from one button's left edge to the next
inline constexpr int kMsgRowPitch = 30;

// The width of the rectangle in which message texts and prompts are word-wrapped and measured.
inline int MessageWrapWidth(int screenWidth) {
  return screenWidth / 2;
}

struct MessageDialogInput {
  int ButtonCount = 0;
  int ScreenWidth = 0;
  int IconWidth = 0;  // 0 and 0 without icon
  int IconHeight = 0;
  int LabelWidth = 0;  // the text as measured, word-wrapped with tabs expanded
  int LabelHeight = 0;
  int MinimumWidth = 0;
};

struct MessageDialogLayout {
  int Rows = 1;
  int PerRow = 0;         // buttons in every row after the first
  int FirstRowCount = 0;  // PerRow plus the remainder
  int ClientWidth = 0;
  int ClientHeight = 0;
  std::optional<Box> Icon;
  Box Label;
  std::vector<Box> Buttons;
};

// The layout, or none when even one button per row doesn't fit on the screen.
std::optional<MessageDialogLayout> LayOutMessageDialog(const MessageDialogInput& in);

inline constexpr int kInputMinimumClientWidth = 2 * kMsgButtonPitch + 55;

struct InputDialogInput {
  bool HasPrompt = false;
  int PromptWidth = 0;  // measured like a message text
  int PromptHeight = 0;
  int EditHeight = 0;
};

struct InputDialogLayout {
  int ClientWidth = 0;
  int ClientHeight = 0;
  std::optional<Box> Prompt;
  Box Edit;
  Box OK;
  Box Cancel;
};

InputDialogLayout LayOutInputDialog(const InputDialogInput& in);

}  // namespace nalo
