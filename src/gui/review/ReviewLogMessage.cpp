// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/review/ReviewLogMessage.h"

#include "gui/dialogs/UiText.h"

namespace nalo {

// Without a problem the message is the interface text alone; otherwise a line break and the
// description of the problem follow.
QString ReviewLogMessage(const InterfaceTexts& texts, TextId text, const std::optional<LogProblem>& problem) {
  QString message = UiText(texts, text);
  if (problem) message += QChar('\n') + QString::fromStdString(DescribeProblem(*problem));
  return message;
}

}  // namespace nalo
