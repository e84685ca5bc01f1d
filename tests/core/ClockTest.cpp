// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace nalo {
namespace {

using namespace std::chrono_literals;

// Checks how times are parsed and printed, which learner's day a time belongs to, and where the
// program's clock comes from. The tests write their times as text and turn them into UtcTime here,
// so they lean on ParseTime; a text it refuses fails the test and gives the epoch, so that the
// test can go on.
UtcTime At(std::string_view text) {
  const auto t = ParseTime(text);
  EXPECT_TRUE(t) << text;
  return t.value_or(UtcTime{});
}

TEST(Clock, ADayBeginsAtFourInTheMorningLocalTime) {
  struct Case {
    const char* utc;
    std::chrono::seconds offset;
    const char* day;
  };
  // The offset is added and four hours are taken off before the date is read: 02:59 UTC in Berlin
  // is 03:59, still February 28. The row before 1970 needs rounding down, as rounding towards zero
  // would give January 1.
  for (const Case& c : std::vector<Case>{
           {"2025-03-01T03:59:59.999Z", 0s, "2025-02-28"},
           {"2025-03-01T04:00:00Z", 0s, "2025-03-01"},
           // Berlin in winter: 03:00 UTC is 04:00 there.
           {"2025-03-01T02:59:00Z", 1h, "2025-02-28"},
           {"2025-03-01T03:00:00Z", 1h, "2025-03-01"},
           // New York: late in the evening of the 1st is still the 1st.
           {"2025-03-02T03:30:00Z", -5h, "2025-03-01"},
           {"2025-03-02T09:00:00Z", -5h, "2025-03-02"},
           {"1969-12-31T12:00:00Z", 0s, "1969-12-31"},
       }) {
    SCOPED_TRACE(c.utc);
    EXPECT_EQ(DayText(LearnerDay(At(c.utc), c.offset)), c.day);
  }
  // Learner's days are consecutive numbers, so their difference counts days, not spans of 24
  // hours: these times are only five hours apart.
  EXPECT_EQ(LearnerDay(At("2025-03-02T04:00:00Z"), 0s) - LearnerDay(At("2025-03-01T23:00:00Z"), 0s), 1);
}

TEST(Clock, IsoTimesAreReadAndWritten) {
  struct Case {
    const char* text;
    const char* utc;  // empty: refused
  };
  // Digits past the millisecond are cut off, a time without a zone is UTC, and an offset is
  // subtracted: 04:00 at -0530 is 09:30 UTC.
  for (const Case& c : std::vector<Case>{
           {"2025-03-01T09:30:00Z", "2025-03-01T09:30:00.000Z"},
           {"2025-03-01T09:30:00.25Z", "2025-03-01T09:30:00.250Z"},
           {"2025-03-01T09:30:00.123456Z", "2025-03-01T09:30:00.123Z"},
           {"2025-03-01T09:30Z", "2025-03-01T09:30:00.000Z"},
           {"2025-03-01T10:30:00+01:00", "2025-03-01T09:30:00.000Z"},
           {"2025-03-01T04:00:00-0530", "2025-03-01T09:30:00.000Z"},
           {"2025-03-01 09:30:00", "2025-03-01T09:30:00.000Z"},
           {"2025-03-01", "2025-03-01T00:00:00.000Z"},
           {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00.000Z"},
           {"2025-02-29T00:00:00Z", ""},
           {"2025-03-01T24:00:00Z", ""},
           {"2025-03-01T09:30:00Zx", ""},
           {"2025-3-1", ""},
           {"tomorrow", ""},
           {"", ""},
       }) {
    SCOPED_TRACE(c.text);
    const auto t = ParseTime(c.text);
    if (*c.utc == 0) {
      EXPECT_FALSE(t);
    } else {
      ASSERT_TRUE(t);
      EXPECT_EQ(TimeText(*t), c.utc);
    }
  }
}

TEST(Clock, NaloNowSetsTheProgramsClock) {
  std::string problem;
  ::setenv("NALO_NOW", "2030-06-15T08:00:00Z", 1);
  const auto clock = ProgramClock(problem);
  ASSERT_TRUE(clock);
  EXPECT_GE(clock->Now(), At("2030-06-15T08:00:00Z"));
  // The clock may run on from the time set, so the test allows a minute.
  EXPECT_LT(clock->Now(), At("2030-06-15T08:01:00Z"));

  ::setenv("NALO_NOW", "next week", 1);
  EXPECT_FALSE(ProgramClock(problem));
  // The message must quote the value that could not be read.
  EXPECT_NE(problem.find("next week"), std::string::npos);

  ::unsetenv("NALO_NOW");
  const auto system = ProgramClock(problem);
  ASSERT_TRUE(system);
  EXPECT_GT(system->Now(), At("2025-01-01"));
}

}  // namespace
}  // namespace nalo
