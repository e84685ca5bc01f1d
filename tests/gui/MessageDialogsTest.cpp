// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <filesystem>

#include "../core/TestUtil.h"
#include "GuiTestUtil.h"
#include "core/interface/InterfaceTexts.h"
#include "gui/dialogs/MessageDialogs.h"
#include "gui/dialogs/UiText.h"

namespace nalo {
namespace {

using test::WhenModal;
using B = MsgButton;

// GoogleTest builds a fresh fixture for each test, so accelerator letters or texts that one test
// loads, as the German captions do, don't reach the next.
class MessageDialogTest : public testing::Test {
 protected:
  // Takes only direct children, in the order of the form's child list, which for widgets is
  // normally the order of creation. The row test relies on that: it pairs index 0 with the
  // leftmost button of the first row.
  std::vector<QPushButton*> Buttons(QWidget* form) {
    std::vector<QPushButton*> buttons;
    for (QObject* child : form->children())
      if (auto* button = qobject_cast<QPushButton*>(child)) buttons.push_back(button);
    return buttons;
  }

  // Must stay declared above messages_: members are initialised in order of declaration, and
  // messages_ is constructed from this one.
  AcceleratorState accelerators_;
  MessageDialogs messages_{accelerators_};
};

// Checks the geometry of the button rows in pixels. Buttons of 75 by 25 stand 80 apart and rows 30
// apart, which leaves gaps of 5 both ways; a row of three is therefore 80 + 80 + 75 = 235 wide.
TEST_F(MessageDialogTest, ButtonRowsAreCentred) {
  const struct {
    std::vector<MsgButton> Buttons;
    std::vector<int> RowSizes;
  } cases[] = {
      {{B::OK}, {1}},
      {{B::Yes, B::No}, {2}},
      {{B::Yes, B::No, B::Cancel, B::Retry, B::Ignore}, {3, 2}},  // two rows even on a wide screen
  };
  for (const auto& c : cases) {
    const auto form = messages_.BuildMessageDialog("Go on?", MsgKind::Confirmation, true, 0,
                                                   PrepareButtonRoles(c.Buttons), c.Buttons);
    const std::vector<QPushButton*> buttons = Buttons(form.get());
    ASSERT_EQ(buttons.size(), c.Buttons.size());
    // Index of the current row's first button. With rows of 3 and 2 it goes from 0 to 3, so the
    // second row spans buttons 3 and 4.
    std::size_t first = 0;
    int top = buttons.front()->y();
    for (const int size : c.RowSizes) {
      const QPushButton* left = buttons[first];
      const QPushButton* right = buttons[first + static_cast<std::size_t>(size) - 1];
      // Compares the free space on both sides of the row. QRect::right() is x + width - 1, hence
      // the further 1 taken off. A difference of one pixel is allowed because an odd remainder
      // can't be halved evenly.
      EXPECT_LE(std::abs(left->x() - (form->width() - right->geometry().right() - 1)), 1) << c.Buttons.size();
      for (std::size_t i = first; i < first + static_cast<std::size_t>(size); ++i) {
        EXPECT_EQ(buttons[i]->y(), top);
        EXPECT_EQ(buttons[i]->size(), QSize(75, 25));
        if (i > first) {
          EXPECT_EQ(buttons[i]->x() - buttons[i - 1]->x(), 80);
        }
      }
      first += static_cast<std::size_t>(size);
      top += 30;
    }
    // The last row is 25 high, so 35 below its top leaves a margin of 10 at the bottom.
    EXPECT_EQ(form->height(), buttons.back()->y() + 35);
  }
}

// With Yes, No and Cancel together, Yes is the default and No, not Cancel, holds the cancel role.
// The buttons are found by object names, which stay in English whatever the captions say.
TEST_F(MessageDialogTest, ButtonsGetRolesAndAccelerators) {
  const std::vector<MsgButton> buttons{B::Yes, B::No, B::Cancel};
  const auto form =
      messages_.BuildMessageDialog("Save?", MsgKind::Confirmation, true, 0, PrepareButtonRoles(buttons), buttons);
  auto* yes = form->findChild<QPushButton*>("Yes");
  auto* no = form->findChild<QPushButton*>("No");
  auto* cancel = form->findChild<QPushButton*>("Cancel");
  ASSERT_TRUE(yes && no && cancel);
  EXPECT_TRUE(yes->isDefault());
  EXPECT_TRUE(IsCancelButton(no));
  EXPECT_FALSE(IsCancelButton(cancel));
  EXPECT_EQ(yes->text(), "&Yes");
  EXPECT_EQ(no->text(), "&No");
  EXPECT_EQ(cancel->text(), "&Cancel");
  EXPECT_EQ(form->windowTitle(), "Confirmation");
  ASSERT_TRUE(form->findChild<QLabel*>("Image"));
}

TEST_F(MessageDialogTest, AskUserAnswersByKeyOrCloseBox) {
  // Answer is the number AskUser returns for the button chosen: 1 OK, 2 Cancel, 5 Ignore, 6 Yes, 7
  // No. Escape gives the answer of the button with the cancel role, so 7 for Yes and No, and 1
  // where OK stands alone. Without such a button it gives 0, as the close box does even when No is
  // there.
  const struct {
    const char* Name;
    std::vector<MsgButton> Buttons;
    std::function<void(QWidget*)> Act;
    int Answer;
  } cases[] = {
      {"Enter",
       {B::Yes, B::No},
       [](QWidget* w) { QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return); },
       6},
      {"Escape", {B::Yes, B::No}, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, 7},
      {"close box", {B::Yes, B::No}, [](QWidget* w) { w->close(); }, 0},
      {"click No", {B::Yes, B::No}, [](QWidget* w) { w->findChild<QPushButton*>("No")->click(); }, 7},
      // The underlined letter alone answers, as in the desktop's message boxes.
      {"letter n", {B::Yes, B::No}, [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_N); }, 7},
      {"letter y", {B::Yes, B::No}, [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_Y); }, 6},
      {"letter c", {B::OK, B::Cancel}, [](QWidget* w) { QTest::keyClick(w->focusWidget(), Qt::Key_C); }, 2},
      {"Escape on OK alone", {B::OK}, [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, 1},
      {"Escape without cancel button",
       {B::Retry, B::Ignore},
       [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); },
       0},
      {"Enter without default button",
       {B::Retry, B::Ignore},
       [](QWidget* w) { w->findChild<QPushButton*>("Ignore")->click(); },
       5},
  };
  for (const auto& c : cases) {
    // The action has to be registered before AskUser is called, since that call returns only after
    // the dialog has been answered.
    WhenModal(c.Act);
    EXPECT_EQ(messages_.AskUser("Go on?", MsgKind::Confirmation, c.Buttons, 0), c.Answer) << c.Name;
  }
}

