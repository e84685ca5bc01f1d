#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "SelectionFixture.h"
#include "core/data/Entry.h"
#include "core/matching/ExpressionEditing.h"
#include "gui/dialogs/UiText.h"
#include "gui/entries/EntryEditor.h"
#include "gui/widgets/LanguageTextFields.h"

namespace nalo {
namespace {

using test::WhenModal;

// Types characters that a keyboard layout may offer but QTest's key tables don't know.
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
  }
}

class EntryEditorTest : public test::SelectionFixture {
 protected:
  EntryEditorTest() {
    english.OmitExpressions = {"to"};
    english.EqualWords = {{"you", {"thou"}}};
  }

  // The editor shown and active, so that focus moves as the user's would.
  std::unique_ptr<EntryEditor> Shown(const Entry& entry = Entry()) {
    auto form = std::make_unique<EntryEditor>(state, messages, [this](const Language& language, QWidget*) {
      mapLanguages.push_back(&language);
      return mapAnswer;
    });
    form->ShowEntry(entry);
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
  }

  // Runs the editor on entry; act plays the user once it is open.
  bool Run(Entry& entry, std::function<void(EntryEditor&)> act) {
    WhenModal([act = std::move(act)](QWidget* dialog) { act(*static_cast<EntryEditor*>(dialog)); });
    return RunEntryEditor(state, entry, nullptr, messages,
                          [](const Language&, QWidget*) -> unsigned char { return 0; });
  }

  QString OmitQuestion(const QString& line, const QString& proposal) const {
    return UiText(state.Interface, 56) + "\r\n" + line + "\r\n-->\r\n" + proposal + "\r\n" +
           UiText(state.Interface, 57);
  }

  std::vector<const Language*> mapLanguages;
  unsigned char mapAnswer = 0;
};

TEST_F(EntryEditorTest, OpensInTheFirstMemoWithTheLanguagesAndTheIdentifier) {
  Entry entry = test::MakeEntry(0x1234, {"a", "b"}, {"c"});
  entry.Description2 = {"note"};
  auto form = Shown(entry);
  EXPECT_EQ(QApplication::focusWidget(), form->Expressions1Memo);
  EXPECT_EQ(form->Language1NameLabel->text(), "English");
  EXPECT_EQ(form->Language2NameLabel->text(), "German");
  EXPECT_EQ(form->Expressions1Memo->toPlainText(), "a\nb");
  EXPECT_EQ(form->Description2Memo->toPlainText(), "note");
  EXPECT_EQ(form->EntryIdEdit->text(), QString::fromStdString(entry.EntryIDText()));

  std::vector<QWidget*> order;
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(order, (std::vector<QWidget*>{form->Expressions2Memo, form->Description1Memo, form->Description2Memo,
                                          form->OkButton, form->CancelButton, form->HelpButton}));
}

TEST_F(EntryEditorTest, LeavingAnExpressionMemoNormalisesItsLinesAndOffersBraces) {
  auto form = Shown();
  QTest::keyClicks(form->Expressions1Memo, "  a   b ");
  QTest::keyClick(form->Expressions1Memo, Qt::Key_Return);
  QTest::keyClicks(form->Expressions1Memo, "to go");
  messages.Answers = {kResultNo};
  QTest::keyClick(form->Expressions1Memo, Qt::Key_Tab);
  EXPECT_EQ(form->Expressions1Memo->toPlainText(), "a b\nto go");
  EXPECT_EQ(messages.Questions, std::vector<QString>{OmitQuestion("to go", "{to} go")});

  // No keeps the line, so the question comes again; Yes takes the braces.
  form->Expressions1Memo->setFocus();
  messages.Answers = {kResultYes};
  QTest::keyClick(form->Expressions1Memo, Qt::Key_Tab);
  EXPECT_EQ(messages.Questions.size(), 2u);
  EXPECT_EQ(form->Expressions1Memo->toPlainText(), "a b\n{to} go");

  // Descriptions are left as typed.
  QTest::keyClicks(form->Expressions2Memo, " x  y ");
  QTest::keyClick(form->Expressions2Memo, Qt::Key_Tab);
  QTest::keyClicks(form->Description1Memo, " to  go ");
  QTest::keyClick(form->Description1Memo, Qt::Key_Tab);
  EXPECT_EQ(form->Expressions2Memo->toPlainText(), "x y");
  EXPECT_EQ(form->Description1Memo->toPlainText(), " to  go ");
  EXPECT_EQ(messages.Questions.size(), 2u);
}

TEST_F(EntryEditorTest, OkStoresCanonicalExpressionsAndCancelChangesNothing) {
  Entry entry = test::MakeEntry(1, {"old"}, {"alt"});
  const Entry before = entry;
  EXPECT_FALSE(Run(entry, [](EntryEditor& form) {
    QTest::keyClicks(form.Expressions1Memo, "  thou ");
    QTest::keyClick(form.Expressions1Memo, Qt::Key_Tab);
    form.CancelButton->click();
  }));
  EXPECT_TRUE(SameStoredEntries(Entries{entry}, Entries{before}));
  EXPECT_FALSE(entry.Modified);

  // OK leaves the memo first; every line counts but a line break at the very end.
  EXPECT_TRUE(Run(entry, [](EntryEditor& form) {
    form.Expressions1Memo->selectAll();
    QTest::keyClicks(form.Expressions1Memo, "thou  art");
    QTest::keyClick(form.Expressions1Memo, Qt::Key_Return);
    QTest::keyClick(form.Expressions1Memo, Qt::Key_Return);
    QTest::keyClicks(form.Expressions1Memo, "b");
    QTest::keyClick(form.Expressions1Memo, Qt::Key_Return);
    form.Description2Memo->setPlainText("one\n\ntwo\n");
    form.OkButton->click();
  }));
  EXPECT_EQ(entry.Expressions1, (TextList{"you art", "", "b"}));
  EXPECT_EQ(entry.Expressions2, TextList{"alt"});
  EXPECT_EQ(entry.Description2, (TextList{"one", "", "two"}));
  EXPECT_TRUE(entry.Modified);
}

