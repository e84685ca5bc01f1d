// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <cstdlib>
#include <utility>

#include "../core/FakeSpeaker.h"
#include "SelectionFixture.h"
#include "core/ProgramFolder.h"
#include "core/data/Entry.h"
#include "core/matching/ExpressionEditing.h"
#include "core/settings/IniFile.h"
#include "gui/dialogs/UiText.h"
#include "gui/entries/EntryEditor.h"
#include "gui/widgets/ElidedLabel.h"
#include "gui/widgets/LanguageTextFields.h"

namespace nalo {
namespace {

using test::WhenModal;

// Types characters that a keyboard layout may offer but QTest's key tables don't know.
void TypeText(QWidget* widget, const QString& text) {
  // One key press is sent for each QChar, with the text carrying the character and the key code
  // left unknown. A character beyond U+FFFF would arrive as two halves, so the callers keep to
  // characters that fit in one.
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
  }
}

// Opens the editor in two ways. Shown gives a window that isn't modal, with a picker that records
// its calls and answers mapAnswer; Run goes through RunEntryEditor, so the entry is written back
// as in the program, with a picker that answers 0.
class EntryEditorTest : public test::SelectionFixture {
 protected:
  EntryEditorTest() {
    // With "to" as an expression to omit, the line "to go" brings up the question that proposes
    // "{to} go". The equal words make "thou" come out as "you" when the entry is stored.
    english.OmitExpressions = {"to"};
    english.EqualWords = {{"you", {"thou"}}};
  }

  // The editor shown and active, so that focus moves as the user's would.
  std::unique_ptr<EntryEditor> Shown(const Entry& entry = Entry()) {
    // The picker keeps the address of the language it is given, so that a test can compare it with
    // &english or &german. It captures this, so the editor must not outlive the fixture.
    auto form =
        std::make_unique<EntryEditor>(state, messages, [this](const Language& language, char32_t atCaret, QWidget*) {
          mapLanguages.push_back(&language);
          mapCarets.push_back(atCaret);
          return mapAnswer;
        });
    form->ShowEntry(entry);
    form->show();
    form->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the tests
    // that move the focus depend on this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
  }

  // Runs the editor on entry; act plays the user once it is open.
  bool Run(Entry& entry, std::function<void(EntryEditor&)> act) {
    // The action is set up first because RunEntryEditor blocks until the editor closes. For the
    // same reason act has to close the editor itself, with OK, Cancel or a key.
    WhenModal([act = std::move(act)](QWidget* dialog) { act(*static_cast<EntryEditor*>(dialog)); });
    return RunEntryEditor(state, entry, nullptr, messages,
                          [](const Language&, char32_t, QWidget*) -> char32_t { return 0; });
  }

  // Builds the whole text expected of the braces question, so a test can compare it exactly: the
  // opening line, the line as typed, an arrow, the proposal and the closing line, separated by
  // "\r\n".
  QString OmitQuestion(const QString& line, const QString& proposal) const {
    return UiText(state.Interface, TextId::ConfirmBracesFirstLine) + "\r\n" + line + "\r\n-->\r\n" + proposal + "\r\n" +
           UiText(state.Interface, TextId::ConfirmBracesLastLine);
  }

