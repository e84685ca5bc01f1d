// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A calendar of the days practised: one square a day, a column a week, the last year up to today; the more
// reviews a day had, the stronger its colour.

#include <QWidget>
#include <vector>

#include "core/review/ReviewStatistics.h"

namespace nalo {

class PracticeCalendar : public QWidget {
  Q_OBJECT

 public:
  explicit PracticeCalendar(QWidget* parent = nullptr);

  // The days with reviews (any order) and today, the last day shown.
  void SetDays(const std::vector<DayReviews>& days, int today);
  // The reviews of day; 0 for a day not practised.
  int ReviewsOn(int day) const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<int> reviews_;  // by day, from the first day shown
  int firstDay_ = 0;
  int most_ = 0;
};

}  // namespace nalo
