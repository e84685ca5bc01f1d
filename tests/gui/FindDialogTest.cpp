// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "SelectionFixture.h"
#include "core/search/SearchHistory.h"
#include "gui/dialogs/UiText.h"
#include "gui/search/FindDialog.h"
#include "gui/search/SearchTarget.h"

namespace nalo {
namespace {

// Keeps the hits as the main window's list would; Refuse stands for a list that can't be written back.
class RecordedHits : public SearchTarget {
 public:
  bool EmptyForHits() override {
    ++Empties;
    if (!Refuse) Ids.clear();
    return !Refuse;
  }
  void AddHit(const Entry& entry) override { Ids.push_back(entry.ID1); }
  int HitCount() const override { return static_cast<int>(Ids.size()); }
  void ShowHits() override { ++Shows; }

  std::vector<int> Ids;
  int Empties = 0;
  int Shows = 0;
  bool Refuse = false;
};

class FindDialogTest : public test::SelectionFixture {
 protected:
  FindDialogTest() {
    Entries entries = test::Numbered(1, 3, "{to} walk ");
    entries[1].SetLines(EntryField::Description2, {"Bewegung"});
    entries.push_back(test::MakeEntry(9, {"house"}, {"Haus"}));
    WriteTableHere("verbs.dat", entries);
    state.Workspace.FindSource.SetAllFiles();
  }
  QString Text(TextId id) const { return UiText(state.Interface, id); }
  // Types the term and clicks Find.
  void Find(FindDialog& form, const QString& term) {
    form.FindCombo->setEditText(term);
    form.FindButton->click();
  }