  // One element for each time the map was asked for, in order, so an empty list means that it
  // never was.
  std::vector<const Language*> mapLanguages;
  std::vector<char32_t> mapCarets;  // the character under the caret that each map was opened at
  // 0 means that the user closed the map without choosing. A test sets another value before it
  // plays the keys.
  char32_t mapAnswer = 0;
};

TEST_F(EntryEditorTest, OpensInTheFirstTextEditWithTheLanguagesAndTheIdentifier) {
  Entry entry = test::MakeEntry(0x1234, {"a", "b"}, {"c"});
  entry.SetLines(EntryField::Description2, {"note"});
  auto form = Shown(entry);
  EXPECT_EQ(QApplication::focusWidget(), form->Expressions1Edit);
  EXPECT_EQ(form->Language1NameLabel->text(), "English");
  EXPECT_EQ(form->Language2NameLabel->text(), "German");
  EXPECT_EQ(form->Expressions1Edit->toPlainText(), "a\nb");
  EXPECT_EQ(form->Description2Edit->toPlainText(), "note");
  EXPECT_EQ(form->EntryIdEdit->text(), QString::fromStdString(entry.EntryIDText()));

  // Each Tab goes to whichever widget has the focus by then. The list shows that Tab leaves a text
  // edit instead of typing into it, and that neither the Variants buttons nor the identifier's
  // field is a stop between the first text edit and Help.
  std::vector<QWidget*> order;
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(order, (std::vector<QWidget*>{form->Expressions2Edit, form->Description1Edit, form->Description2Edit,
                                          form->OkButton, form->CancelButton, form->HelpButton}));
}

// The heading of each text edit: the label in the dialog's font, the language's name in the language's font. A name
// that doesn't fit beside the label takes the row below; only one wider than the text edit ends in an ellipsis, with
// the whole name in its tooltip. The dialog keeps its width.
TEST_F(EntryEditorTest, SpeakInAnExpressionsMenuSaysTheLineUnderThePointer) {
  test::FakeSpeaker speaker;
  state.Voices.SetSpeaker(&speaker);
  german.Locale = "de";
  const auto form = Shown(test::MakeEntry(1, {"house"}, {"(das|ein) Haus", "{das} Geb\xE4ude"}));
  LanguageTextEdit* lines = form->Expressions2Edit;
  // The point is taken from the second line's own cursor rectangle, which is in the viewport's
  // coordinates. The caret itself is not moved, so the line spoken must come from the pointer.
  const QPoint second = lines->cursorRect(QTextCursor(lines->document()->findBlockByNumber(1))).center();
  const QStringList items = test::UseContextMenu(lines->viewport(), second, "ISpeak");
  EXPECT_TRUE(items.contains("ISpeak"));
  // The spoken text has lost its braces and is UTF-8: the byte E4 of the entry's code page has
  // become C3 A4.
  EXPECT_EQ(speaker.TakeTexts(), std::vector<std::string>{"das Geb\xC3\xA4ude"});
  // Language 1 has no voice, and descriptions are no expressions: their menus offer nothing to say.
  EXPECT_FALSE(test::UseContextMenu(form->Expressions1Edit->viewport(), {5, 5}).contains("ISpeak"));
  EXPECT_FALSE(test::UseContextMenu(form->Description2Edit->viewport(), {5, 5}).contains("ISpeak"));
  EXPECT_TRUE(speaker.Said.empty());
}

TEST_F(EntryEditorTest, LanguageNamesStayWholeOrEndInAnEllipsisWithinTheirColumn) {
  // The width of an editor with the fixture's own names and fonts is the measure; none of the
  // cases below may change it.
  const int width = Shown()->width();
  // Three layouts are covered: beside the label and whole, below it and whole, below it and cut.
  // "English" passes from the first to the second when its font goes from 10 to 36 points.
  const struct {
    const char* Name;
    int FontSize;
    bool Beside;  // the name stands beside the label
    bool Whole;
  } cases[] = {
      {"English", 10, true, true},
      {"English", 36, false, true},
      {"Portuguese (Brazil)", 12, false, true},
      {"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 10, false,
       false},
      {"Ancient Greek (classical, Attic)", 36, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Name) + " at " + std::to_string(c.FontSize));
    // The name and the font are set before the editor is built, and each case gets a new editor.
    english.Name = c.Name;
    english.FontSize = c.FontSize;
    auto form = Shown();
    const ElidedLabel* name = form->Language1NameLabel;
    const QRect label = form->Language1Label->geometry();
    EXPECT_EQ(form->width(), width);
    EXPECT_EQ(form->Language1Label->font(), form->font());
    EXPECT_EQ(name->font().pointSize(), c.FontSize);
    // text() answers what the label draws, not the full name, so it equals the name only when
    // nothing was cut. The tooltip is the opposite: it is empty for a whole name and holds the
    // full name for a cut one.
    EXPECT_EQ(name->text() == c.Name, c.Whole) << name->text().toStdString();
    EXPECT_EQ(name->toolTip().isEmpty(), c.Whole);
    if (!c.Whole) {
      EXPECT_TRUE(name->text().endsWith(QChar(0x2026)));
      EXPECT_EQ(name->toolTip(), c.Name);
    }
    // What is drawn fits the label, which stays in the column of its text edit, clear of the Variants button.
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->text()), name->contentsRect().width());
    EXPECT_GE(name->x(), form->Expressions1Edit->x());
    EXPECT_LE(name->geometry().right(), form->Expressions1Edit->geometry().right());
    EXPECT_FALSE(name->geometry().intersects(form->Variants1Button->geometry()));
    // Beside the label means that the two centres differ by at most one pixel, which allows for
    // rounding when the heights differ. Otherwise the name has to begin under the label's bottom
    // edge.
    EXPECT_EQ(std::abs(name->geometry().center().y() - label.center().y()) <= 1, c.Beside);
    EXPECT_EQ(name->y() > label.bottom(), !c.Beside);
  }
  // The cases change only english, so the second heading must have stayed whole.
  EXPECT_TRUE(Shown()->Language2NameLabel->toolTip().isEmpty());
}

