// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

#include "core/data/Language.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/widgets/LanguageTextFields.h"

namespace nalo {
namespace {

// Checks how a language's charset and locale decide the font, direction and stored bytes of its
// text fields. The free functions for fonts, encoding and the caret are tried on plain values
// first, then the line and text edits are fed key events and lines. The tests share no state:
// those that need a language build it here, where the name is mere filler and the locale drives
// the result. Non-ASCII text is mostly written as UTF-8 bytes, so that each expected encoding can
// be read off.
Language UnicodeLanguage(const char* locale) {
  Language lang = NewUnicodeLanguage();
  lang.Name = "L";
  lang.Locale = locale;
  return lang;
}

TEST(LanguageTextFields, TheFontTakesTheLocalesHanFaceAndDirection) {
  const struct {
    const char* Locale;
    QStringList Families;
    Qt::LayoutDirection Direction;
  } cases[] = {
      {"ja", {"Arial", "Noto Sans CJK JP"}, Qt::LeftToRight},
      {"zh-Hans", {"Arial", "Noto Sans CJK SC"}, Qt::LeftToRight},
      {"zh-TW", {"Arial", "Noto Sans CJK TC"}, Qt::LeftToRight},
      {"ko", {"Arial", "Noto Sans CJK KR"}, Qt::LeftToRight},
      {"ar", {"Arial"}, Qt::RightToLeft},
      {"he", {"Arial"}, Qt::RightToLeft},
      {"", {"Arial"}, Qt::LeftToRight},
  };
  for (const auto& c : cases) {
    const Language lang = UnicodeLanguage(c.Locale);
    const LanguageFont font = ApplyFont(&lang, QFont());
    // The order of the families counts: Arial comes first and the Han face is the fallback for
    // characters Arial lacks. Chinese is told apart by script (zh-Hans) as well as by region
    // (zh-TW).
    EXPECT_EQ(font.Font.families(), c.Families) << c.Locale;
    EXPECT_EQ(font.Direction, c.Direction) << c.Locale;
    EXPECT_EQ(font.Rules->Form(), TextForm::Utf8);
  }
  // Without a language: Windows-1252 from left to right.
  const LanguageFont none = ApplyFont(nullptr, QFont());
  EXPECT_EQ(none.Rules->EncodingName(), "windows-1252");
  EXPECT_EQ(none.Direction, Qt::LeftToRight);
}

TEST(LanguageTextFields, TextsAreShownAndStoredByTheLanguagesRules) {
  const auto unicode = MakeTextRules(kUnicodeCharset);
  const auto greek = MakeTextRules(161);
  // A decomposed é, as some input methods type it, is stored composed by both.
  const QString decomposed = QString::fromUtf8("e\xCC\x81");
  // The letter e and U+0301 merge into U+00E9, which is C3 A9 in UTF-8 and the single byte E9 in
  // Windows-1252.
  EXPECT_EQ(EncodeText(decomposed, *unicode), "\xC3\xA9");
  EXPECT_EQ(EncodeText(decomposed, Windows1252Rules()), "\xE9");
  EXPECT_EQ(EncodeText(QString::fromUtf8("\xCE\xB1\xD0\x96"), *greek), "\xE1") << "what can't be held is left out";
  EXPECT_EQ(DecodeText("\xE1", *greek), QString::fromUtf8("\xCE\xB1"));
  // A damaged Unicode text shows its malformed bytes as U+FFFD.
  EXPECT_EQ(DecodeText("a\xFF", *unicode), QString::fromUtf8("a\xEF\xBF\xBD"));

  const struct {
    const char* Typed;
    const TextRules& Rules;
    // Zero stands for nothing refused, which is unambiguous because no case types U+0000.
    // Otherwise it is the whole code point: in "a" and U+0416 the a passes and U+0416 is reported.
    char32_t Refused;
  } cases[] = {
      {"\xE6\x97\xA5\xD0\x96\xF0\x9D\x84\x9E", *unicode, 0},  // 日 Ж and a character beyond the first plane
      {"a\nb", Windows1252Rules(), 0},
      {"e\xCC\x81", Windows1252Rules(), 0},  // composed, the code page holds it
      {"a\xD0\x96", Windows1252Rules(), U'\u0416'},
      {"\xCE\xB1\xC3\x9F", *greek, U'\u00DF'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RefusedCharacter(QString::fromUtf8(c.Typed), c.Rules).value_or(0), c.Refused) << c.Typed;
}

TEST(LanguageTextFields, TheCharacterAtTheCaretIsTheOneBeforeItOnItsLine) {
  const QString text = QString::fromUtf8(
      "ab\n\xF0\x9D\x84\x9E"
      "c\n");  // 𝄞 takes two UTF-16 units
  // Positions count UTF-16 units: a 0, b 1, line feed 2, the clef 3 and 4, c 5, line feed 6. At 0
  // and 3 nothing precedes the caret on its line, so the character after it is taken. Position 7
  // is on an empty last line and gives 0.
  const struct {
    int Position;
    char32_t Character;
  } cases[] = {{0, U'a'}, {1, U'a'}, {2, U'b'}, {3, U'\U0001D11E'}, {5, U'\U0001D11E'}, {6, U'c'}, {7, 0}};
  for (const auto& c : cases) EXPECT_EQ(CharacterAt(text, c.Position), c.Character) << c.Position;
  EXPECT_EQ(CharacterAt(QString(), 0), 0u);
}

TEST(LanguageTextFields, AnArabicFieldRunsFromRightToLeftAndStoresUtf8) {
  const Language arabic = UnicodeLanguage("ar");
  LanguageLineEdit edit;
  edit.SetLanguage(&arabic);
  EXPECT_EQ(edit.layoutDirection(), Qt::RightToLeft);
  for (const char* letter : {"\xD9\x83", "\xD9\x84", "\xD8\xA8"}) {  // kaf, lam, ba
    // The key code is 0, so the letter reaches the field only through the event's text, as with
    // layouts that have no Qt key for it.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(letter));
    QApplication::sendEvent(&edit, &press);
  }
  // The bytes are kept in the order of typing; only the display runs from the right.
  EXPECT_EQ(edit.Bytes(), "\xD9\x83\xD9\x84\xD8\xA8");
  EXPECT_FALSE(edit.Input().LastRefused);

  LanguageTextEdit textEdit;
  textEdit.SetLanguage(&arabic);
  EXPECT_EQ(textEdit.layoutDirection(), Qt::RightToLeft);
  textEdit.SetLines({"\xD9\x83\xD9\x84\xD8\xA8", "a"});
  EXPECT_EQ(textEdit.Lines(), (TextList{"\xD9\x83\xD9\x84\xD8\xA8", "a"}));
  // Each line starts at the right edge, the Latin one too.
  textEdit.resize(300, 100);
  // The field is sized and shown first, so that cursorRect measures lines laid out at the real
  // width.
  textEdit.show();
  for (const int line : {0, 1}) {
    const QTextCursor start(textEdit.document()->findBlockByNumber(line));
    // Half the width is a loose bound that leaves room for margins, yet a line starting at the
    // left would fail it.
    EXPECT_GT(textEdit.cursorRect(start).x(), textEdit.viewport()->width() / 2) << line;
  }
}

}  // namespace
}  // namespace nalo
