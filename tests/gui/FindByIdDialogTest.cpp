// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "SelectionFixture.h"
#include "gui/dialogs/UiText.h"
#include "gui/entries/FindByIdDialog.h"
#include "gui/main/MainDialogs.h"

namespace nalo {
namespace {

using test::WhenModal;

// Keys go where the focus is, as a person's typing would.
void Type(QWidget* form, const QString& text) {
  for (const QChar ch : text) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != form) focus = form->focusWidget();
    QTest::keyClick(focus, ch.toLatin1());
  }
}

QStringList Fields(const FindByIdDialog& form) {
  return {form.IdPart1Edit->text(), form.IdPart2Edit->text(), form.IdPart3Edit->text()};
}

class FindByIdDialogTest : public test::SelectionFixture {};

TEST_F(FindByIdDialogTest, TypingAWholeIdentifierFillsTheThreeFields) {
  ProgramDialogs dialogs(state, messages);
  std::int32_t id1 = 0, id2 = 0, id3 = 0;
  WhenModal([this](QWidget* dialog) {
    auto* form = qobject_cast<FindByIdDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), UiText(state.Interface, TextId::FindByIdTitle));
    EXPECT_EQ(Fields(*form), (QStringList{"00000000", "00000000", "00000000"}));
    Type(form, "1234abcd-89abcdef-00000001");
    EXPECT_EQ(Fields(*form), (QStringList{"1234abcd", "89abcdef", "00000001"}));
    QTest::keyClick(form->IdPart3Edit, Qt::Key_Return);  // Enter presses OK
  });
  ASSERT_TRUE(dialogs.FindIDDialog(id1, id2, id3));
  EXPECT_EQ(id1, 0x1234ABCD);
  EXPECT_EQ(id2, static_cast<std::int32_t>(0x89ABCDEFu));
  EXPECT_EQ(id3, 1);
}

TEST_F(FindByIdDialogTest, FieldsTakeOnlyEightHexDigits) {
  FindByIdDialog form(state, messages);
  form.SetID(0, 0x1F, 0);

  // A ninth digit is ignored unless it types over selected text.
  form.IdPart2Edit->end(false);
  QTest::keyClicks(form.IdPart2Edit, "5");
  EXPECT_EQ(form.IdPart2Edit->text(), "0000001F");
  form.IdPart2Edit->setSelection(7, 1);
  QTest::keyClicks(form.IdPart2Edit, "5");
  EXPECT_EQ(form.IdPart2Edit->text(), "00000015");
  form.IdPart2Edit->selectAll();
  QTest::keyClicks(form.IdPart2Edit, "ab9");
  EXPECT_EQ(form.IdPart2Edit->text(), "ab9");

  // Other characters, shortcuts included, are swallowed; Backspace and Delete edit; a blank or dash in the
  // last field goes nowhere.
  QApplication::clipboard()->setText("77");
  QTest::keyClicks(form.IdPart2Edit, "xG+");
  QTest::keyClick(form.IdPart2Edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form.IdPart2Edit->text(), "ab9");
  QTest::keyClick(form.IdPart2Edit, Qt::Key_Backspace);
  QTest::keyClick(form.IdPart2Edit, Qt::Key_Home);
  QTest::keyClick(form.IdPart2Edit, Qt::Key_Delete);
  EXPECT_EQ(form.IdPart2Edit->text(), "b");
  form.IdPart3Edit->setFocus();
  QTest::keyClicks(form.IdPart3Edit, " -");
  EXPECT_EQ(form.IdPart3Edit->text(), "00000000");

  // A paste through the context menu can overfill a field; only the first one is cut.
  for (QLineEdit* field : {form.IdPart1Edit, form.IdPart2Edit}) {
    field->selectAll();
    QApplication::clipboard()->setText("123456789ABC");
    field->paste();
  }
  EXPECT_EQ(form.IdPart1Edit->text(), "12345678");
  EXPECT_EQ(form.IdPart2Edit->text(), "123456789ABC");
}

