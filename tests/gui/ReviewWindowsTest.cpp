// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "../core/PairFixture.h"
#include "GuiTestUtil.h"
#include "core/review/ReviewLog.h"
#include "gui/dialogs/UiText.h"
#include "gui/review/PracticeCalendar.h"
#include "gui/review/ReviewSettingsDialog.h"
#include "gui/review/StatisticsWindow.h"

namespace nalo::test {
namespace {

namespace fs = std::filesystem;

// Tests the statistics window and the review settings dialog against a review log in the program
// folder of the fixture. The tests first write answers to the log, then open a window on the same
// state, and finally read its widgets or reopen the log to see what was stored. Answers are dated
// relative to today, which is taken once when the fixture is built, so that rows and calendar days
// can be predicted.
class ReviewWindowsTest : public PairFixture {
 protected:
  ReviewWindowsTest() : today(Today(*state.Time)) {}

  // An answer to entry id on the learner day that lies back days before today.
  void Record(std::int32_t id, int back, Grade grade) {
    // The log object lives only for this call, so the answer is written before a window opens the
    // same file.
    ReviewLog log(home / ReviewLog::kFileName, ReviewLog::Access::Write);
    ReviewAnswer answer;
    answer.Entry = {id, 7, -id};
    answer.Day = today - back;
    // Day counts whole days, so adding 12 hours puts the time in the middle of that day, away from
    // its borders.
    answer.Time = UtcTime(std::chrono::days(answer.Day) + std::chrono::hours(12));
    answer.Grade = grade;
    // The verdict has to agree with the grade: Again is a wrong answer, the other grades are right
    // ones.
    answer.Verdict = grade == Grade::Again ? VerdictKind::Wrong : VerdictKind::Right;
    // A failing ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_TRUE(log.Record(ReviewPair::Of(english, german), answer));
  }
  static QString Cell(const QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }
  QString Text(TextId id) const { return UiText(state.Interface, id); }

