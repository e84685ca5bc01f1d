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
#include "gui/entries/EntryEditor.h"
#include "core/data/Entry.h"
#include "gui/dialogs/UiText.h"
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
  EXPECT_EQ(QApplication::focusWidget(), form->ML1);
  EXPECT_EQ(form->LL1Title->text(), "English");
  EXPECT_EQ(form->LL2Title->text(), "German");
  EXPECT_EQ(form->ML1->toPlainText(), "a\nb");
  EXPECT_EQ(form->ML2Desc->toPlainText(), "note");
  EXPECT_EQ(form->EEntryID->text(), QString::fromStdString(entry.EntryIDText()));

  std::vector<QWidget*> order;
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(order, (std::vector<QWidget*>{form->ML2, form->ML1Desc, form->ML2Desc, form->BtnOK, form->BtnCancel,
                                          form->BtnHelp}));
}

TEST_F(EntryEditorTest, LeavingAnExpressionMemoNormalisesItsLinesAndOffersBraces) {
  auto form = Shown();
  QTest::keyClicks(form->ML1, "  a   b ");
  QTest::keyClick(form->ML1, Qt::Key_Return);
  QTest::keyClicks(form->ML1, "to go");
  messages.Answers = {kResultNo};
  QTest::keyClick(form->ML1, Qt::Key_Tab);
  EXPECT_EQ(form->ML1->toPlainText(), "a b\nto go");
  EXPECT_EQ(messages.Questions, std::vector<QString>{OmitQuestion("to go", "{to} go")});

  // No keeps the line, so the question comes again; Yes takes the braces.
  form->ML1->setFocus();
  messages.Answers = {kResultYes};
  QTest::keyClick(form->ML1, Qt::Key_Tab);
  EXPECT_EQ(messages.Questions.size(), 2u);
  EXPECT_EQ(form->ML1->toPlainText(), "a b\n{to} go");

  // Descriptions are left as typed.
  QTest::keyClicks(form->ML2, " x  y ");
  QTest::keyClick(form->ML2, Qt::Key_Tab);
  QTest::keyClicks(form->ML1Desc, " to  go ");
  QTest::keyClick(form->ML1Desc, Qt::Key_Tab);
  EXPECT_EQ(form->ML2->toPlainText(), "x y");
  EXPECT_EQ(form->ML1Desc->toPlainText(), " to  go ");
  EXPECT_EQ(messages.Questions.size(), 2u);
}

TEST_F(EntryEditorTest, OkStoresCanonicalExpressionsAndCancelChangesNothing) {
  Entry entry = test::MakeEntry(1, {"old"}, {"alt"});
  const Entry before = entry;
  EXPECT_FALSE(Run(entry, [](EntryEditor& form) {
    QTest::keyClicks(form.ML1, "  thou ");
    QTest::keyClick(form.ML1, Qt::Key_Tab);
    form.BtnCancel->click();
  }));
  EXPECT_TRUE(SameStoredEntries(Entries{entry}, Entries{before}));
  EXPECT_FALSE(entry.Modified);

  // OK leaves the memo first; every line counts but a line break at the very end.
  EXPECT_TRUE(Run(entry, [](EntryEditor& form) {
    form.ML1->selectAll();
    QTest::keyClicks(form.ML1, "thou  art");
    QTest::keyClick(form.ML1, Qt::Key_Return);
    QTest::keyClick(form.ML1, Qt::Key_Return);
    QTest::keyClicks(form.ML1, "b");
    QTest::keyClick(form.ML1, Qt::Key_Return);
    form.ML2Desc->setPlainText("one\n\ntwo\n");
    form.BtnOK->click();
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
    form.ML2Desc->setFocus();
    QTest::keyClicks(form.ML2Desc, "note");
    QTest::keyClick(form.ML2Desc, Qt::Key_Return, Qt::ControlModifier);
    confirmNext = form.ConfirmNext;
  }));
  EXPECT_TRUE(confirmNext);
  EXPECT_EQ(entry.Description2, TextList{"note"});
}

TEST_F(EntryEditorTest, CtrlAndShiftTogetherOpenTheCharacterMapOfTheMemosLanguage) {
  auto form = Shown();
  form->ML2Desc->setPlainText("abc");
  QTextCursor cursor = form->ML2Desc->textCursor();
  cursor.setPosition(1);
  cursor.setPosition(2, QTextCursor::KeepAnchor);
  form->ML2Desc->setTextCursor(cursor);

  // Nothing chosen: the selection stays as it was.
  QTest::keyPress(form->ML2Desc, Qt::Key_Shift);
  QTest::keyPress(form->ML2Desc, Qt::Key_Control, Qt::ShiftModifier);
  EXPECT_EQ(mapLanguages, std::vector<const Language*>{&german});
  EXPECT_EQ(form->ML2Desc->textCursor().selectedText(), "b");

  // Holding the keys repeats them; only the first press counts.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier, QString(), true);
  QApplication::sendEvent(form->ML2Desc, &repeat);
  EXPECT_EQ(mapLanguages.size(), 1u);

  mapAnswer = 0xE9;  // é
  QTest::keyPress(form->ML1, Qt::Key_Control);
  QTest::keyPress(form->ML1, Qt::Key_Shift, Qt::ControlModifier);
  QTest::keyPress(form->ML2Desc, Qt::Key_Control);
  QTest::keyPress(form->ML2Desc, Qt::Key_Shift, Qt::ControlModifier);
  EXPECT_EQ(mapLanguages, (std::vector<const Language*>{&german, &english, &german}));
  EXPECT_EQ(form->ML2Desc->toPlainText(), QString::fromUtf8("a\u00E9c"));
  EXPECT_EQ(form->ML1->toPlainText(), QString::fromUtf8("\u00E9"));
}

TEST_F(EntryEditorTest, TheVariantViewListsEachVariantOnceInAlphabetOrder) {
  english.Alphabet = "zyxba";
  auto form = Shown();
  form->ML1->setPlainText("x\nx\n(a|b) [z]");
  QString shown;
  WhenModal([&shown](QWidget* dialog) {
    shown = dialog->findChild<QPlainTextEdit*>("MWords")->toPlainText();
    dialog->findChild<QPushButton*>("BtnClose")->click();
  });
  form->BtnTestL1->click();
  EXPECT_EQ(shown, "x\nb\nb z\na\na z");
}

TEST_F(EntryEditorTest, MemosTakeTheCharactersOfTheirLanguagesCodePage) {
  german.Charset = 161;  // Greek
  auto form = Shown();
  form->ML2->setFocus();
  TypeText(form->ML2, QString::fromUtf8("\u03B1\u00DF"));  // α ß
  EXPECT_EQ(form->ML2->toPlainText(), QString::fromUtf8("\u03B1"));
  EXPECT_EQ(form->ML2->Input().LastRefused, QChar(0x00DF));
  EXPECT_EQ(form->ML2->Lines(), TextList{"\xE1"});
  QApplication::clipboard()->setText(QString::fromUtf8("\u03B2\u00DF"));
  form->ML2->paste();
  EXPECT_EQ(form->ML2->toPlainText(), QString::fromUtf8("\u03B1"));
  TypeText(form->ML1, QString::fromUtf8("\u00DF"));
  EXPECT_EQ(form->ML1->Lines(), TextList{"\xDF"});
}

}  // namespace
}  // namespace nalo
