// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The progress of the learner in the current pair: reviews a day with their right and wrong answers, the true
// retention against the desired one, the due forecast, the entries new, learning and known, and the days
// practised. Each chart has its numbers on a tab beside it; the figures are the whole pair's or one table's.

#include <QString>
#include <vector>

#include "core/review/ReviewStatistics.h"
#include "gui/dialogs/DialogBase.h"

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace nalo {

class MessageService;
class PracticeCalendar;
class ProgramState;

class StatisticsWindow : public DialogBase {
  Q_OBJECT

 public:
  // The figures of statistics, with the names of the tables that its per-table figures belong to.
  StatisticsWindow(ProgramState& state, ReviewStatistics statistics, std::vector<QString> tableNames,
                   QWidget* parent = nullptr);
  ~StatisticsWindow() override;

  QLabel* ScopeLabel;
  QComboBox* ScopeCombo;   // the whole pair, then each table
  QComboBox* PeriodCombo;  // the days of the reviews chart
  QTabWidget* Tabs;
  QChartView* ReviewsChart;
  QTableWidget* ReviewsTable;
  QChartView* RetentionChart;
  QTableWidget* RetentionTable;
  QChartView* ForecastChart;
  QTableWidget* ForecastTable;
  QChartView* EntriesChart;
  QTableWidget* EntriesTable;
  PracticeCalendar* Calendar;
  QTableWidget* CalendarTable;
  QPushButton* CloseButton;

 private:
  // A tab of the window: the chart and, on a tab beside it, its numbers.
  QWidget* ChartTab(QWidget* chart, QTableWidget* numbers);
  const ReviewFigures& Figures() const;
  void ShowFigures();
  void ShowReviews();
  void ShowRetention();
  void ShowForecast();
  void ShowEntries();
  void ShowCalendar();
  QString Text(TextId id) const;

  ProgramState& state_;
  ReviewStatistics statistics_;
};

// Opens the statistics of the current pair; a log that can't be read is reported instead.
void ShowStatistics(ProgramState& state, QWidget* parent, MessageService* messages = nullptr);

}  // namespace nalo
