// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The explanation of a typed answer as a learner sees it: the closest right answer with its differences
// marked, and the reason in words. The test's solution page and the language editor's trial show it alike.

#include <QColor>
#include <QFont>
#include <QString>

#include "core/matching/AnswerExplanation.h"
#include "core/text/TextRules.h"

namespace nalo {

class InterfaceTexts;

// The closest right answer as rich text: characters the answer lacks or has wrong are underlined, characters it
// has too many are struck through, all in the colour of errors, so that colour is never the only sign.
QString MarkedClosest(const AnswerExplanation& e, const TextRules& rules, const QColor& error);

// TestClosestSpelling and the marked closest spelling in the answer language's font, then a line that names the
// difference when it is only case, blanks or a word in braces, or the rule that made a right answer right;
// empty for a side without lines. The words around the spelling stay in the label's own font.
QString ExplanationHtml(const AnswerExplanation& e, const TextRules& rules, const QFont& spellingFont,
                        const InterfaceTexts& texts);

// TestAcceptedByRule with the typed word or character and the one it counts as, for an answer right by a rule.
QString RuleText(const AnswerExplanation& e, const TextRules& rules, const InterfaceTexts& texts);

}  // namespace nalo
