// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "SelectionFixture.h"
#include "gui/dialogs/TextConversion.h"
#include "gui/dialogs/UiText.h"
#include "gui/languages/LanguagePairDialog.h"
#include "gui/widgets/IconListWidget.h"

namespace nalo {
namespace {

using test::WhenModal;

// Drives the language pair dialog in two ways: as a form built directly on the fixture's state,
// and through SelectLanguagePair, which runs it modally. Tests on a form set rows and read the
// button, colours and selection straight afterwards. Tests through SelectLanguagePair hand their
// steps to WhenModal first, because the call does not return until the dialog has closed. The row
// constants fit only the fixture's own three languages: once "albanian" is added, English moves
// from row 0 to row 1.
class LanguagePairDialogTest : public test::SelectionFixture {
 protected:
  // Rows are sorted by name: English 0, French 1, German 2.
  static constexpr int kEnglish = 0;
  static constexpr int kFrench = 1;
  static constexpr int kGerman = 2;

  // Compares a row's colour with the form's own palette, not a fixed colour. False only means that
  // the row differs from normal text; it does not pin down a shade.
  bool IsNormal(const IconListWidget* list, int row, const LanguagePairDialog& form) {
    return list->TextColors().At(row) == form.palette().color(QPalette::WindowText);
  }
};

TEST_F(LanguagePairDialogTest, ListsAreSortedWithTheGivenPairSelected) {
  // The lower-case name shows that sorting ignores case: by byte value 'a' (97) comes after 'G'
  // (71), which would put it last instead of first.
  Add("albanian");
  LanguagePairDialog form(state, messages);
  EXPECT_EQ(Texts(form.Language1List), (QStringList{"albanian", "English", "French", "German"}));
  EXPECT_EQ(Texts(form.Language2List), Texts(form.Language1List));
  EXPECT_EQ(form.windowTitle(), UiText(state.Interface, TextId::LanguagePairTitle));

  // The pair goes against the sort order, so swapped sides would show. Comparing addresses also
  // requires the dialog to return the registered languages themselves, not copies.
  form.SelectLanguages(&german, &english);
  EXPECT_EQ(form.SelectedLanguage1(), &german);
  EXPECT_EQ(form.SelectedLanguage2(), &english);
  EXPECT_TRUE(form.OkButton->isEnabled());
}

// The list that has the focus looks different from the one that hasn't, from the moment the dialog opens.
TEST_F(LanguagePairDialogTest, TheFocusedListShowsItAndTheFirstDownSelects) {
  LanguagePairDialog form(state, messages);
  form.show();
  form.activateWindow();
  // A widget gets the keyboard focus only in an active window, so without this wait both pictures
  // could be taken unfocused.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  const auto look = [](IconListWidget* list) { return list->viewport()->grab().toImage(); };
  form.Language1List->setFocus(Qt::OtherFocusReason);
  const QImage focused1 = look(form.Language1List);
  const QImage unfocused2 = look(form.Language2List);
  // One move of the focus has to change both pictures, as the first list loses it and the second
  // gains it.
  form.Language2List->setFocus(Qt::OtherFocusReason);
  EXPECT_NE(look(form.Language1List), focused1);
  EXPECT_NE(look(form.Language2List), unfocused2);

  // The first Down has to land on row 0, not step past it to French.
  QTest::keyClick(form.Language2List, Qt::Key_Down);
  EXPECT_EQ(form.SelectedLanguage2(), &english);
}

// The pair dialog and the language editor list languages in the one order of the engine, accents included.
TEST_F(LanguagePairDialogTest, ListsFollowTheEngineOrderOfLanguageNames) {
  Add("\x8Awedish");  // Š
  Add("\xC0rabic");   // À
  LanguagePairDialog form(state, messages);
  QStringList expected;
  for (const Language* lang : state.Languages.LanguagesByName()) expected << FromAnsi(lang->Name);
  EXPECT_EQ(Texts(form.Language1List), expected);
  // Spelling the order out keeps the test from merely comparing the engine with itself. The
  // accented names follow German by their byte values, 0x8A before 0xC0, and not beside S and A.
  EXPECT_EQ(expected, (QStringList{"English", "French", "German", QString::fromUtf8("\u0160wedish"),
                                   QString::fromUtf8("\u00C0rabic")}));
}

TEST_F(LanguagePairDialogTest, OkNeedsTwoDifferentLanguages) {
  LanguagePairDialog form(state, messages);
  // Clears both sides explicitly, so the steps below start from no selection whatever the form
  // opens with.
  form.SelectLanguages(nullptr, nullptr);
  EXPECT_TRUE(form.Language1List->selectedItems().isEmpty());
  EXPECT_TRUE(form.Language2List->selectedItems().isEmpty());
  EXPECT_FALSE(form.OkButton->isEnabled());

  form.Language1List->setCurrentRow(kEnglish);
  EXPECT_FALSE(form.OkButton->isEnabled());
  // From here the pairs run English/English off, English/French on, French/French off,
  // German/French on. The last two changes are made in the left list, so either list has to update
  // the button.
  form.Language2List->setCurrentRow(kEnglish);
  EXPECT_FALSE(form.OkButton->isEnabled());
  form.Language2List->setCurrentRow(kFrench);
  EXPECT_TRUE(form.OkButton->isEnabled());
  form.Language1List->setCurrentRow(kFrench);
  EXPECT_FALSE(form.OkButton->isEnabled());
  form.Language1List->setCurrentRow(kGerman);
  EXPECT_TRUE(form.OkButton->isEnabled());
}

TEST_F(LanguagePairDialogTest, LanguagesWithoutTablesWithTheOtherSideAreGrey) {
  // A table of (German, French) lies in one of the two folders; either order counts.
  for (const bool forward : {true, false}) {
    // Removes the table of the previous pass; otherwise the second order would pass on the file
    // left by the first.
    std::filesystem::remove_all(state.Languages.DataFolder());
    if (forward)
      Table(german, french, "verbs.dat");
    else
      Table(french, german, "verbs.dat");
    LanguagePairDialog form(state, messages);

    // Nothing chosen on the other side: coloured by tables with any language.
    form.SelectLanguages(nullptr, nullptr);
    EXPECT_FALSE(IsNormal(form.Language1List, kEnglish, form));
    EXPECT_TRUE(IsNormal(form.Language1List, kFrench, form));
    EXPECT_TRUE(IsNormal(form.Language2List, kGerman, form));

    // French on the right: German is normal on the left, French itself and English grey.
    form.Language2List->setCurrentRow(kFrench);
    EXPECT_TRUE(IsNormal(form.Language1List, kGerman, form)) << forward;
    EXPECT_FALSE(IsNormal(form.Language1List, kFrench, form));
    EXPECT_FALSE(IsNormal(form.Language1List, kEnglish, form));
    EXPECT_NE(form.Language1List->TextColors().At(kEnglish), form.Language1List->TextColors().At(kGerman));

    // English on the left: nothing shares tables with it.
    form.Language1List->setCurrentRow(kEnglish);
    // French is still selected in this list and turns grey too: the colours follow the choice on
    // the other side, not the list's own selection.
    for (int row : {kEnglish, kFrench, kGerman}) EXPECT_FALSE(IsNormal(form.Language2List, row, form)) << row;
  }
}

TEST_F(LanguagePairDialogTest, OkSetsTheChosenPairEvenWithoutTables) {
  // Both variables start on languages other than the ones picked below, so each has to be written
  // for the test to pass.
  Language* language1 = &english;
  Language* language2 = &german;
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<LanguagePairDialog*>(dialog);
    // ASSERT_NE leaves only the lambda, not the test, and compiles only because the lambda returns
    // void.
    ASSERT_NE(form, nullptr);
    form->Language1List->setCurrentRow(kFrench);
    form->Language2List->setCurrentRow(kEnglish);
    QTest::keyClick(form->Language2List, Qt::Key_Return);  // Enter presses the default button
  });
  EXPECT_TRUE(SelectLanguagePair(state, language1, language2, nullptr, &messages));
  EXPECT_EQ(language1, &french);
  EXPECT_EQ(language2, &english);
}

