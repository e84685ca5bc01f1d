#pragma once
// The program's clock and the learner's day.

#include <chrono>

namespace nalo {

using TimePoint = std::chrono::system_clock::time_point;

// The time now: the time that NALO_NOW holds when it is set (ISO 8601 in UTC, such as 2024-05-01T09:30:00Z), so
// that a run can be placed on any day; otherwise the system clock.
TimePoint ProgramNow();

// The learner's day of a time: a day begins at 4:00 local time, so that work past midnight still counts for the
// evening it belongs to.
std::chrono::sys_days LearnerDay(TimePoint time);

}  // namespace nalo