TEST_F(EntryEditorTest, LeavingAnExpressionTextEditNormalisesItsLinesAndOffersBraces) {
  auto form = Shown();
  QTest::keyClicks(form->Expressions1Edit, "  a   b ");
  QTest::keyClick(form->Expressions1Edit, Qt::Key_Return);
  QTest::keyClicks(form->Expressions1Edit, "to go");
  // The answer is put in place before the Tab, since the question is asked while that key is being
  // handled.
  messages.Answers = {kResultNo};
  QTest::keyClick(form->Expressions1Edit, Qt::Key_Tab);
  EXPECT_EQ(form->Expressions1Edit->toPlainText(), "a b\nto go");
  // Two lines were left, but only "to go" contains an expression to omit, so there is one
  // question. "  a   b " becomes "a b" without asking.
  EXPECT_EQ(messages.Questions, std::vector<QString>{OmitQuestion("to go", "{to} go")});

  // No keeps the line, so the question comes again; Yes takes the braces.
  form->Expressions1Edit->setFocus();
  messages.Answers = {kResultYes};
  QTest::keyClick(form->Expressions1Edit, Qt::Key_Tab);
  EXPECT_EQ(messages.Questions.size(), 2u);
  EXPECT_EQ(form->Expressions1Edit->toPlainText(), "a b\n{to} go");

  // Descriptions are left as typed.
  QTest::keyClicks(form->Expressions2Edit, " x  y ");
  QTest::keyClick(form->Expressions2Edit, Qt::Key_Tab);
  QTest::keyClicks(form->Description1Edit, " to  go ");
  QTest::keyClick(form->Description1Edit, Qt::Key_Tab);
  EXPECT_EQ(form->Expressions2Edit->toPlainText(), "x y");
  EXPECT_EQ(form->Description1Edit->toPlainText(), " to  go ");
  // Still two questions: neither the German expressions nor the description starting with "to" has
  // asked another.
  EXPECT_EQ(messages.Questions.size(), 2u);
}

TEST_F(EntryEditorTest, OkStoresCanonicalExpressionsAndCancelChangesNothing) {
  Entry entry = test::MakeEntry(1, {"old"}, {"alt"});
  const Entry before = entry;
  // The Tab makes the editor normalise the text before Cancel is clicked, so this also checks that
  // such a change stays in the text edit and does not reach the entry.
  EXPECT_FALSE(Run(entry, [](EntryEditor& form) {
    QTest::keyClicks(form.Expressions1Edit, "  thou ");
    QTest::keyClick(form.Expressions1Edit, Qt::Key_Tab);
    form.CancelButton->click();
  }));
  EXPECT_TRUE(SameStoredEntries(Entries{entry}, Entries{before}));
  EXPECT_FALSE(entry.Modified);

  // OK leaves the text edit first; every line counts but a line break at the very end.
  EXPECT_TRUE(Run(entry, [](EntryEditor& form) {
    // Selecting everything first lets the typed text replace "old" instead of being added to it.
    form.Expressions1Edit->selectAll();
    QTest::keyClicks(form.Expressions1Edit, "thou  art");
    QTest::keyClick(form.Expressions1Edit, Qt::Key_Return);
    QTest::keyClick(form.Expressions1Edit, Qt::Key_Return);
    QTest::keyClicks(form.Expressions1Edit, "b");
    QTest::keyClick(form.Expressions1Edit, Qt::Key_Return);
    form.Description2Edit->setPlainText("one\n\ntwo\n");
    form.OkButton->click();
  }));
  // The typed text is "thou  art", an empty line, "b" and a final line break. The double blank
  // shrinks, "thou" becomes "you", the empty line in the middle stays, and the final break adds no
  // line.
  EXPECT_EQ(entry.Expressions1(), (TextList{"you art", "", "b"}));
  EXPECT_EQ(entry.Expressions2(), TextList{"alt"});
  EXPECT_EQ(entry.Description2(), (TextList{"one", "", "two"}));
  EXPECT_TRUE(entry.Modified);
}