  RecordedHits hits;
  test::ScriptedFiles files;
};

TEST_F(FindDialogTest, OpensWithTheStoredOptionsAndTheCountedSource) {
  state.Workspace.FindCaseSensitive = false;
  state.Workspace.FindDescriptions = true;
  state.Workspace.FindInLanguage = 7;  // not a language: both
  FindDialog form(state, hits, messages, files);
  EXPECT_EQ(form.windowTitle(), Text(TextId::FindTitle));
  EXPECT_FALSE(form.CaseSensitiveCheck->isChecked());
  EXPECT_FALSE(form.CompleteCheck->isChecked());
  EXPECT_TRUE(form.DescriptionsCheck->isChecked());
  EXPECT_TRUE(form.LanguageChoices[2]->isChecked());
  EXPECT_EQ(form.LanguageChoices[0]->text().remove('&'), "English");
  EXPECT_EQ(form.LanguageChoices[1]->text().remove('&'), "German");
  EXPECT_EQ(form.EntryCountLabel->text(), Text(TextId::FindEntryCount) + " 4");
  EXPECT_TRUE(form.FindButton->isEnabled());
  EXPECT_FALSE(form.AbortButton->isEnabled());

  // A source without entries can't be searched.
  WriteTableHere("empty.dat", {});
  state.Workspace.FindSource.SetSelectedFiles("empty.dat");
  FindDialog empty(state, hits, messages, files);
  EXPECT_EQ(empty.EntryCountLabel->text(), Text(TextId::FindEntryCount) + " 0");
  EXPECT_FALSE(empty.FindButton->isEnabled());
}

TEST_F(FindDialogTest, HitsResultLineHistoryAndWhatClosingStores) {
  FindDialog form(state, hits, messages, files);
  // No term: a message, and the list is left alone.
  Find(form, "");
  EXPECT_EQ(messages.Errors, std::vector<QString>{Text(TextId::ErrorSearchTermEmpty)});
  EXPECT_EQ(hits.Empties, 0);

  Find(form, "walk");
  EXPECT_EQ(hits.Ids, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(hits.Shows, 1);
  EXPECT_EQ(form.StatusLabel->text(), Text(TextId::FindHits) + " 3 " + Text(TextId::FindHitsEntries));

  form.LanguageChoices[1]->setChecked(true);
  form.DescriptionsCheck->setChecked(true);
  Find(form, "Bewegung");
  EXPECT_EQ(hits.Ids, std::vector<int>{2});
  EXPECT_EQ(form.StatusLabel->text(), Text(TextId::FindHits) + " 1 " + Text(TextId::FindHitsOneEntry));

  // The same term in other capitals keeps the stored spelling on top and adds no item.
  form.LanguageChoices[2]->setChecked(true);
  Find(form, "WALK");
  EXPECT_EQ(hits.Ids, std::vector<int>{});
  EXPECT_EQ(form.StatusLabel->text(), Text(TextId::FindHits) + " 0 " + Text(TextId::FindHitsEntries));
  ASSERT_EQ(form.FindCombo->count(), 2);
  EXPECT_EQ(form.FindCombo->itemText(0), "walk");
  EXPECT_EQ(form.FindCombo->itemText(1), "Bewegung");
  EXPECT_EQ(form.FindCombo->currentText(), "WALK");

  // A list that can't be written back stops the search before it begins.
  hits.Refuse = true;
  hits.Ids = {42};
  Find(form, "house");
  EXPECT_EQ(hits.Ids, std::vector<int>{42});
  EXPECT_FALSE(form.Searching());
  EXPECT_FALSE(state.Workspace.FindSource.IsOpen());

  form.CaseSensitiveCheck->setChecked(false);
  form.done(QDialog::Accepted);
  EXPECT_EQ(SearchOptions::Of(state.Workspace), (SearchOptions{false, false, true, 0}));
  PairWorkspace reread(state.Languages, random, state.SavedRefs, state.Writers);
  ASSERT_TRUE(reread.LoadWorkspace());
  EXPECT_FALSE(reread.FindCaseSensitive);
  EXPECT_EQ(test::ReadBytes(SearchHistoryPath(home.Path())), "house\r\nwalk\r\nBewegung\r\n");

  // The next dialog offers the history, with the field empty.
  FindDialog again(state, hits, messages, files);
  EXPECT_EQ(again.FindCombo->count(), 3);
  EXPECT_EQ(again.FindCombo->currentText(), "");
}

// The term is looked for in each language's own encoding: Japanese in a Unicode language, Greek in one of
// Windows-1253, without regard to case by that code page's letters.
TEST_F(FindDialogTest, ATermOfAnyScriptIsFoundInEachLanguagesEncoding) {
  english.ConvertToUnicode();
  german.Charset = 161;
  WriteTableHere("scripts.dat", {test::MakeEntry(20, {"\xE7\x8A\xAC"}, {"\xF3\xEA\xFD\xEB\xEF\xF2"}),  // 犬, σκύλος
                                 test::MakeEntry(21, {"\xE7\x8C\xAB"}, {"\xE3\xDC\xF4\xE1"})});        // 猫, γάτα
  state.Workspace.FindSource.SetSelectedFiles("scripts.dat");
  state.Workspace.FindCaseSensitive = false;
  FindDialog form(state, hits, messages, files);
  const struct {
    const char* Term;
    std::vector<int> Ids;
  } cases[] = {{"\xE7\x8A\xAC", {20}},                              // 犬
               {"\xCE\xA3\xCE\x9A\xCE\x8E\xCE\x9B\xCE\x9F", {20}},  // ΣΚΎΛΟ
               {"\xCE\xB3\xCE\xAC\xCF\x84\xCE\xB1", {21}},          // γάτα
               {"\xD0\x96", {}}};                                   // Ж, which neither holds
  for (const auto& c : cases) {
    Find(form, QString::fromUtf8(c.Term));
    EXPECT_EQ(hits.Ids, c.Ids) << c.Term;
  }
  EXPECT_TRUE(messages.Errors.empty());
}

TEST_F(FindDialogTest, EscapeAbortsAtAStepAndClosingWaitsForTheSearch) {
  WriteTableHere("many.dat", test::Numbered(100, 200, "walk "));
  state.Workspace.FindSource.SetSelectedFiles("many.dat");
  FindDialog form(state, hits, messages, files);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  bool searchingSeen = false, stillOpen = false;
  // Runs at the first progress step, when the walk processes events.
  QTimer::singleShot(0, &form, [&] {
    searchingSeen = form.Searching() && form.AbortButton->isEnabled() && !form.FindButton->isEnabled() &&
                    form.BusyIndicator->isVisible() && form.StatusLabel->text() == Text(TextId::FindSearching);
    form.close();
    form.CloseButton->click();
    stillOpen = form.isVisible();
    QTest::keyClick(&form, Qt::Key_Escape);
  });
  Find(form, "walk");
  EXPECT_TRUE(searchingSeen);
  EXPECT_TRUE(stillOpen);
  // 200 entries: a step every 6; the entry at the step is not examined.
  EXPECT_EQ(hits.Ids.size(), 5u);
  EXPECT_EQ(form.StatusLabel->text(), Text(TextId::FindHits) + " 5 " + Text(TextId::FindHitsEntries));
  EXPECT_FALSE(form.Searching());
  EXPECT_FALSE(form.BusyIndicator->isVisible());
  EXPECT_EQ(form.Progress->value(), 0);
  EXPECT_FALSE(state.Workspace.FindSource.IsOpen());

  // Idle, Escape closes.
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace nalo
