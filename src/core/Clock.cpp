// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Clock.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>

namespace nalo {
namespace chr = std::chrono;
namespace {

// Turns instants into learner days and text, reads ISO 8601 times back, and picks the clock that
// supplies the instants. The parser works with a cursor: Digits and Take move pos past what they
// accept, and each step of ParseTime and ReadOffset goes on from there, so the order of the calls
// is the grammar. Today asks the clock for an instant and for the offset at that same instant, and
// LearnerDay reduces both to a day number. ProgramClock sends NALO_NOW through ParseTime to start
// a StartedClock.
constexpr chr::hours kDayStart{4};

// Reads exactly count digits at pos.
std::optional<int> Digits(std::string_view text, std::size_t& pos, std::size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  // pos moves only once all the digits are read, so a failed call leaves it where it was.
  pos += count;
  return value;
}

bool Take(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// "Z", nothing (both UTC) or an offset "+01:00", "-0530" from UTC.
std::optional<chr::minutes> ReadOffset(std::string_view text, std::size_t& pos) {
  // The test for the end of the text must come before the next line, which reads text[pos].
  if (Take(text, pos, 'Z') || pos == text.size()) return chr::minutes(0);
  if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
  const bool ahead = text[pos++] == '+';
  const auto hours = Digits(text, pos, 2);
  if (!hours || *hours > 23) return std::nullopt;
  static_cast<void>(Take(text, pos, ':'));  // the colon is optional
  const auto minutes = Digits(text, pos, 2);
  if (!minutes || *minutes > 59) return std::nullopt;
  const chr::minutes offset = chr::hours(*hours) + chr::minutes(*minutes);
  // "-0530" gives -330 minutes; ParseTime subtracts this value to reach UTC.
  return ahead ? offset : -offset;
}

}  // namespace

UtcTime SystemClock::Now() const {
  return chr::time_point_cast<chr::milliseconds>(chr::system_clock::now());
}

chr::seconds SystemClock::UtcOffset(UtcTime t) const {
  const time_t seconds = chr::system_clock::to_time_t(t);
  tm local{};
  // When the conversion fails, local time is taken to be UTC.
  if (!localtime_r(&seconds, &local)) return chr::seconds(0);
  return chr::seconds(local.tm_gmtoff);
}

StartedClock::StartedClock(UtcTime start) : start_(start), started_(chr::steady_clock::now()) {}

UtcTime StartedClock::Now() const {
  // The steady clock measures the time passed, so setting the system clock during a run doesn't
  // shift this one.
  return start_ + chr::duration_cast<chr::milliseconds>(chr::steady_clock::now() - started_);
}

int LearnerDay(UtcTime t, chr::seconds utcOffset) {
  // Moving 4:00 back to midnight lets a plain calendar day serve: 02:30 UTC on 2 March with an
  // offset of one hour is 03:30 local time, which becomes 23:30 on 1 March. The floor rounds down
  // before 1970 too, where a plain cast would round towards day 0.
  const auto local = t + utcOffset - kDayStart;
  return static_cast<int>(chr::floor<chr::days>(local).time_since_epoch().count());
}

int Today(const Clock& clock) {
  const UtcTime now = clock.Now();
  return LearnerDay(now, clock.UtcOffset(now));
}

std::string DayText(int day) {
  const chr::year_month_day date{chr::sys_days(chr::days(day))};
  char text[16];
  const int year = static_cast<int>(date.year());
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", year, static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

std::string TimeText(UtcTime t) {
  // The floor keeps the time of day from being negative: one millisecond before 1970 is day -1 at
  // 23:59:59.999. DayText gets a UTC calendar day here, without the shift by four hours.
  const auto day = chr::floor<chr::days>(t);
  const chr::hh_mm_ss clock{t - day};
  char text[48];
  std::snprintf(text, sizeof text, "%sT%02d:%02d:%02d.%03dZ",
                DayText(static_cast<int>(day.time_since_epoch().count())).c_str(),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()), static_cast<int>(clock.subseconds().count()));
  return text;
}

std::optional<UtcTime> ParseTime(std::string_view text) {
  std::size_t pos = 0;
  const auto year = Digits(text, pos, 4);
  if (!year || !Take(text, pos, '-')) return std::nullopt;
  const auto month = Digits(text, pos, 2);
  if (!month || !Take(text, pos, '-')) return std::nullopt;
  const auto day = Digits(text, pos, 2);
  if (!day) return std::nullopt;
  const chr::year_month_day date{chr::year(*year), chr::month(static_cast<unsigned>(*month)),
                                 chr::day(static_cast<unsigned>(*day))};
  // Digits checks no ranges, so month 13 or 30 February is refused here.
  if (!date.ok()) return std::nullopt;
  chr::milliseconds within{0};
  // A date alone stands for midnight UTC.
  if (pos < text.size()) {
    if (!Take(text, pos, 'T') && !Take(text, pos, ' ')) return std::nullopt;
    const auto hours = Digits(text, pos, 2);
    if (!hours || *hours > 23 || !Take(text, pos, ':')) return std::nullopt;
    const auto minutes = Digits(text, pos, 2);
    if (!minutes || *minutes > 59) return std::nullopt;
    within = chr::hours(*hours) + chr::minutes(*minutes);
    if (Take(text, pos, ':')) {
      const auto seconds = Digits(text, pos, 2);
      if (!seconds || *seconds > 59) return std::nullopt;
      within += chr::seconds(*seconds);
      if (Take(text, pos, '.') || Take(text, pos, ',')) {
        // Milliseconds: the first three digits of the fraction count, further ones are dropped.
        int digits = 0;
        int fraction = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
          if (digits < 3) fraction = fraction * 10 + (text[pos] - '0');
          ++digits;
          ++pos;
        }
        if (digits == 0) return std::nullopt;
        // Pads a short fraction to milliseconds: ".5" is read as 5 and becomes 500, while ".1239"
        // has stopped at 123 and needs no padding.
        for (int i = digits; i < 3; ++i) fraction *= 10;
        within += chr::milliseconds(fraction);
      }
    }
    const auto offset = ReadOffset(text, pos);
    if (!offset) return std::nullopt;
    // "00:30+01:00" leaves -30 minutes here, which the sum below carries into the previous day.
    within -= *offset;
  }
  // Anything left after a complete time, as in "09:30Zx", makes the whole text invalid.
  if (pos != text.size()) return std::nullopt;
  return UtcTime(chr::sys_days(date)) + within;
}

std::unique_ptr<Clock> ProgramClock(std::string& problem) {
  const char* now = std::getenv("NALO_NOW");
  // An empty NALO_NOW counts as unset.
  if (!now || !*now) return std::make_unique<SystemClock>();
  const auto start = ParseTime(now);
  if (!start) {
    problem = std::string("NALO_NOW is not an ISO 8601 time such as 2025-03-01T09:30:00Z: ") + now;
    return nullptr;
  }
  return std::make_unique<StartedClock>(*start);
}

std::unique_ptr<Clock> ProgramClock() {
  std::string problem;
  std::unique_ptr<Clock> clock = ProgramClock(problem);
  return clock ? std::move(clock) : std::make_unique<SystemClock>();
}

}  // namespace nalo