// File names and other foreign text can end up in a message, so markup has to appear letter by
// letter instead of being rendered.
TEST_F(MessageDialogTest, MessagesArePlainTextMeasuredWithTabsExpanded) {
  const QString markup = "<b>bold</b> & <img src=\"x.png\">";
  auto form = messages_.BuildMessageDialog(markup, MsgKind::Error, true, 0, {0, 0, 0}, {B::OK});
  auto* label = form->findChild<QLabel*>("Message");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(label->text(), markup);

  // From here on the label is looked up again through form, because the pointer found above
  // belongs to the dialog that this assignment replaces.
  form = messages_.BuildMessageDialog("a\tb", MsgKind::Custom, false, 0, {0, 0, 0}, {B::OK});
  const QFontMetrics metrics(form->findChild<QLabel*>("Message")->font());
  // The label must be wider than the text with four blanks in place of the tab; a width measured
  // with the tab as one narrow character would cut off the end of the line.
  EXPECT_GT(form->findChild<QLabel*>("Message")->width(), metrics.horizontalAdvance("a    b"));

  // Line breaks of the program's texts are CR LF.
  form = messages_.BuildMessageDialog("one\r\n(two)", MsgKind::Custom, false, 0, {0, 0, 0}, {B::OK});
  EXPECT_EQ(form->findChild<QLabel*>("Message")->text(), "one\n(two)");
}

TEST_F(MessageDialogTest, LongTextWrapsAtHalfTheScreen) {
  QString text;
  // Makes 1000 characters with a blank after every fourth, so the text can break between words.
  for (int i = 0; i < 200; ++i) text += "word ";
  const auto form = messages_.BuildMessageDialog(text, MsgKind::Error, true, 0, {0, 0, 0}, {B::OK});
  const auto* label = form->findChild<QLabel*>("Message");
  const auto* icon = form->findChild<QLabel*>("Image");
  ASSERT_TRUE(label && icon);
  EXPECT_LE(label->width(), QGuiApplication::primaryScreen()->geometry().width() / 2);
  // The height shows that the text really was wrapped and not merely cut to the permitted width.
  EXPECT_GT(label->height(), 3 * QFontMetrics(label->font()).height());
  // Icon and text share 20 pixels of spacing: beside an icon 32 wide the text starts at 52. The
  // form then ends 10 pixels after the label.
  EXPECT_EQ(label->x(), icon->width() + 20);
  EXPECT_EQ(form->width(), label->x() + label->width() + 10);
}

