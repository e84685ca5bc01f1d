// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include "SelectionFixture.h"
#include "gui/dialogs/DialogHelpers.h"
#include "gui/dialogs/UiText.h"
#include "gui/entries/CharacterMap.h"
#include "gui/widgets/PaletteColours.h"

namespace nalo {
namespace {

using test::WhenModal;

// The first n letters of A-Z then a-z then digits: 62 distinct characters at most.
std::string Letters(int n) {
  // A larger n gives no error but just these 62 characters, since substr stops at the end of the
  // string.
  const std::string all = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  return all.substr(0, static_cast<std::size_t>(n));
}

QString CurrentText(const CharacterMap& form) {
  // Without a current cell the item is null, and the empty result then fails a comparison instead
  // of crashing the test.
  const QTableWidgetItem* item = form.CharacterGrid->currentItem();
  return item ? item->text() : QString();
}

class CharacterMapTest : public test::SelectionFixture {};

TEST_F(CharacterMapTest, EveryCharacterHasACellInAlphabetOrder) {
  const struct {
    int Count;
    int Columns;
    int Rows;
  } cases[] = {{1, 1, 1}, {4, 2, 2}, {5, 2, 3}, {26, 5, 6}, {59, 7, 9}};
  for (const auto& c : cases) {
    english.Alphabet = Letters(c.Count);
    CharacterMap form(state, english, messages);
    ASSERT_EQ(form.CharacterGrid->columnCount(), c.Columns) << c.Count;
    ASSERT_EQ(form.CharacterGrid->rowCount(), c.Rows) << c.Count;
    QString shown;
    int selectable = 0;
    for (int r = 0; r < c.Rows; ++r)
      for (int col = 0; col < c.Columns; ++col) {
        const QTableWidgetItem* item = form.CharacterGrid->item(r, col);
        shown += item->text();
        if (item->flags() & Qt::ItemIsSelectable) ++selectable;
      }
    EXPECT_EQ(shown, QString::fromStdString(english.Alphabet)) << c.Count;
    EXPECT_EQ(selectable, c.Count);
    EXPECT_EQ(form.size(), QSize(form.Layout().ClientWidth, form.Layout().ClientHeight));
    EXPECT_EQ(form.CharacterGrid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(CurrentText(form), "A");
    EXPECT_EQ(form.AltCodeLabel->text(), "A / U+0041");
  }
}

TEST_F(CharacterMapTest, KeysMoveOnlyOverCharacters) {
  english.Alphabet = "ABCDE";  // 2 columns, E alone in the last row
  CharacterMap form(state, english, messages);
  EXPECT_EQ(form.windowTitle(), UiText(state.Interface, TextId::CharacterMapTitle));
  EXPECT_EQ(form.LanguageNameLabel->text(), "English");
  QTest::keyClick(form.CharacterGrid, Qt::Key_Right);
  QTest::keyClick(form.CharacterGrid, Qt::Key_Down);
  EXPECT_EQ(CurrentText(form), "D");
  QTest::keyClick(form.CharacterGrid, Qt::Key_Down);  // the cell below D is empty
  EXPECT_EQ(CurrentText(form), "D");
  QTest::keyClick(form.CharacterGrid, Qt::Key_Left);
  QTest::keyClick(form.CharacterGrid, Qt::Key_Down);
  QTest::keyClick(form.CharacterGrid, Qt::Key_Right);
  EXPECT_EQ(CurrentText(form), "E");
  EXPECT_EQ(form.AltCodeLabel->text(), "E / U+0045");

  // A click on the empty cell keeps the choice.
  const QRect empty = form.CharacterGrid->visualItemRect(form.CharacterGrid->item(2, 1));
  QTest::mouseClick(form.CharacterGrid->viewport(), Qt::LeftButton, {}, empty.center());
  EXPECT_EQ(CurrentText(form), "E");
  EXPECT_EQ(form.CharacterGrid->selectedItems().size(), 1);
}

TEST_F(CharacterMapTest, TypedCharacterSelectsItsFirstCell) {
  english.Alphabet = "xaybza";  // a at 1 and 5
  CharacterMap form(state, english, messages);
  QTest::keyClicks(form.CharacterGrid, "a");
  EXPECT_EQ(form.CharacterGrid->currentRow(), 0);
  EXPECT_EQ(form.CharacterGrid->currentColumn(), 1);
  QTest::keyClicks(form.CharacterGrid, "q");  // not in the alphabet: nothing changes
  EXPECT_EQ(form.CurrentCharacter(), 'a');
  QTest::keyClicks(form.CharacterGrid, "z");
  EXPECT_EQ(form.CurrentCharacter(), 'z');

  // The alphabet is in the language's code page, and so is a typed character; the map answers the character.
  german.Alphabet = "\xE0\xE1\xE2\xE1";  // Cyrillic а б в б in Windows-1251
  german.Charset = 204;
  CharacterMap cyrillic(state, german, messages);
  EXPECT_EQ(CurrentText(cyrillic), QString::fromUtf8("а"));
  QKeyEvent be(QEvent::KeyPress, 0x0411, Qt::NoModifier, QString::fromUtf8("б"));  // what a Russian layout sends
  QApplication::sendEvent(cyrillic.CharacterGrid, &be);
  EXPECT_EQ(cyrillic.CurrentCharacter(), U'\u0431');
  EXPECT_EQ(cyrillic.CharacterGrid->rowCount(), 2) << "a code page's map is its alphabet alone";
  EXPECT_EQ(cyrillic.CharacterGrid->currentColumn(), 1);
  EXPECT_EQ(cyrillic.AltCodeLabel->text(), QString::fromUtf8("б / U+0431"));
}

TEST_F(CharacterMapTest, EnterAndDoubleClickChooseEscapeDoesNot) {
  english.Alphabet = "ABCD";
  const std::function<void(CharacterMap*)> ways[] = {
      [](CharacterMap* form) {
        QTest::keyClick(form->CharacterGrid, Qt::Key_Down);
        QTest::keyClick(form->CharacterGrid, Qt::Key_Return);
      },
      [](CharacterMap* form) {
        const QRect cell = form->CharacterGrid->visualItemRect(form->CharacterGrid->item(1, 0));
        // A double click starts with a single one; QTest sends only the second half.
        QTest::mouseClick(form->CharacterGrid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(form->CharacterGrid->viewport(), Qt::LeftButton, {}, cell.center());
      },
      [](CharacterMap* form) {
        QTest::keyClick(form->CharacterGrid, Qt::Key_Down);
        QTest::keyClick(form->CharacterGrid, Qt::Key_Escape);
      },
  };
  const char32_t answers[] = {U'C', U'C', 0};
  for (std::size_t i = 0; i < std::size(ways); ++i) {
    WhenModal([&way = ways[i]](QWidget* dialog) {
      auto* form = qobject_cast<CharacterMap*>(dialog);
      ASSERT_NE(form, nullptr);
      way(form);
      if (form->isVisible()) {  // fail rather than hang
        ADD_FAILURE() << "the character map stayed open";
        form->done(QDialog::Rejected);
      }
    });
    EXPECT_EQ(RunCharacterMap(state, english, nullptr, &messages), answers[i]) << i;
  }
}

TEST_F(CharacterMapTest, HelpAndAnEmptyAlphabet) {
  state.Interface.DocFolder = "doc_en";
  english.Alphabet = "AB";
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<CharacterMap*>(dialog);
    ASSERT_NE(form, nullptr);
    QTest::keyClick(form->CharacterGrid, Qt::Key_F1);
    form->reject();
  });
  EXPECT_EQ(RunCharacterMap(state, english, nullptr, &messages), 0);
  ASSERT_EQ(messages.Errors.size(), 1u);
  EXPECT_TRUE(messages.Errors[0].contains("dcmap")) << messages.Errors[0].toStdString();

  english.Alphabet.clear();
  EXPECT_EQ(RunCharacterMap(state, english, nullptr, &messages), 0);
  ASSERT_EQ(messages.Errors.size(), 2u);
  EXPECT_EQ(messages.Errors[1], UiText(state.Interface, TextId::ErrorNoAlphabet) + "\r\n(English)");
}

TEST_F(CharacterMapTest, AFewCharactersStillShowTheTitleAndTheKeyLine) {
  // One to five characters give only one or two columns, so the texts and not the grid decide how
  // wide the window must be.
  for (int count = 1; count <= 5; ++count) {
    english.Alphabet = Letters(count);
    CharacterMap form(state, english, messages);
    const QLabel* key = form.AltCodeLabel;
    // The label's indent takes space beside the text, so it counts towards the width needed.
    EXPECT_GE(key->width(), key->fontMetrics().horizontalAdvance(key->text()) + key->indent()) << count;
    EXPECT_GT(form.width(), form.fontMetrics().horizontalAdvance(form.windowTitle())) << count;
  }
}

// The window with its frame lies inside the screen's work area, however large the map.
TEST_F(CharacterMapTest, ALargeMapLiesInsideTheScreenWithItsFrame) {
  std::string alphabet;
  // 0x21 to 0x7E are 94 characters and 0xA1 to 0xFF are 95, together the 189 checked below. The
  // counter is an int because a char couldn't reach the limit 0x100.
  for (int ch = 0x21; ch < 0x100; ++ch)
    if (ch < 0x7F || ch > 0xA0) alphabet += static_cast<char>(ch);
  ASSERT_EQ(alphabet.size(), 189u);
  english.Alphabet = alphabet;
  english.FontSize = 48;
  CharacterMap form(state, english, messages);
  const QRect area = form.screen()->availableGeometry();
  // In Qt, pos() includes the window frame but size() doesn't, so the frame is added to get the
  // outer rectangle.
  const QRect outer(form.pos(), form.size() + FrameSize(&form));
  EXPECT_TRUE(area.contains(outer)) << outer.y() << "+" << outer.height() << " in " << area.height();
}

TEST_F(CharacterMapTest, HugeFontIsCutToTheScreenAndScrolls) {
  english.Alphabet = Letters(59);
  english.FontSize = 300;
  CharacterMap form(state, english, messages);
  const QSize screen = form.screen()->geometry().size();
  EXPECT_TRUE(form.Layout().ScrollBars);
  // The frame is guessed until the window is shown, so only the client size is certain.
  EXPECT_EQ(form.size(), QSize(form.Layout().ClientWidth, form.Layout().ClientHeight));
  EXPECT_LE(form.width(), screen.width() - 2);
  EXPECT_LE(form.height(), screen.height() - 2);
  EXPECT_EQ(form.CharacterGrid->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  // The cells beyond the window scroll into view.
  form.show();
  QTest::keyClick(form.CharacterGrid, Qt::Key_End, Qt::ControlModifier);
  // 59 characters in 7 columns leave only three in the ninth row, so the last column ends in the
  // eighth. Its character has index 7 * 7 + 6 = 55, which is '3', as the digits start at 52.
  EXPECT_EQ(form.CurrentCharacter(), '3');  // the last column's last character
  // Both scroll bars must have left zero, which shows that the grid moved down and right to the
  // chosen cell.
  EXPECT_GT(form.CharacterGrid->verticalScrollBar()->value(), 0);
  EXPECT_GT(form.CharacterGrid->horizontalScrollBar()->value(), 0);
}

// A Unicode language's map: its alphabet, then the block of the character under the cursor.
class UnicodeCharacterMapTest : public CharacterMapTest {
 protected:
  UnicodeCharacterMapTest() {
    english.Charset = kUnicodeCharset;
    english.Alphabet = "a\xE3\x81\x82\xE3\x81\x84";  // a, hiragana a and i
  }
  // The characters of the rows below the alphabet's one row, in order.
  static std::u32string BlockCells(const CharacterMap& form) {
    std::u32string cells;
    for (int r = 1; r < form.CharacterGrid->rowCount(); ++r)
      for (int c = 0; c < form.CharacterGrid->columnCount(); ++c) {
        const QList<uint> text = form.CharacterGrid->item(r, c)->text().toUcs4();
        if (!text.isEmpty()) cells += static_cast<char32_t>(text.front());
      }
    return cells;
  }
  static std::u32string Cells(const UnicodeBlock& block) { return {block.Characters.begin(), block.Characters.end()}; }
};

TEST_F(UnicodeCharacterMapTest, TheBlockOfTheCharacterAtTheCaretFollowsTheAlphabetWithItsCodePoints) {
  CharacterMap form(state, english, messages, U'\u30AB');  // katakana ka, which the alphabet lacks
  EXPECT_EQ(form.Block().Name, "Katakana");
  EXPECT_EQ(form.CharacterGrid->columnCount(), 9);  // the square root of 3 + 96 cells
  EXPECT_EQ(BlockCells(form), Cells(BlockOf(U'\u30AB')));
  // The map opens on the caret's character, which the description names with its block.
  EXPECT_EQ(form.CurrentCharacter(), U'\u30AB');
  EXPECT_EQ(form.AltCodeLabel->text(), QString::fromUtf8("\u30AB / U+30AB / Katakana"));
  EXPECT_EQ(form.CharacterGrid->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

  // Without a character at the caret the map shows the block of its first cell, the alphabet's first character.
  CharacterMap plain(state, english, messages);
  EXPECT_EQ(plain.CurrentCharacter(), U'a');
  EXPECT_EQ(plain.Block().Name, "Basic Latin");
  EXPECT_EQ(plain.AltCodeLabel->text(), "a / U+0061 / Basic Latin");

  // The key line of an Arabic character still reads from left to right.
  CharacterMap arabic(state, english, messages, U'\u0645');
  EXPECT_TRUE(arabic.AltCodeLabel->text().endsWith(QString::fromUtf8("\u0645 / U+0645 / Arabic")));
  EXPECT_FALSE(arabic.AltCodeLabel->text().isRightToLeft());
}

// The block's cells stand apart from the alphabet's, and their text stays readable, in a light theme and in a
// dark one that comes after the cells were made (as a style sheet's does).
TEST_F(UnicodeCharacterMapTest, TheBlocksBackgroundFollowsThePalette) {
  CharacterMap form(state, english, messages, U'\u30AB');
  QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  dark.setColor(QPalette::Text, QColor(0xE8, 0xE8, 0xE8));
  dark.setColor(QPalette::AlternateBase, QColor(0xF0, 0xF0, 0xF0));  // as light as the text
  for (const bool darkened : {false, true}) {
    if (darkened) form.CharacterGrid->setPalette(dark);
    const QColor base = form.CharacterGrid->palette().color(QPalette::Base);
    const QColor text = form.CharacterGrid->palette().color(QPalette::Text);
    const QColor block = form.CharacterGrid->currentItem()->background().color();
    EXPECT_NE(block, base) << darkened;
    EXPECT_GE(ContrastRatio(block, text), 4.5) << darkened;
    EXPECT_EQ(form.CharacterGrid->item(0, 0)->background().style(), Qt::NoBrush);
  }
}

TEST_F(UnicodeCharacterMapTest, TheCursorOnTheAlphabetOrATypedCharacterBringsItsBlock) {
  CharacterMap form(state, english, messages);
  QTest::keyClick(form.CharacterGrid, Qt::Key_Right);  // hiragana a
  EXPECT_EQ(form.Block().Name, "Hiragana");
  EXPECT_EQ(BlockCells(form), Cells(BlockOf(U'\u3042')));
  // Within the block the cursor leaves it as it is.
  QTest::keyClick(form.CharacterGrid, Qt::Key_Down);
  EXPECT_EQ(form.Block().Name, "Hiragana");
  EXPECT_EQ(form.CurrentCharacter(), BlockOf(U'\u3042').Characters[1]);

  // A typed character finds its cell in the alphabet first, else in its block.
  QKeyEvent i(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u3044"));
  QApplication::sendEvent(form.CharacterGrid, &i);
  EXPECT_EQ(form.CharacterGrid->currentRow(), 0);
  EXPECT_EQ(form.CharacterGrid->currentColumn(), 2);
  QKeyEvent zhe(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u0436"));
  QApplication::sendEvent(form.CharacterGrid, &zhe);
  EXPECT_EQ(form.Block().Name, "Cyrillic");
  EXPECT_EQ(form.CurrentCharacter(), U'\u0436');
  EXPECT_GT(form.CharacterGrid->currentRow(), 0);

  WhenModal([](QWidget* dialog) {
    QKeyEvent ha(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("\u306F"));
    QApplication::sendEvent(static_cast<CharacterMap*>(dialog)->CharacterGrid, &ha);
    QTest::keyClick(static_cast<CharacterMap*>(dialog)->CharacterGrid, Qt::Key_Return);
  });
  EXPECT_EQ(RunCharacterMap(state, english, nullptr, &messages, U'\u3042'), U'\u306F');
}

}  // namespace
}  // namespace nalo
