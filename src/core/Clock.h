// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The programs' time: instants in UTC, the learner's days (a day begins at 4:00 local time, so that a session
// after midnight still counts to the evening before) and the clock they are read from, which NALO_NOW can set.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nalo {

// An instant in UTC, to the millisecond.
using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual UtcTime Now() const = 0;
  // How far local time was ahead of UTC at t, summer time included.
  virtual std::chrono::seconds UtcOffset(UtcTime t) const = 0;
};

// The system's clock and time zone.
class SystemClock : public Clock {
 public:
  UtcTime Now() const override;
  std::chrono::seconds UtcOffset(UtcTime t) const override;
};

// The system's time zone, with a clock that started at a given instant and runs on from there.
class StartedClock : public SystemClock {
 public:
  explicit StartedClock(UtcTime start);
  UtcTime Now() const override;

 private:
  UtcTime start_;
  std::chrono::steady_clock::time_point started_;
};

// The day number of instant t for a learner whose local time is utcOffset ahead of UTC: the days since
// 1970-01-01, each from 4:00 local time to 4:00 the next morning.
int LearnerDay(UtcTime t, std::chrono::seconds utcOffset);
int Today(const Clock& clock);
// "2025-03-01": the calendar date on which a learner day begins.
std::string DayText(int day);
// "2025-03-01T09:30:00.250Z".
std::string TimeText(UtcTime t);
// An ISO 8601 time: a date, or a date with hours and minutes, optional seconds and fraction, and "Z" or an
// offset such as "+01:00" (a time without either is taken as UTC).
std::optional<UtcTime> ParseTime(std::string_view text);

// The clock of the programs: the system's, or, when the environment variable NALO_NOW holds an ISO 8601 time,
// one that starts there (for trying a schedule out). A NALO_NOW that isn't a time gives no clock and says so in
// problem.
std::unique_ptr<Clock> ProgramClock(std::string& problem);
// The same clock, or the system's when NALO_NOW isn't a time (whoever must say so asks the one above).
std::unique_ptr<Clock> ProgramClock();

}  // namespace nalo