// A name without blanks breaks inside itself rather than widening the dialog past the screen.
TEST_F(MessageDialogTest, ALongNameWrapsWithinTheScreen) {
  const QString name = QString("x").repeated(300);
  const int screen = QGuiApplication::primaryScreen()->geometry().width();
  const auto form = messages_.BuildMessageDialog("The file could not be written.\r\n(" + name + ")", MsgKind::Error,
                                                 true, 0, {0, 0, 0}, {B::OK});
  const auto* label = form->findChild<QLabel*>("Message");
  ASSERT_TRUE(label);
  EXPECT_LE(label->width(), screen / 2);
  // The form may take 95 percent of the screen and the text half of it: on a screen 1920 wide,
  // 1824 and 960.
  EXPECT_LE(form->width(), screen - screen / 20);
  const QFontMetrics metrics(label->font());
  // The fewest lines the text can need: those of the name, rounded up, plus one for the sentence
  // before it. If the name measures 2107 and the label is 960 wide, 2.19 becomes 3, and 4 lines in
  // all. The cast to double matters, as integer division would drop the last, partly filled line.
  const int lines = static_cast<int>(std::ceil(metrics.horizontalAdvance(name + ")") / double(label->width()))) + 1;
  EXPECT_GE(label->height(), lines * metrics.height());

  // The prompt of the input dialog carries the same unbroken name and has to respect the same
  // limit.
  const auto input = messages_.BuildInputDialog("Rename", "New name for " + name, "");
  EXPECT_LE(input->width(), screen - screen / 20);
}

TEST_F(MessageDialogTest, CaptionsComeFromTheInterfaceTexts) {
  InterfaceTexts german(std::filesystem::path(NALO_TEST_DATA) / "../../share");
  ASSERT_TRUE(german.LoadInterfaceTexts("de.txt"));
  // Letters and texts are all set before a dialog is built, as the captions checked below need
  // both: the German word and the mark before its accelerator.
  accelerators_.SetAcceleratorChars(german.Text(TextId::AcceleratorCharacters));
  accelerators_.SetAcceleratorOrder(german.TextTable, german.Text(TextId::AcceleratorCharacters));
  messages_.ApplyInterfaceTexts(german);
  messages_.SetApplicationTitle("Nalo");
  const std::vector<MsgButton> buttons{B::Yes, B::No};
  auto form = messages_.BuildMessageDialog("?", MsgKind::Confirmation, true, 0, PrepareButtonRoles(buttons), buttons);
  EXPECT_EQ(form->windowTitle(), QString::fromUtf8("Rückfrage"));
  EXPECT_EQ(form->findChild<QPushButton*>("Yes")->text(), "&Ja");
  EXPECT_EQ(form->findChild<QPushButton*>("No")->text(), "&Nein");
  // A custom message has no caption of its own kind and shows the application title instead. The
  // false argument leaves out the icon.
  form = messages_.BuildMessageDialog("!", MsgKind::Custom, false, 0, {0, 0, 0}, {B::OK});
  EXPECT_EQ(form->windowTitle(), "Nalo");
  EXPECT_FALSE(form->findChild<QLabel*>("Image"));
}