TEST_F(FindByIdDialogTest, PastingAWholeIdentifierIntoTheFirstFieldFillsTheThreeFields) {
  FindByIdDialog form(state, messages);
  form.SetID(0, 0, 0);
  // Through the context menu or the mouse, with blanks around it as copied text often has.
  QApplication::clipboard()->setText(" 1234abcd-89ABCDEF-1 ");
  form.IdPart1Edit->selectAll();
  form.IdPart1Edit->paste();
  EXPECT_EQ(Fields(form), (QStringList{"1234abcd", "89ABCDEF", "1"}));
  // With the keyboard.
  form.SetID(0, 0, 0);
  QApplication::clipboard()->setText("a-b-c");
  QTest::keyClick(form.IdPart1Edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Fields(form), (QStringList{"a", "b", "c"}));
  // Anything else pasted with the keyboard is still refused.
  form.SetID(0, 0, 0);
  QApplication::clipboard()->setText("77");
  QTest::keyClick(form.IdPart1Edit, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Fields(form), (QStringList{"00000000", "00000000", "00000000"}));
}

TEST_F(FindByIdDialogTest, UnreadableFieldsKeepTheValueShownAtOpening) {
  const struct {
    QString Text;
    std::int32_t Read;
  } cases[] = {
      {"", 0x5A},          {"12345678", 0x12345678}, {"ffffffff", -1}, {"123456789", 0x5A},  // more than 32 bits
      {"0000000ff", 0xFF},                                                                   // as many bits as FF
      {"x1", 0x5A},
  };
  for (const auto& c : cases) {
    FindByIdDialog form(state, messages);
    form.SetID(0x5A, 0x5A, 0x5A);
    form.IdPart2Edit->setText(c.Text);
    std::int32_t id1 = 0, id2 = 0, id3 = 0;
    form.ReadID(id1, id2, id3);
    EXPECT_EQ(id1, 0x5A);
    EXPECT_EQ(id2, c.Read) << c.Text.toStdString();
    EXPECT_EQ(id3, 0x5A);
  }

  // Find by ID opens with zeros: clearing a field reads as 0.
  ProgramDialogs dialogs(state, messages);
  std::int32_t id1 = 0, id2 = 0, id3 = 0;
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<FindByIdDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    form->IdPart1Edit->clear();
    form->IdPart3Edit->setText("7");
    form->OkButton->click();
  });
  ASSERT_TRUE(dialogs.FindIDDialog(id1, id2, id3));
  EXPECT_EQ(id1, 0);
  EXPECT_EQ(id2, 0);
  EXPECT_EQ(id3, 7);
}

TEST_F(FindByIdDialogTest, CancelKeepsTheIdentifierAndF1OpensItsPage) {
  state.Interface.DocFolder = "doc_en";
  const std::function<void(FindByIdDialog*)> ways[] = {
      [](FindByIdDialog* form) { form->CancelButton->click(); },
      [](FindByIdDialog* form) { QTest::keyClick(form->IdPart2Edit, Qt::Key_Escape); },
  };
  for (const auto& way : ways) {
    std::int32_t id1 = 1, id2 = 2, id3 = 3;
    WhenModal([&way](QWidget* dialog) {
      auto* form = qobject_cast<FindByIdDialog*>(dialog);
      ASSERT_NE(form, nullptr);
      QTest::keyClick(form->IdPart1Edit, Qt::Key_F1);
      form->IdPart1Edit->setText("ABC");
      way(form);
    });
    EXPECT_FALSE(FindIDDialog(state, id1, id2, id3, nullptr, &messages));
    EXPECT_EQ(id1, 1);
    EXPECT_EQ(id2, 2);
    EXPECT_EQ(id3, 3);
  }
  // The help page isn't installed in the test folder, so its path is reported.
  ASSERT_EQ(messages.Errors.size(), 2u);
  EXPECT_TRUE(messages.Errors[0].contains("drecid")) << messages.Errors[0].toStdString();
}

}  // namespace
}  // namespace nalo