TEST_F(LanguagePairDialogTest, CancelEscapeAndTheCloseBoxChangeNothing) {
  const std::function<void(LanguagePairDialog*)> ways[] = {
      [](LanguagePairDialog* form) { form->CancelButton->click(); },
      [](LanguagePairDialog* form) { QTest::keyClick(form->Language1List, Qt::Key_Escape); },
      [](LanguagePairDialog* form) { form->close(); },
  };
  // The pair is reset for each way of closing, with a null second language to show that null is
  // kept as well.
  for (const auto& way : ways) {
    Language* language1 = &english;
    Language* language2 = nullptr;
    // Capturing by reference is enough, since SelectLanguagePair returns within the same pass of
    // the loop.
    WhenModal([&way](QWidget* dialog) {
      auto* form = qobject_cast<LanguagePairDialog*>(dialog);
      ASSERT_NE(form, nullptr);
      // Makes a change first, so that there is something for the dialog to discard.
      form->Language2List->setCurrentRow(kFrench);
      way(form);
    });
    EXPECT_FALSE(SelectLanguagePair(state, language1, language2, nullptr, &messages));
    EXPECT_EQ(language1, &english);
    EXPECT_EQ(language2, nullptr);
  }
}

TEST_F(LanguagePairDialogTest, WithoutLanguagesItSaysWhereTheyAreMadeAndOffersToGoThere) {
  {
    LanguagePairDialog form(state, messages);
    // This form is never shown, so isVisible() would be false for every child. isHidden() tells
    // whether the widget itself is hidden.
    EXPECT_TRUE(form.NoLanguageLabel->isHidden());
    EXPECT_TRUE(form.EditLanguagesButton->isHidden());
  }
  while (state.Languages.Count() > 0) state.Languages.RemoveLanguage(0);
  Language* language1 = nullptr;
  Language* language2 = nullptr;
  bool editLanguages = false;
  WhenModal([this](QWidget* dialog) {
    auto* form = qobject_cast<LanguagePairDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->NoLanguageLabel->isVisible());
    EXPECT_EQ(form->NoLanguageLabel->text(), UiText(state.Interface, TextId::LanguagePairNoLanguage));
    EXPECT_TRUE(form->EditLanguagesButton->isVisible());
    // The button's text carries an '&' that marks its shortcut key, which has to go before the
    // comparison.
    EXPECT_EQ(form->EditLanguagesButton->text().remove('&'), UiText(state.Interface, TextId::MenuEditLanguages));
    form->EditLanguagesButton->click();
  });
  // Going to the editor still counts as no pair chosen, so the result is false and the wish comes
  // back only through the last argument.
  EXPECT_FALSE(SelectLanguagePair(state, language1, language2, nullptr, &messages, &editLanguages));
  EXPECT_TRUE(editLanguages);
}

TEST_F(LanguagePairDialogTest, EmptyRegistryAndHelp) {
  while (state.Languages.Count() > 0) state.Languages.RemoveLanguage(0);
  Language* language1 = nullptr;
  Language* language2 = nullptr;
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<LanguagePairDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Language1List->count(), 0);
    EXPECT_FALSE(form->OkButton->isEnabled());
    QTest::keyClick(form->Language1List, Qt::Key_F1);  // no documentation language: interface text 229
    form->CancelButton->click();
  });
  EXPECT_FALSE(SelectLanguagePair(state, language1, language2, nullptr, &messages));
  // Comparing the whole vector requires exactly one message, so F1 must report the error once and
  // Cancel must add none.
  EXPECT_EQ(messages.Errors, std::vector<QString>{UiText(state.Interface, TextId::ErrorNoDocumentationLanguage)});
}

}  // namespace
}  // namespace nalo