// The last argument is both input and output: it is replaced when the dialog is accepted and keeps
// its content when the dialog is cancelled.
TEST_F(MessageDialogTest, InputTextOkAndCancel) {
  QString value = "old";
  WhenModal([](QWidget* w) {
    auto* edit = w->findChild<QLineEdit*>("Edit");
    // The field starts with the value passed in, so it is emptied before typing to get "verbs"
    // alone.
    edit->clear();
    QTest::keyClicks(edit, "verbs");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_TRUE(messages_.InputText("New table", "Name of the new table:", value));
  EXPECT_EQ(value, "verbs");

  // Cancel button, Escape and close box must all count as cancelling. Each round types an "x"
  // first, so an unchanged value proves that the edit was discarded.
  for (const auto& close : std::vector<std::function<void(QWidget*)>>{
           [](QWidget* w) { w->findChild<QPushButton*>("Cancel")->click(); },
           [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }, [](QWidget* w) { w->close(); }}) {
    WhenModal([close](QWidget* w) {
      QTest::keyClicks(w->findChild<QLineEdit*>("Edit"), "x");
      close(w);
    });
    EXPECT_FALSE(messages_.InputText("New table", "Name:", value));
    EXPECT_EQ(value, "verbs");
  }
}

TEST_F(MessageDialogTest, InputTextKeepsTheDialogOpenUntilTheCheckAccepts) {
  QString value;
  int refused = 0;
  bool stayedOpen = false;
  // click() runs the dialog's handler before it returns, so isVisible() right after it already
  // tells whether the refused text left the dialog open.
  WhenModal([&stayedOpen](QWidget* w) {
    auto* edit = w->findChild<QLineEdit*>("Edit");
    edit->setText("bad");
    w->findChild<QPushButton*>("OK")->click();
    stayedOpen = w->isVisible();
    edit->setText("good");
    w->findChild<QPushButton*>("OK")->click();
  });
  EXPECT_TRUE(messages_.InputText("T", "P", value, [&refused](const QString& typed) {
    // Adds 1 only for "bad". A final count of 1 means that the check ran once for the first click
    // and that the accepted text wasn't counted.
    refused += typed == "bad";
    return typed != "bad";
  }));
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(refused, 1);
  EXPECT_EQ(value, "good");
}

TEST_F(MessageDialogTest, InputWithoutPromptShowsOnlyTheFieldAndButtons) {
  const auto form = messages_.BuildInputDialog("Title", "", "value");
  EXPECT_FALSE(form->findChild<QLabel*>());
  const auto* edit = form->findChild<QLineEdit*>("Edit");
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->text(), "value");
  // The field keeps 10 pixels free on the left, on top and on the right, so it is 195 wide in a
  // form of 215. Its height depends on the style and is only compared with itself.
  EXPECT_EQ(edit->geometry(), QRect(10, 10, form->width() - 20, edit->height()));
  EXPECT_EQ(form->width(), 215);
  EXPECT_EQ(form->findChild<QPushButton*>("OK")->text(), "&OK");
  EXPECT_EQ(form->findChild<QPushButton*>("Cancel")->text(), "&Cancel");
  EXPECT_EQ(form->findChild<QPushButton*>("Cancel")->y(), edit->y() + edit->height() + 10);
}

// The desktop opens pages through xdg-open, here a script of the test in a folder that stands for PATH. When it
// finds no program for a page (no browser), or there is no opener at all, an error names the page.
TEST_F(MessageDialogTest, APageThatTheDesktopCantOpenIsNamedInAnError) {
  InterfaceTexts english(std::filesystem::path(NALO_TEST_DATA) / "../../share");
  ASSERT_TRUE(english.LoadInterfaceTexts("en.txt"));
  messages_.ApplyInterfaceTexts(english);
  test::TempFolder bin;
  // The blank in the folder name tells the two forms of the page apart: the error shows the plain
  // path, while the opener receives the encoded URL with %20.
  const std::filesystem::path page = bin / "doc en/dimpfile.htm";
  test::WriteBytes(page, "<html>");
  // Joined with a bare line feed, because the text is read back from the label, which holds CR LF
  // as a single line feed.
  const QString expected =
      UiText(english, TextId::ErrorLinkNotOpened) + "\n(" + QString::fromStdString(page.string()) + ")";
  const QByteArray path = qgetenv("PATH");
  // PATH now holds nothing but the test's folder, so an installed xdg-open or browser can't be
  // found. The scripts work all the same: they name /bin/sh in full and need only what the shell
  // has built in.
  qputenv("PATH", QByteArray::fromStdString(bin.Path().string()));
  // Qt can fall back on a browser named in these variables, which would open the page where an
  // error is expected.
  for (const char* name : {"BROWSER", "DEFAULT_BROWSER"}) qunsetenv(name);

  const struct {
    const char* Name;
    const char* Opener;  // none: no xdg-open
    bool Fails;
  } cases[] = {
      {"no method", "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n", true},
      {"opened", "#!/bin/sh\necho \"$1\" >\"${0%/*}/opened\"\n", false},
      {"no opener", nullptr, true},
  };
  for (const auto& c : cases) {
    const std::filesystem::path opener = bin / "xdg-open";
    // Clears what the previous case left: its script would otherwise serve the case without an
    // opener, and its "opened" file would end the wait at once. Removing a file that doesn't exist
    // is no error here.
    std::filesystem::remove(opener);
    std::filesystem::remove(bin / "opened");
    if (c.Opener) {
      test::WriteBytes(opener, c.Opener);
      // A file written normally isn't executable, and without that permission the script can't be
      // started.
      std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    }
    QString error;
    QTimer closer;  // takes the error's text and closes it
    // Polls instead of expecting a dialog, since the successful case shows none. The timer keeps
    // firing while an error is open, because a modal dialog runs its own event loop.
    QObject::connect(&closer, &QTimer::timeout, [&error] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        error = dialog->findChild<QLabel*>("Message")->text();
        dialog->close();
      }
    });
    closer.start(10);
    messages_.ShellOpen(QUrl::fromLocalFile(QString::fromStdString(page.string())));
    // Waits at most about 3 seconds (300 times 10 ms) and stops as soon as an error has been read
    // or the script has left its file.
    for (int i = 0; i < 300 && error.isEmpty() && !std::filesystem::exists(bin / "opened"); ++i) QTest::qWait(10);
    QTest::qWait(100);  // an opener that succeeded has ended meanwhile
    EXPECT_EQ(error.toStdString(), (c.Fails ? expected : QString()).toStdString()) << c.Name;
    if (!c.Fails) {
      EXPECT_EQ(test::ReadBytes(bin / "opened"),
                QUrl::fromLocalFile(QString::fromStdString(page.string())).toEncoded().toStdString() + "\n");
    }
  }
  // The environment belongs to the whole process, so tests that run later need the old PATH back.
  qputenv("PATH", path);
}

