// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../core/FakeSpeaker.h"
#include "SelectionFixture.h"
#include "core/data/EntryListFile.h"
#include "core/data/PairFolders.h"
#include "core/data/ShowProfile.h"
#include "core/training/ShowSession.h"
#include "core/training/TrainingSettings.h"
#include "gui/dialogs/UiText.h"
#include "gui/training/ShowTextView.h"
#include "gui/training/ShowWindow.h"

namespace nalo {
namespace {

namespace fs = std::filesystem;
using test::MakeEntry;

// Drives a real show window with key presses, clicks and its own timer, and checks the displayed
// text, the leaflet list on disk and the spoken lines. The fixture writes a two-entry table and
// selects it. A test then adjusts the profile, languages or table and only afterwards calls
// Open(), which counts and opens the source and builds the window from the shared state. Error
// messages and chosen file paths go through scripted objects, so no dialog waits for a user. The
// last test measures ShowTextView alone, without the fixture.
class ShowWindowTest : public test::SelectionFixture {
 protected:
  // Side 1 comes first and the show ends after its last line, so tests can count on the English
  // text at the start and on the window closing by itself. A test that needs a show without an end
  // sets EndlessLoop again.
  ShowWindowTest() {
    ShowProfile& profile = Profile();
    profile.FirstLanguage = 0;
    profile.EndlessLoop = false;
    Entries("words.dat", {MakeEntry(1, {"one"}, {"eins"}), MakeEntry(2, {"two"}, {"zwei"})});
  }
  ShowProfile& Profile() { return state.Workspace.ShowProfile; }
  QString Text(TextId id) const { return UiText(state.Interface, id); }
  QString PathMessage(TextId id, const fs::path& path) const {
    return Text(id) + "\r\n(" + QString::fromStdString(path.string()) + ")";
  }
  // Writes the table and makes it the selected file, but leaves the source unopened. Open(), or
  // CountEntries() and OpenSource() called by hand, has to follow before a show can use the new
  // entries.
  void Entries(const std::string& table, const nalo::Entries& entries) {
    WriteTableHere(table, entries);
    Profile().EntrySource.SetSelectedFiles(table);
  }
  // The window on the screen, once it has loaded.
  ShowWindow& Open() {
    Profile().EntrySource.CountEntries();
    Profile().EntrySource.OpenSource();
    window = std::make_unique<ShowWindow>(state, messages, files);
    window->show();
    // The wait ends in one of two ways: Save becomes enabled once the entries are loaded, or the
    // window hides itself because there is nothing to show. Without the second condition a source
    // without entries would run into the timeout and fail here.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->SaveButton->isEnabled() || !window->isVisible(); }));
    return *window;
  }
  QString Shown() const { return window->ShowText->Text(); }
  fs::path Leaflet() const { return LeafletPath(state.Languages, english, german); }

  test::ScriptedFiles files;
  std::unique_ptr<ShowWindow> window;
};

TEST_F(ShowWindowTest, EachKeyPressIsOneStepAndMarksGoOnTheLeafletOnce) {
  Profile().NextOnKey = true;
  german.Charset = 204;  // Russian: side 2 is decoded with Windows-1251
  german.FontName = "Courier";
  // C4 EE EC are the letters Д, о and м in Windows-1251, so the side must appear as "Дом" and not
  // as Western accented letters.
  Entries("words.dat", {MakeEntry(1, {"house"}, {"\xC4\xEE\xEC"})});
  Open();
  EXPECT_EQ(window->windowTitle(), Text(TextId::ShowTitle));
  EXPECT_TRUE(window->NextButton->isVisible());
  EXPECT_TRUE(window->NextButton->hasFocus());
  EXPECT_TRUE(window->LeafletButton->isEnabled());
  EXPECT_FALSE(window->Progress->isVisible());
  EXPECT_FALSE(window->Timer->isActive());
  EXPECT_EQ(Shown(), "house");
  // Where the show is, and a mark for what Leaflet did.
  EXPECT_TRUE(window->WhereLabel->text().startsWith("English")) << window->WhereLabel->text().toStdString();
  EXPECT_TRUE(window->LeafletLabel->text().isEmpty());
  window->LeafletButton->click();
  EXPECT_TRUE(window->LeafletLabel->text().endsWith(Text(TextId::ShowLeafletAdded)));
  // One entry takes three steps: "house" gives way to a blank pause, the blank to "Дом", and "Дом"
  // to the end of the show.
  QTest::keyClick(window->NextButton, Qt::Key_Return);
  EXPECT_EQ(Shown(), "");
  // During the blank pause the button still refers to the entry just shown, so the second click
  // finds it on the leaflet and adds nothing.
  window->LeafletButton->click();
  EXPECT_TRUE(window->LeafletLabel->text().endsWith(Text(TextId::ShowLeafletAlready)));
  window->NextButton->click();
  EXPECT_EQ(Shown(), QString::fromUtf8("Дом"));
  EXPECT_EQ(window->ShowText->font().family(), "Courier");
  EXPECT_EQ(window->Session().Leaflet().size(), 1u);
  // Marks are held in the session while the show runs; the file appears only when the window
  // closes.
  EXPECT_FALSE(fs::exists(Leaflet()));

  // The last line done, the show ends and the leaflet is written.
  window->NextButton->click();
  EXPECT_FALSE(window->isVisible());
  // A show that runs to its end also closes with Rejected, so the result does not tell a finished
  // show from one that was quit.
  EXPECT_EQ(window->result(), QDialog::Rejected);
  RefList saved;
  ASSERT_TRUE(ReadRefList(saved, Leaflet()));
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].ID1, 1);
}

