// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/training/AnswerMarkup.h"

#include <array>
#include <string>

#include "core/interface/InterfaceTexts.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"

namespace nalo {
namespace {

// Turns the explanation of a typed answer into rich text. ExplanationHtml is the frame: it puts
// the interface's words around the spelling from MarkedClosest, then adds a line for the reason
// and one from RuleText where they apply. Decoded answer text and interface texts are escaped
// before they join the markup, while RuleText returns plain text that its caller must escape.
const QColor kErrorColour(192, 0, 0);

}  // namespace

QString MarkedClosest(const AnswerExplanation& e, const TextRules& rules, const QColor& error) {
  const QString wrong = QStringLiteral("<span style=\"color:%1; text-decoration:%2\">%3</span>");
  const auto shown = [&rules](const std::string& c) { return DecodeText(c, rules).toHtmlEscaped(); };
  QString html;
  // Each edit adds one piece in order: Keep "a", Insert "b", Delete "c" give a plain a, an
  // underlined b and a struck c. Deleted pieces come from Typed, the others from Expected.
  for (const AnswerEdit& edit : e.Edits) {
    switch (edit.Op) {
      case AnswerEdit::Keep: html += shown(edit.Expected); break;
      case AnswerEdit::Change:
      case AnswerEdit::Insert: html += wrong.arg(error.name(), "underline", shown(edit.Expected)); break;
      case AnswerEdit::Delete: html += wrong.arg(error.name(), "line-through", shown(edit.Typed)); break;
    }
  }
  // Blanks in a row stay visible in rich text.
  return html.replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
}

QString RuleText(const AnswerExplanation& e, const TextRules& rules, const InterfaceTexts& texts) {
  return UiText(texts, TextId::TestAcceptedByRule)
      .arg(DecodeText(e.RuleTyped, rules), DecodeText(e.RuleCountsAs, rules));
}

QString ExplanationHtml(const AnswerExplanation& e, const TextRules& rules, const QFont& spellingFont,
                        const InterfaceTexts& texts) {
  if (e.Closest.empty()) return QString();
  const QString span = QStringLiteral(" <b style=\"font-family:'%1'; font-size:%2pt\">%3</b>");
  // The marked spelling is filled in last, so a percent sign followed by a digit in the answer
  // isn't taken for a placeholder.
  QString html =
      UiText(texts, TextId::TestClosestSpelling).toHtmlEscaped() + span.arg(spellingFont.family().toHtmlEscaped())
                                                                       .arg(spellingFont.pointSizeF())
                                                                       .arg(MarkedClosest(e, rules, kErrorColour));
  static constexpr std::array<std::pair<AnswerReason, TextId>, 3> kReasons = {{
      {AnswerReason::Case, TextId::TestReasonCase},
      {AnswerReason::Blanks, TextId::TestReasonBlanks},
      {AnswerReason::Omitted, TextId::TestReasonOmitted},
  }};
  // A reason outside this table adds no line.
  for (const auto& [reason, text] : kReasons)
    if (e.Reason == reason) html += QStringLiteral("<br>") + UiText(texts, text).toHtmlEscaped();
  if (e.Right && !e.RuleTyped.empty()) html += QStringLiteral("<br>") + RuleText(e, rules, texts).toHtmlEscaped();
  return html;
}

}  // namespace nalo