// Goes through the outcomes in turn: no documentation folder set, a folder without the page, and a
// page that exists. The first two return false and record an error; only the last hands over a
// URL.
TEST(HelpPages, ReportOrOpenThroughTheDesktop) {
  test::TempFolder home;
  test::WriteBytes(home / "lang/en.txt", "English\n");
  test::WriteBytes(home / "doc_en/dfind.htm", "<html>");
  InterfaceTexts ml(home.Path());
  ml.TextTable.resize(231);
  test::SetText(ml, TextId::ErrorNoDocumentationLanguage, "No documentation language");
  test::SetText(ml, TextId::ErrorHelpPageMissing, "No such page");
  test::ScriptedMessages messages;

  EXPECT_FALSE(ShowHelpPage(ml, messages, "dfind"));
  ml.DocFolder = "doc_en";
  EXPECT_FALSE(ShowHelpPage(ml, messages, "dtests"));
  const QString missing = QString::fromStdString((home.Path() / "doc_en/dtests.htm").string());
  // Here the message is compared as it was passed on, so the CR LF is still in it, unlike in the
  // text of a dialog's label.
  EXPECT_EQ(messages.Errors, (std::vector<QString>{"No documentation language", "No such page\r\n(" + missing + ")"}));
  EXPECT_TRUE(messages.Opened.empty());

  EXPECT_TRUE(ShowHelpPage(ml, messages, "dfind"));
  ASSERT_EQ(messages.Opened.size(), 1u);
  EXPECT_EQ(messages.Opened[0],
            QUrl::fromLocalFile(QString::fromStdString((home.Path() / "doc_en/dfind.htm").string())));
  // Still the two errors from before: opening the existing page adds none.
  EXPECT_EQ(messages.Errors.size(), 2u);
}

// A typed name or term is taken in Windows-1252, or refused at its first character that Windows-1252 can't hold,
// shown whole even where Qt holds it in two halves.
TEST(TypedAnsiText, RefusesTheFirstCharacterOutsideWindows1252) {
  test::TempFolder home;
  InterfaceTexts ml(home.Path());
  test::SetText(ml, TextId::RefusedCharacter, "Not here:");
  // The expected bytes show both encodings: the euro sign becomes the single byte 80, while U+0416
  // becomes the UTF-8 pair D0 96. The emoji takes two units in a QString but must come out as one
  // sequence of four bytes. Some literals are split because a hex escape would otherwise swallow a
  // following letter such as "b" or "e".
  const struct {
    QString Typed;
    std::optional<std::string> Ansi;
    QString Refusal;
  } cases[] = {
      {"Haus", "Haus", {}},
      {"", "", {}},
      {QString::fromUtf8("Stra\u00DFe \u20AC"),
       "Stra\xDF"
       "e \x80",
       {}},
      // What Windows-1252 can't hold is held as UTF-8, as names are.
      {QString::fromUtf8("a\u0416b\u03BB"),
       "a\xD0\x96"
       "b\xCE\xBB",
       {}},
      {QString::fromUtf8("x\U0001F600"), "x\xF0\x9F\x98\x80", {}},
  };
  for (const auto& c : cases) {
    // Created anew for each case, so the errors compared below come from this text alone.
    test::ScriptedMessages messages;
    // Comparing optionals keeps an accepted empty text apart from no result: for "" the answer
    // must hold an empty string.
    EXPECT_EQ(TypedAnsiText(c.Typed, ml, messages), c.Ansi) << c.Typed.toStdString();
    EXPECT_EQ(messages.Errors, c.Refusal.isEmpty() ? std::vector<QString>{} : std::vector<QString>{c.Refusal})
        << c.Typed.toStdString();
  }
}

}  // namespace
}  // namespace nalo