TEST_F(ShowWindowTest, EachSideIsShownInItsLanguagesScriptAndDirection) {
  Profile().NextOnKey = true;
  // Once converted, both languages read table text as UTF-8, which is how the bytes below are
  // written.
  for (Language* lang : {&english, &german}) lang->ConvertToUnicode();
  english.Locale = "ja";
  german.Locale = "he";
  Entries("words.dat", {MakeEntry(1, {"\xE5\xAE\xB6"}, {"\xD7\x91\xD7\x99\xD7\xAA"})});  // 家, בית
  Open();
  EXPECT_EQ(Shown(), QString::fromUtf8("\xE5\xAE\xB6"));
  EXPECT_EQ(window->ShowText->layoutDirection(), Qt::LeftToRight);
  EXPECT_TRUE(window->ShowText->font().families().contains("Noto Sans CJK JP"));
  // The first click leads to the blank pause, the second to the Hebrew side.
  window->NextButton->click();
  window->NextButton->click();
  EXPECT_EQ(Shown(), QString::fromUtf8("\xD7\x91\xD7\x99\xD7\xAA"));
  EXPECT_EQ(window->ShowText->layoutDirection(), Qt::RightToLeft);
}

TEST_F(ShowWindowTest, ATimedShowRunsOnASingleShotTimerUntilItsEnd) {
  // The two times differ so that the timer's interval tells which phase armed it: 60 for a line,
  // 300 for the pause.
  Profile().ExpressionTime = 60;
  Profile().PauseTime = 300;
  Open();
  EXPECT_FALSE(window->NextButton->isVisible());
  EXPECT_TRUE(window->Timer->isSingleShot());
  EXPECT_TRUE(window->Timer->isActive());
  EXPECT_EQ(window->Timer->interval(), 60);
  const QString first = Shown();
  EXPECT_TRUE(QTest::qWaitFor([this] { return Shown().isEmpty(); }));
  EXPECT_EQ(window->Timer->interval(), 300);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Shown().isEmpty(); }));
  // The four texts of the table are all different, so whichever line came first, the next one
  // can't equal it.
  EXPECT_NE(Shown(), first);
  // Four lines of 60 ms, even with a 300 ms pause after each, take 4 × 360 = 1440 ms; the limit of
  // 10000 leaves room for a slow machine.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }, 10000));
  EXPECT_FALSE(window->Timer->isActive());
}

TEST_F(ShowWindowTest, ASpokenLineStaysUntilItIsSaidAndQuitSilencesTheShow) {
  test::FakeSpeaker speaker;
  state.Voices.SetSpeaker(&speaker);
  english.Locale = "en";
  german.Locale = "de";
  // The settings file lies in the pair's folder, which has to exist before saving. Both steps come
  // before Open(), so that the window finds SpeakShow turned on.
  ASSERT_TRUE(EnsurePairFolders(state.Languages, english, german));
  ASSERT_TRUE(SaveTrainingSettings({.SpeakShow = true}, TrainingSettingsPath(state.Languages, english, german)));
  Profile().ExpressionTime = 40;
  Profile().PauseTime = 40;
  Open();
  const QString first = Shown();
  EXPECT_EQ(speaker.TakeTexts(), std::vector<std::string>{first.toStdString()});
  // The line's time is over long ago, but it is still being said.
  QTest::qWait(200);
  EXPECT_EQ(Shown(), first);
  EXPECT_FALSE(window->Timer->isActive());
  speaker.Finish();
  EXPECT_TRUE(QTest::qWaitFor([this] { return Shown().isEmpty(); }));
  EXPECT_EQ(window->Timer->interval(), 40);
  // The pause is not spoken; the next line is, in its own language's voice.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !Shown().isEmpty(); }));
  // TakeTexts() has emptied the record of the first line, so the single text left is the second
  // line. It is the German side, hence the German voice.
  ASSERT_EQ(speaker.Said.size(), 1u);
  EXPECT_EQ(speaker.Said[0].VoiceName, "Anna");
  window->QuitButton->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(speaker.Speaking());
}

