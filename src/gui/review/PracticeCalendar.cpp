// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/review/PracticeCalendar.h"

#include <QPainter>
#include <algorithm>

namespace nalo {
namespace {

constexpr int kWeeks = 53;
constexpr int kCell = 12;
constexpr int kGap = 2;
constexpr int kMargin = 8;

// Day 0 (1970-01-01) was a Thursday: Monday is row 0.
int Weekday(int day) {
  return ((day + 3) % 7 + 7) % 7;
}

}  // namespace

PracticeCalendar::PracticeCalendar(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
}

void PracticeCalendar::SetDays(const std::vector<DayReviews>& days, int today) {
  // The columns end with the week of today, so the first day shown is a Monday.
  firstDay_ = today - Weekday(today) - (kWeeks - 1) * 7;
  reviews_.assign(static_cast<std::size_t>(today - firstDay_ + 1), 0);
  most_ = 0;
  for (const DayReviews& d : days) {
    if (d.Day < firstDay_ || d.Day > today) continue;
    int& count = reviews_[static_cast<std::size_t>(d.Day - firstDay_)];
    count = d.Right + d.Wrong;
    most_ = std::max(most_, count);
  }
  update();
}

int PracticeCalendar::ReviewsOn(int day) const {
  const int k = day - firstDay_;
  return k >= 0 && k < static_cast<int>(reviews_.size()) ? reviews_[static_cast<std::size_t>(k)] : 0;
}

QSize PracticeCalendar::sizeHint() const {
  return {2 * kMargin + kWeeks * (kCell + kGap), 2 * kMargin + 7 * (kCell + kGap)};
}

void PracticeCalendar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor empty = palette().color(QPalette::Midlight);
  const QColor full = palette().color(QPalette::Highlight);
  for (std::size_t k = 0; k < reviews_.size(); ++k) {
    const int day = firstDay_ + static_cast<int>(k);
    const int column = static_cast<int>(k) / 7;
    const QRect cell(kMargin + column * (kCell + kGap), kMargin + Weekday(day) * (kCell + kGap), kCell, kCell);
    QColor colour = empty;
    if (reviews_[k] > 0) {
      // A quarter of the full colour for the first review, the full colour for the busiest day.
      colour = full;
      colour.setAlphaF(0.25f + 0.75f * static_cast<float>(reviews_[k]) / static_cast<float>(most_));
    }
    painter.fillRect(cell, colour);
  }
}

}  // namespace nalo