TEST_F(EntryEditorTest, CtrlEnterInADescriptionClosesWithOkWithoutALineBreak) {
  Entry entry = test::MakeEntry(1, {"a"});
  bool confirmNext = false;
  EXPECT_TRUE(Run(entry, [&confirmNext](EntryEditor& form) {
    form.Description2Memo->setFocus();
    QTest::keyClicks(form.Description2Memo, "note");
    QTest::keyClick(form.Description2Memo, Qt::Key_Return, Qt::ControlModifier);
    confirmNext = form.ConfirmNext;
  }));
  EXPECT_TRUE(confirmNext);
  EXPECT_EQ(entry.Description2, TextList{"note"});
}

TEST_F(EntryEditorTest, CtrlAndShiftTogetherOpenTheCharacterMapOfTheMemosLanguage) {
  auto form = Shown();
  form->Description2Memo->setPlainText("abc");
  QTextCursor cursor = form->Description2Memo->textCursor();
  cursor.setPosition(1);
  cursor.setPosition(2, QTextCursor::KeepAnchor);
  form->Description2Memo->setTextCursor(cursor);

  // Nothing chosen: the selection stays as it was.
  QTest::keyPress(form->Description2Memo, Qt::Key_Shift);
  QTest::keyPress(form->Description2Memo, Qt::Key_Control, Qt::ShiftModifier);
  EXPECT_EQ(mapLanguages, std::vector<const Language*>{&german});
  EXPECT_EQ(form->Description2Memo->textCursor().selectedText(), "b");

  // Holding the keys repeats them; only the first press counts.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier, QString(), true);
  QApplication::sendEvent(form->Description2Memo, &repeat);
  EXPECT_EQ(mapLanguages.size(), 1u);

  mapAnswer = 0xE9;  // é
  QTest::keyPress(form->Expressions1Memo, Qt::Key_Control);
  QTest::keyPress(form->Expressions1Memo, Qt::Key_Shift, Qt::ControlModifier);
  QTest::keyPress(form->Description2Memo, Qt::Key_Control);
  QTest::keyPress(form->Description2Memo, Qt::Key_Shift, Qt::ControlModifier);
  EXPECT_EQ(mapLanguages, (std::vector<const Language*>{&german, &english, &german}));
  EXPECT_EQ(form->Description2Memo->toPlainText(), QString::fromUtf8("a\u00E9c"));
  EXPECT_EQ(form->Expressions1Memo->toPlainText(), QString::fromUtf8("\u00E9"));
}

TEST_F(EntryEditorTest, TheVariantViewListsEachVariantOnceInAlphabetOrder) {
  english.Alphabet = "zyxba";
  auto form = Shown();
  form->Expressions1Memo->setPlainText("x\nx\n(a|b) [z]");
  QString shown;
  WhenModal([&shown](QWidget* dialog) {
    shown = dialog->findChild<QPlainTextEdit*>("MWords")->toPlainText();
    dialog->findChild<QPushButton*>("BtnClose")->click();
  });
  form->Variants1Button->click();
  EXPECT_EQ(shown, "x\nb\nb z\na\na z");
}

TEST_F(EntryEditorTest, TheVariantViewOfMillionsListsTheFirstAndSaysHowManyMore) {
  QString line;
  for (char c = 'a'; c <= 'z'; ++c) line += QStringLiteral("[%1] ").arg(QChar(c));
  auto form = Shown();
  form->Expressions1Memo->setPlainText(line);
  QStringList shown;
  WhenModal([&shown](QWidget* dialog) {
    shown = dialog->findChild<QPlainTextEdit*>("MWords")->toPlainText().split('\n');
    dialog->findChild<QPushButton*>("BtnClose")->click();
  });
  form->Variants1Button->click();
  ASSERT_EQ(shown.size(), static_cast<qsizetype>(kListedVariants) + 1);
  EXPECT_EQ(shown.back(), UiText(state.Interface, 268) + " " + QString::number((1 << 26) - kListedVariants) + " " +
                              UiText(state.Interface, 269));
}

TEST_F(EntryEditorTest, MemosTakeTheCharactersOfTheirLanguagesCodePage) {
  german.Charset = 161;  // Greek
  auto form = Shown();
  form->Expressions2Memo->setFocus();
  TypeText(form->Expressions2Memo, QString::fromUtf8("\u03B1\u00DF"));  // α ß
  EXPECT_EQ(form->Expressions2Memo->toPlainText(), QString::fromUtf8("\u03B1"));
  EXPECT_EQ(form->Expressions2Memo->Input().LastRefused, QChar(0x00DF));
  EXPECT_EQ(form->Expressions2Memo->Lines(), TextList{"\xE1"});
  QApplication::clipboard()->setText(QString::fromUtf8("\u03B2\u00DF"));
  form->Expressions2Memo->paste();
  EXPECT_EQ(form->Expressions2Memo->toPlainText(), QString::fromUtf8("\u03B1"));
  TypeText(form->Expressions1Memo, QString::fromUtf8("\u00DF"));
  EXPECT_EQ(form->Expressions1Memo->Lines(), TextList{"\xDF"});
}

}  // namespace
}  // namespace nalo