TEST_F(ShowWindowTest, QuitStopsTheTimerAndALeafletThatCantBeWrittenKeepsTheShowGoing) {
  // An endless show can't close by itself, so a hidden window below can only come from quitting.
  Profile().EndlessLoop = true;
  Open();
  // The mark gives the leaflet something to write when the show is quit; the failure below depends
  // on it.
  window->LeafletButton->click();
  fs::create_directories(Leaflet());  // a folder where the list should go
  // Escape tries to quit, but the list can't be written over a folder. The show reports it and
  // runs on, so the marks are not lost.
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_EQ(messages.Errors, std::vector<QString>{PathMessage(TextId::ErrorFileNotWritten, Leaflet())});
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->Timer->isActive());

  // Removes the empty folder, so that the same leaflet can be written at the second attempt.
  fs::remove(Leaflet());
  window->QuitButton->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->Timer->isActive());
  RefList saved;
  ASSERT_TRUE(ReadRefList(saved, Leaflet()));
  EXPECT_EQ(saved.size(), 1u);
}

TEST_F(ShowWindowTest, ASourceWithoutEntriesClosesTheWindowAtOnce) {
  // The entry has no text on side 2, which leaves the source with nothing that can be shown.
  Entries("empty.dat", {MakeEntry(1, {"one"}, {})});
  Open();
  EXPECT_TRUE(QTest::qWaitFor([this] { return !window->isVisible(); }));
  // Save was never enabled, so Open() returned because the window was hidden.
  EXPECT_FALSE(window->SaveButton->isEnabled());
  EXPECT_FALSE(fs::exists(Leaflet()));
}

TEST_F(ShowWindowTest, SaveWritesTheShownEntriesWhileTheTimerWaits) {
  // Five seconds keep the first line on display through both saves, so an active timer with over
  // 3000 ms left shows that saving did not end the wait.
  Profile().ExpressionTime = 5000;
  Open();
  const fs::path list = home / "shown.lst";
  const fs::path nowhere = home / "missing" / "shown.lst";
  // The answers are used in order: the first save gets a path that can be written, the second one
  // in a folder that doesn't exist.
  files.Answers = {list, nowhere};
  window->SaveButton->click();
  RefList saved;
  ASSERT_TRUE(ReadRefList(saved, list));
  EXPECT_EQ(saved.size(), 2u);
  EXPECT_TRUE(window->Timer->isActive());
  EXPECT_GT(window->Timer->remainingTime(), 3000);
  window->SaveButton->click();
  EXPECT_EQ(messages.Errors, std::vector<QString>{PathMessage(TextId::ErrorEntriesNotSaved, nowhere)});
  EXPECT_TRUE(window->Timer->isActive());
}

TEST_F(ShowWindowTest, AfterAShowThePairsConfigurationIsReadAgain) {
  // 900 goes to the configuration on disk, and the 1 set below stays in memory only. Finding 900
  // after RunShow() therefore proves that the configuration was read again.
  Profile().ExpressionTime = 900;
  ASSERT_TRUE(state.Workspace.SaveWorkspace());
  // An empty table makes the window close by itself, so RunShow() returns without anyone operating
  // it.
  Entries("empty.dat", {});
  Profile().ExpressionTime = 1;
  Profile().EntrySource.CountEntries();
  Profile().EntrySource.OpenSource();
  RunShow(state, nullptr, &messages, &files);
  EXPECT_EQ(Profile().ExpressionTime, 900);
}

TEST(ShowTextView, ALongExpressionWrapsAndShrinksToStayOnTheScreen) {
  ShowTextView view;
  view.resize(400, 300);
  QFont font = view.font();
  font.setPointSize(40);
  view.setFont(font);
  view.SetText("short");
  EXPECT_EQ(view.FittedFont().pointSize(), 40);
  view.SetText(QString(3000, QChar('m')));
  const QFont fitted = view.FittedFont();
  // pointSizeF() is compared because a shrunken font may have a fractional size, for which
  // pointSize() is no exact measure.
  EXPECT_LT(fitted.pointSizeF(), 40);
  const QFontMetrics metrics(fitted);
  // 368 is the view's width of 400 less 32 pixels that the text leaves free. The tall rectangle
  // gives the wrapped text room to run on, so its real height is compared with the 300 available.
  EXPECT_LE(metrics.boundingRect(QRect(0, 0, 368, 10000), Qt::TextWrapAnywhere, view.Text()).height(), 300);

  // A word wider than the space shrinks to fit whole, down to the size it may be broken at.
  view.SetText("Donaudampfschifffahrt");
  // The word may shrink as far as 10 points to stay in one piece. With the limit at the full 40
  // points below, there is no room to shrink, so it is broken at full size.
  view.SetWholeWordsDownTo(10);
  const QFont whole = view.FittedFont();
  EXPECT_LT(whole.pointSizeF(), 40);
  EXPECT_LE(QFontMetricsF(whole).horizontalAdvance(view.Text()), 368);
  view.SetWholeWordsDownTo(40);
  EXPECT_EQ(view.FittedFont().pointSize(), 40);  // broken inside the word instead
}

}  // namespace
}  // namespace nalo