// A person's click on a button: the button goes down, and the mouse comes up a moment later. A question asked in
// between is open when it comes up, and that release never reaches the button.
TEST_F(EntryEditorTest, AClickOnOkOrVariantsRunsAfterTheBracesQuestion) {
  // Lets the mouse button come up while the question is open, by calling Release before the
  // scripted answer is given. Release must be set before the first question, as an empty
  // std::function throws when called.
  struct QuestionDuringClick : test::ScriptedMessages {
    std::function<void()> Release;
    int AskUser(const QString& text, MsgKind kind, const std::vector<MsgButton>& buttons, int help) override {
      Release();
      return ScriptedMessages::AskUser(text, kind, buttons, help);
    }
  } questions;
  EntryEditor form(state, questions, [](const Language&, char32_t, QWidget*) -> char32_t { return 0; });
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QString variants;
  // OK has to come last because it closes the form. Each turn puts "to go" back, since the turn
  // before has left "{to} go", about which nothing would be asked.
  for (QPushButton* button : {form.Variants1Button, form.OkButton}) {
    form.Expressions1Edit->setFocus();
    form.Expressions1Edit->setPlainText("to go");
    questions.Answers = {kResultYes};
    bool released = false;
    // The release is sent once, by whichever call comes first: the one in AskUser if the press
    // already brings the question, or else the one after mousePress. std::exchange turns the
    // second call into nothing.
    questions.Release = [&released, button] {
      if (!std::exchange(released, true)) QTest::mouseRelease(button, Qt::LeftButton);
    };
    // Only the Variants button opens another dialog. Its text is kept in variants and checked
    // after the loop, and the dialog is closed so that the click can return.
    if (button == form.Variants1Button)
      WhenModal([&variants](QWidget* dialog) {
        variants = dialog->findChild<QPlainTextEdit*>("MWords")->toPlainText();
        dialog->findChild<QPushButton*>("BtnClose")->click();
      });
    QTest::mousePress(button, Qt::LeftButton);
    questions.Release();
    // The button must not stay pressed, although its release came while the question was being
    // asked.
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(form.Expressions1Edit->toPlainText(), "{to} go");
  }
  // The line in the text edit is "{to} go" by then, but the view lists the variant without its
  // braces.
  EXPECT_EQ(variants, "to go");
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(EntryEditorTest, ATextEditGivesBackTheLinesItWasFilledWithSoOkWithoutChangesKeepsThem) {
  // The pairs to tell apart are {} and {""}, and {"x"} and {"x", ""}, which differ only in an
  // empty last line.
  for (const TextList& lines : std::vector<TextList>{{}, {""}, {"x"}, {"x", ""}, {"", ""}, {"x", "", "y", ""}}) {
    LanguageTextEdit edit;
    edit.SetLines(lines);
    EXPECT_EQ(edit.Lines(), lines) << lines.size();
  }
  Entry entry = test::MakeEntry(1, {"x", ""}, {"y"});
  entry.SetLines(EntryField::Description1, {"desc", ""});
  EXPECT_TRUE(Run(entry, [](EntryEditor& form) { form.OkButton->click(); }));
  // The empty last line survives here because the text was not touched. A line break typed at the
  // end is dropped, as the test of OK and Cancel shows.
  EXPECT_EQ(entry.Expressions1(), (TextList{"x", ""}));
  EXPECT_EQ(entry.Description1(), (TextList{"desc", ""}));
}

TEST_F(EntryEditorTest, CtrlEnterInADescriptionClosesWithOkWithoutALineBreak) {
  Entry entry = test::MakeEntry(1, {"a"});
  bool confirmNext = false;
  EXPECT_TRUE(Run(entry, [&confirmNext](EntryEditor& form) {
    form.Description2Edit->setFocus();
    QTest::keyClicks(form.Description2Edit, "note");
    QTest::keyClick(form.Description2Edit, Qt::Key_Return, Qt::ControlModifier);
    // The flag is copied out while the editor is still open, because the form is not available
    // once Run has returned.
    confirmNext = form.ConfirmNext;
  }));
  EXPECT_TRUE(confirmNext);
  EXPECT_EQ(entry.Description2(), TextList{"note"});
}

// A key of the chord going down or up, with the modifiers held before it, as the window system reports them.
void ChordKey(QWidget* widget, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers held, bool repeat = false) {
  QKeyEvent event(type, key, held, QString(), repeat);
  QApplication::sendEvent(widget, &event);
}

// Ctrl and Shift down and up again, in either order, the first key down going up first or last.
void PlayChord(QWidget* widget, Qt::Key first, Qt::Key second, Qt::Key firstUp) {
  // Gives the modifier that belongs to a key. A press is sent with the modifiers held before it,
  // so the first key goes down with none and the second with the first one's.
  const auto bit = [](Qt::Key key) { return key == Qt::Key_Control ? Qt::ControlModifier : Qt::ShiftModifier; };
  const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
  // For Ctrl then Shift with Ctrl up first, lastUp is Shift: Ctrl is released with both held, then
  // Shift with only Shift held. If Shift goes up first, lastUp is Ctrl.
  const Qt::Key lastUp = firstUp == first ? second : first;
  ChordKey(widget, QEvent::KeyPress, first, {});
  ChordKey(widget, QEvent::KeyPress, second, bit(first));
  ChordKey(widget, QEvent::KeyPress, second, both, true);  // held: the key repeats
  ChordKey(widget, QEvent::KeyRelease, firstUp, both);
  ChordKey(widget, QEvent::KeyRelease, lastUp, bit(lastUp));
}

TEST_F(EntryEditorTest, CtrlAndShiftPressedAndReleasedTogetherOpenTheCharacterMapOfTheTextEditsLanguage) {
  auto form = Shown();
  form->Description2Edit->setPlainText("abc");
  QTextCursor cursor = form->Description2Edit->textCursor();
  // The anchor is at 1 and the caret at 2, so "b" is selected and is also the character before the
  // caret.
  cursor.setPosition(1);
  cursor.setPosition(2, QTextCursor::KeepAnchor);
  form->Description2Edit->setTextCursor(cursor);

  // The map opens when the second key goes up; nothing chosen leaves the selection as it was.
  ChordKey(form->Description2Edit, QEvent::KeyPress, Qt::Key_Shift, {});
  ChordKey(form->Description2Edit, QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier);
  ChordKey(form->Description2Edit, QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(mapLanguages.empty());
  ChordKey(form->Description2Edit, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
  // The second description belongs to the second language, so the map is opened for German.
  EXPECT_EQ(mapLanguages, std::vector<const Language*>{&german});
  EXPECT_EQ(form->Description2Edit->textCursor().selectedText(), "b");

  mapAnswer = U'\u00E9';
  // Together the next two chords cover both orders of release: first Ctrl goes up before Shift,
  // then Shift before Ctrl.
  PlayChord(form->Expressions1Edit, Qt::Key_Control, Qt::Key_Shift, Qt::Key_Control);
  PlayChord(form->Description2Edit, Qt::Key_Control, Qt::Key_Shift, Qt::Key_Shift);
  EXPECT_EQ(mapLanguages, (std::vector<const Language*>{&german, &english, &german}));
  // The map opens at the character before the caret; an empty text edit has none.
  EXPECT_EQ(mapCarets, (std::vector<char32_t>{U'b', 0, U'b'}));
  EXPECT_EQ(form->Description2Edit->toPlainText(), QString::fromUtf8("a\u00E9c"));
  EXPECT_EQ(form->Expressions1Edit->toPlainText(), QString::fromUtf8("\u00E9"));
}

// Ctrl+Shift with another key is a shortcut of the text edit (select by word or line, redo), not the chord.
TEST_F(EntryEditorTest, CtrlShiftWithAnotherKeyEditsAndOpensNoCharacterMap) {
  auto form = Shown();
  LanguageTextEdit* edit = form->Expressions1Edit;
  edit->setPlainText("abc def");
  edit->moveCursor(QTextCursor::End);
  // QTest also sends the presses and releases of Ctrl and Shift around each key. The text edit
  // therefore sees the whole chord, and only the key in between tells it that no map is wanted.
  for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Z})
    QTest::keyClick(edit, key, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(mapLanguages.empty());
  // The loop has left the caret wherever its last keys put it. Back at the end, one step by word
  // to the left selects exactly "def", so the shortcuts still do their work.
  edit->moveCursor(QTextCursor::End);
  QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(edit->textCursor().selectedText(), "def");
}

TEST_F(EntryEditorTest, TheVariantViewListsEachVariantOnceInAlphabetOrder) {
  // In this alphabet z comes first and a last, so a list in ordinary letter order would fail.
  english.Alphabet = "zyxba";
  auto form = Shown();
  form->Expressions1Edit->setPlainText("x\nx\n(a|b) [z]");
  QString shown;
  WhenModal([&shown](QWidget* dialog) {
    shown = dialog->findChild<QPlainTextEdit*>("MWords")->toPlainText();
    dialog->findChild<QPushButton*>("BtnClose")->click();
  });
  form->Variants1Button->click();
  // The repeated "x" is listed once. "(a|b) [z]" gives a, a z, b and b z, and the b variants come
  // first because b stands before a in the alphabet above.
  EXPECT_EQ(shown, "x\nb\nb z\na\na z");
}

TEST_F(EntryEditorTest, TheVariantViewOfMillionsListsTheFirstAndSaysHowManyMore) {
  QString line;
  // Each of the 26 letters is optional, so the line has 2^26 = 67108864 variants, which is far
  // more than the view lists.
  for (char c = 'a'; c <= 'z'; ++c) line += QStringLiteral("[%1] ").arg(QChar(c));
  auto form = Shown();
  form->Expressions1Edit->setPlainText(line);
  QStringList shown;
  WhenModal([&shown](QWidget* dialog) {
    shown = dialog->findChild<QPlainTextEdit*>("MWords")->toPlainText().split('\n');
    dialog->findChild<QPushButton*>("BtnClose")->click();
  });
  form->Variants1Button->click();
  // There is one line for each listed variant and a last one with the number left out, which is
  // 2^26 less kListedVariants.
  ASSERT_EQ(shown.size(), static_cast<qsizetype>(kListedVariants) + 1);
  EXPECT_EQ(shown.back(), UiText(state.Interface, TextId::VariantsNotListedBefore) + " " +
                              QString::number((1 << 26) - kListedVariants) + " " +
                              UiText(state.Interface, TextId::VariantsNotListedAfter));
}

TEST_F(EntryEditorTest, TheTextEditsGrowWithTheEditorAndItsSizeIsKeptInTheSettings) {
  Entry entry;
  QSize grown;
  Run(entry, [&grown](EntryEditor& form) {
    const QSize expressions = form.Expressions1Edit->size();
    const QSize description = form.Description2Edit->size();
    form.resize(form.size() + QSize(60, 40));
    // Makes the layout place the text edits at once, so that their new sizes can be read on the
    // next lines.
    form.layout()->activate();
    EXPECT_GT(form.Expressions1Edit->width(), expressions.width());
    EXPECT_GT(form.Expressions1Edit->height(), expressions.height());
    EXPECT_GT(form.Description2Edit->width(), description.width());
    EXPECT_GT(form.Description2Edit->height(), description.height());
    grown = form.size();
    // Closing with Cancel is deliberate: the size is kept even though the entry is not.
    form.CancelButton->click();
  });
  IniFile ini;
  ASSERT_TRUE(ini.Load(SettingsFile(state.ProgramFolder)));
  // The width is stored under H and the height under V. The default of 0 makes a missing key fail
  // the comparison.
  EXPECT_EQ(ini.ReadInteger("E", "H", 0), grown.width());
  EXPECT_EQ(ini.ReadInteger("E", "V", 0), grown.height());

  QSize reopened;
  // A second editor, built anew, has to open at the stored size.
  Run(entry, [&reopened](EntryEditor& form) {
    reopened = form.size();
    form.CancelButton->click();
  });
  EXPECT_EQ(reopened, grown);
}

TEST_F(EntryEditorTest, TextEditsTakeTheCharactersOfTheirLanguagesCodePage) {
  // The charset is set before the editor is built, so the German text edits start with the Greek
  // code page.
  german.Charset = 161;  // Greek
  auto form = Shown();
  form->Expressions2Edit->setFocus();
  TypeText(form->Expressions2Edit, QString::fromUtf8("\u03B1\u00DF"));  // α ß
  EXPECT_EQ(form->Expressions2Edit->toPlainText(), QString::fromUtf8("\u03B1"));
  EXPECT_EQ(form->Expressions2Edit->Input().LastRefused, U'\u00DF');
  // Lines() answers bytes in the language's code page, where alpha is E1, and not UTF-8.
  EXPECT_EQ(form->Expressions2Edit->Lines(), TextList{"\xE1"});
  QApplication::clipboard()->setText(QString::fromUtf8("\u03B2\u00DF"));
  form->Expressions2Edit->paste();
  // The beta alone would fit, but a paste that contains one refused character is refused whole, so
  // the text is still just the alpha.
  EXPECT_EQ(form->Expressions2Edit->toPlainText(), QString::fromUtf8("\u03B1"));
  TypeText(form->Expressions1Edit, QString::fromUtf8("\u00DF"));
  EXPECT_EQ(form->Expressions1Edit->Lines(), TextList{"\xDF"});
}

}  // namespace
}  // namespace nalo
