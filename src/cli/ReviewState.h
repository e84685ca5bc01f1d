// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Shared by the verbs that read or write the review log.

#include <memory>

#include "cli/Tool.h"
#include "core/Clock.h"
#include "core/ProgramState.h"
#include "core/review/ReviewLog.h"

namespace nalo::cli {

// The programs' clock, set by NALO_NOW when it holds a time; ToolError when it holds something else.
std::unique_ptr<Clock> ToolClock();

// The review log of the program folder.
std::unique_ptr<ReviewLog> OpenReviewLog(const ProgramState& state, ReviewLog::Access access);

}  // namespace nalo::cli
