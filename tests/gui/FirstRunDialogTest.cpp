// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "../core/TestUtil.h"
#include "GuiTestUtil.h"
#include "core/ProgramState.h"
#include "gui/main/FirstRunDialog.h"

namespace nalo {
namespace {

using test::WhenModal;

// Runs the first-run language dialog over a temporary home folder whose lang subfolder the tests
// fill with small title files. One test builds the dialog directly and reads its widgets; the
// others call SelectFirstUILang, which returns a file name once the dialog has closed, so the
// action that operates the dialog is queued with WhenModal beforehand. The order of the members
// matters: state is built from the path of home and from random, which therefore have to come
// first.
class FirstRunDialogTest : public testing::Test {
 protected:
  void Lang(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(home / "lang");
    test::WriteBytes(home / "lang" / name, bytes);
  }
  static int Row(const QListWidget* list, const QString& text) {
    for (int i = 0; i < list->count(); ++i)
      if (list->item(i)->text() == text) return i;
    return -1;
  }

  test::TempFolder home;
  ClockSeededRandom random{1};
  ProgramState state{home.Path(), random};
};

TEST_F(FirstRunDialogTest, ListsTitlesAndPreselectsEnglish) {
  Lang("en.txt", "English\r\n");
  Lang("de.txt", "Deutsch\r\nb\r\n");
  // The literal is split because a hex escape swallows the hex digits after it, so the "a" of
  // "ais" would join \xE7. That byte is ç in Windows-1252, expected below as the UTF-8 pair C3 A7,
  // and <b> has to come through as plain text.
  Lang("fr.txt",
       "Fran\xE7"
       "ais<b>\n");
  // A folder, despite its .txt name: the list compared below has no entry for it.
  std::filesystem::create_directories(home / "lang" / "folder.txt");

  FirstRunDialog form(state);
  QStringList texts;
  for (int i = 0; i < form.LanguageList->count(); ++i) texts << form.LanguageList->item(i)->text();
  texts.sort();
  EXPECT_EQ(texts, (QStringList{"Deutsch", "English",
                                QString::fromUtf8("Fran\xC3\xA7"
                                                  "ais<b>")}));
  EXPECT_EQ(form.LanguageList->currentItem()->text(), "English");
  EXPECT_TRUE(form.OkButton->isEnabled());
  EXPECT_EQ(form.ChosenFile(), "en.txt");
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowCloseButtonHint));

  // Neither Ctrl+click nor Ctrl+Space on the chosen line leaves none chosen.
  form.show();
  const QRect english = form.LanguageList->visualItemRect(form.LanguageList->currentItem());
  QTest::mouseClick(form.LanguageList->viewport(), Qt::LeftButton, Qt::ControlModifier, english.center());
  QTest::keyClick(form.LanguageList, Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(form.LanguageList->selectedItems().size(), 1);
  EXPECT_TRUE(form.OkButton->isEnabled());
  EXPECT_EQ(form.ChosenFile(), "en.txt");
}

TEST_F(FirstRunDialogTest, AnswersTheSelectedFileHoweverTheDialogEnds) {
  Lang("en.txt", "English\r\n");
  Lang("de.txt", "Deutsch\r\n");
  const std::function<void(FirstRunDialog*)> ends[] = {
      [](FirstRunDialog* form) {
        const QPoint at =
            form->LanguageList->visualItemRect(form->LanguageList->item(Row(form->LanguageList, "Deutsch"))).center();
        QTest::mouseClick(form->LanguageList->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(form->LanguageList->viewport(), Qt::LeftButton, {}, at);
      },
      [](FirstRunDialog* form) {
        form->LanguageList->setCurrentRow(Row(form->LanguageList, "Deutsch"));
        QTest::keyClick(form->LanguageList, Qt::Key_Escape);
      },
  };
  for (const auto& end : ends) {
    // Queued anew in each round, since one call serves one dialog.
    WhenModal([&end](QWidget* dialog) {
      auto* form = qobject_cast<FirstRunDialog*>(dialog);
      ASSERT_NE(form, nullptr);
      end(form);
    });
    EXPECT_EQ(SelectFirstUILang(state), "de.txt");
  }
}

TEST_F(FirstRunDialogTest, WithoutEnglishNothingIsSelectedAndTheAnswerIsEnglish) {
  Lang("EN.TXT", "English\r\n");  // the preselection keeps case
  Lang("de.txt", "Deutsch\r\n");
  WhenModal([](QWidget* dialog) {
    auto* form = qobject_cast<FirstRunDialog*>(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->LanguageList->selectedItems().isEmpty());
    EXPECT_FALSE(form->OkButton->isEnabled());
    form->close();
  });
  // The folder holds EN.TXT and no en.txt, so this answer is a fixed fallback and not a file that
  // was found.
  EXPECT_EQ(SelectFirstUILang(state), "en.txt");
}

}  // namespace
}  // namespace nalo