  int today;
  ScriptedMessages messages;
};

TEST_F(ReviewWindowsTest, TheStatisticsShowTheFiguresOfThePairAndOfEachTable) {
  WriteTableHere("nouns.dat", Numbered(1, 4, "n"));
  WriteTableHere("verbs.dat", Numbered(5, 2, "v"));
  // Entry 1 is answered three days ago, entries 1 and 2 yesterday and entry 5 today. That makes
  // three days with reviews, and yesterday has 1 wrong answer out of 2.
  Record(1, 3, Grade::Good);
  Record(1, 1, Grade::Again);
  Record(2, 1, Grade::Good);
  Record(5, 0, Grade::Easy);
  std::vector<fs::path> tables;
  // Statistics() also fills tables with the paths it covered. The names are made from that list in
  // the same order, one for each table.
  std::optional<ReviewStatistics> statistics = state.Reviews.Statistics(tables);
  ASSERT_TRUE(statistics);
  ASSERT_EQ(tables.size(), 2u);
  std::vector<QString> names;
  for (const fs::path& table : tables) names.push_back(QString::fromStdString(table.filename().string()));
  StatisticsWindow window(state, *statistics, names);
  window.show();

  // The whole pair comes first, then one item for each of the two tables.
  ASSERT_EQ(window.ScopeCombo->count(), 3);
  EXPECT_EQ(window.ScopeCombo->itemText(0), Text(TextId::StatisticsWholePair));
  // Reviews a day, the newest first: date, right, wrong, reviews.
  ASSERT_EQ(window.ReviewsTable->rowCount(), 3);
  EXPECT_EQ(Cell(window.ReviewsTable, 0, 0), QString::fromStdString(DayText(today)));
  EXPECT_EQ(Cell(window.ReviewsTable, 1, 2), "1");
  EXPECT_EQ(Cell(window.ReviewsTable, 1, 3), "2");
  EXPECT_EQ(window.EntriesTable->rowCount(), 3);
  EXPECT_EQ(Cell(window.EntriesTable, 0, 1), "3");  // new: 3, 4 and 6
  EXPECT_EQ(Cell(window.EntriesTable, 1, 1), "3");  // learning
  EXPECT_EQ(window.ForecastTable->rowCount(), kForecastDays);
  EXPECT_EQ(window.RetentionTable->rowCount(), static_cast<int>(std::size(kStatisticsPeriods)));
  EXPECT_EQ(window.Calendar->ReviewsOn(today - 1), 2);
  EXPECT_EQ(window.CalendarTable->rowCount(), 3);

  // One table: only its entries and their reviews.
  window.ScopeCombo->setCurrentIndex(window.ScopeCombo->findText("verbs.dat"));
  // Of verbs.dat only entry 5 was answered, once and rightly, which leaves one day. Entry 6 is its
  // only new entry, and yesterday's two reviews belong to nouns.dat.
  ASSERT_EQ(window.ReviewsTable->rowCount(), 1);
  EXPECT_EQ(Cell(window.ReviewsTable, 0, 1), "1");
  EXPECT_EQ(Cell(window.EntriesTable, 0, 1), "1");
  EXPECT_EQ(window.Calendar->ReviewsOn(today - 1), 0);
  window.PeriodCombo->setCurrentIndex(2);
  EXPECT_EQ(window.ReviewsTable->rowCount(), 1);
}

TEST_F(ReviewWindowsTest, StatisticsOfALogThatCantBeReadAreReportedInstead) {
  // A folder stands where the log file belongs, so the log can't be read as a file.
  fs::create_directories(home / ReviewLog::kFileName);
  ShowStatistics(state, nullptr, &messages);
  ASSERT_EQ(messages.Errors.size(), 1u);
  // Only the fixed first line is compared; the text after the line break tells the cause and may
  // vary.
  EXPECT_TRUE(messages.Errors[0].startsWith(Text(TextId::ErrorStatisticsUnread) + "\n"));
}

TEST_F(ReviewWindowsTest, ReviewSettingsAreStoredInTheLogAndOptimizeRefusesTooFewReviews) {
  // Two answers are logged, but the message below counts only 1 of them toward the 400 that it
  // asks for.
  Record(1, 3, Grade::Good);
  Record(1, 1, Grade::Good);
  {
    ReviewSettingsDialog form(state, messages);
    EXPECT_DOUBLE_EQ(form.RetentionEdit->value(), 90.0);
    EXPECT_EQ(form.MaximumIntervalEdit->value(), 36500);
    EXPECT_EQ(form.NewPerDayEdit->value(), 20);
    EXPECT_EQ(form.ParametersLabel->text(), Text(TextId::ReviewSettingsDefaultParameters));
    // The parameters are still the default ones, so there is nothing to reset.
    EXPECT_FALSE(form.DefaultsButton->isEnabled());
    form.OptimizeButton->click();
    EXPECT_EQ(form.FitMessage->text(), Text(TextId::OptimizeTooFewReviews).arg(400).arg(1));
    form.RetentionEdit->setValue(85.5);
    form.NewPerDayEdit->setValue(5);
    // Cancel must drop both edits: the log read afterwards still gives the default settings,
    // although it already holds reviews.
    form.CancelButton->click();
  }
  EXPECT_EQ(ReviewLog(home / ReviewLog::kFileName, ReviewLog::Access::Read).Settings(), ReviewSettings{});

  ReviewSettingsDialog form(state, messages);
  form.RetentionEdit->setValue(85.5);
  form.MaximumIntervalEdit->setValue(365);
  form.NewPerDayEdit->setValue(5);
  form.OkButton->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  const ReviewSettings stored = ReviewLog(home / ReviewLog::kFileName, ReviewLog::Access::Read).Settings();
  // The dialog shows the retention in percent and the log stores a fraction, so 85.5 becomes
  // 0.855.
  EXPECT_DOUBLE_EQ(stored.DesiredRetention, 0.855);
  EXPECT_EQ(stored.MaximumInterval, 365);
  EXPECT_EQ(stored.NewPerDay, 5);
  EXPECT_TRUE(messages.Errors.empty());
}

TEST_F(ReviewWindowsTest, OptimizeFitsTheLogWithAbortAndOkKeepsTheFit) {
  // 50 directions of 11 reviews each, a day or more apart: remembered after short gaps, forgotten after long.
  std::vector<ReviewAnswer> answers;
  // This makes 550 answers. Even without the first one of each entry 500 are left, enough for the
  // 400 that the fit asks for.
  for (std::int32_t id = 1; id <= 50; ++id) {
    // An entry's last answer comes after ten gaps of at most 30 days, so it lies at least 100 days
    // before today and never in the future.
    int day = today - 400;
    for (int k = 0; k < 11; ++k) {
      ReviewAnswer answer;
      answer.Entry = {id, 7, -id};
      answer.Day = day;
      answer.Time = UtcTime(std::chrono::days(day) + std::chrono::hours(12));
      // The gap depends only on id and k, so each run builds the same series, from 1 to 30 days:
      // entry 1 starts with gaps of 8, 21 and 4 days.
      const int gap = 1 + (id * 7 + k * 13) % 30;
      answer.Grade = gap > 20 ? Grade::Again : Grade::Good;
      answer.Verdict = answer.Grade == Grade::Again ? VerdictKind::Wrong : VerdictKind::Right;
      answers.push_back(answer);
      day += gap;
    }
  }
  ASSERT_TRUE(ReviewLog(home / ReviewLog::kFileName, ReviewLog::Access::Write)
                  .RecordAll(ReviewPair::Of(english, german), answers));

  ReviewSettingsDialog form(state, messages);
  // The click on Optimize returns only when the fit has ended, so Abort has to be scheduled before
  // it. The timer fires as soon as events are handled during the fit.
  QTimer::singleShot(0, form.AbortButton, &QPushButton::click);
  form.OptimizeButton->click();
  EXPECT_EQ(form.FitMessage->text(), Text(TextId::OptimizeStopped));
  EXPECT_EQ(form.ParametersLabel->text(), Text(TextId::ReviewSettingsDefaultParameters));

  // The same dialog must be able to fit again after a stopped run.
  form.OptimizeButton->click();
  // The message has places for figures that the test can't foresee, so only the text before the
  // first % is compared.
  EXPECT_TRUE(form.FitMessage->text().startsWith(Text(TextId::OptimizeImproved).section(QChar('%'), 0, 0)))
      << form.FitMessage->text().toStdString();
  EXPECT_EQ(form.ParametersLabel->text(), Text(TextId::ReviewSettingsFittedParameters));
  EXPECT_TRUE(form.DefaultsButton->isEnabled());
  EXPECT_FALSE(form.FitBar->isVisible());
  form.OkButton->click();
  const ReviewSettings stored = ReviewLog(home / ReviewLog::kFileName, ReviewLog::Access::Read).Settings();
  // The log is read through a new object, so this compares what reached the file. Equality alone
  // would also hold if both sides had kept the defaults, which the next check rules out.
  EXPECT_EQ(stored.Parameters, form.Settings().Parameters);
  EXPECT_NE(stored.Parameters, kDefaultModelParameters);
}

}  // namespace
}  // namespace nalo::test
