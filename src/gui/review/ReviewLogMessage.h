// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The message about a review log that can't be used: the window's own text, then what is wrong with the log.

#include <QString>
#include <optional>

#include "core/interface/InterfaceTexts.h"
#include "core/review/ReviewLog.h"

namespace nalo {

QString ReviewLogMessage(const InterfaceTexts& texts, TextId text, const std::optional<LogProblem>& problem);

}  // namespace nalo
