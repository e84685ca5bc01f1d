#include "core/Clock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "TestUtil.h"

namespace nalo::test {
namespace {

using namespace std::chrono;

TEST(Clock, NaloNowSetsTheTimeWhenItHoldsOne) {
  {
    const ScopedEnv now("NALO_NOW", "2024-05-01T09:30:12Z");
    EXPECT_EQ(ProgramNow(), sys_days(2024y / May / 1) + 9h + 30min + 12s);
  }
  {
    const ScopedEnv now("NALO_NOW", "2024-02-29T23:59");
    EXPECT_EQ(ProgramNow(), sys_days(2024y / February / 29) + 23h + 59min);
  }
  for (const char* wrong : {"2023-02-29T10:00:00Z", "2024-05-01", "yesterday", "2024-05-01T24:00:00Z"}) {
    const ScopedEnv now("NALO_NOW", wrong);
    EXPECT_LT(abs(ProgramNow() - system_clock::now()), 1min) << wrong;
  }
}

// The learner's day begins at 4:00 local time, also where the clock is not UTC.
TEST(Clock, TheLearnersDayBeginsAtFourInTheMorningLocalTime) {
  struct Case {
    const char* Zone;
    sys_seconds Utc;
    sys_days Day;
  };
  const sys_days may1 = 2024y / May / 1;
  const Case cases[] = {
      {"UTC", may1 + 3h + 59min + 59s, may1 - days(1)},
      {"UTC", may1 + 4h, may1},
      {"UTC", may1 + 23h + 59min, may1},
      // Berlin is UTC+2 in May: 4:00 there is 2:00 UTC.
      {"Europe/Berlin", may1 + 1h + 59min, may1 - days(1)},
      {"Europe/Berlin", may1 + 2h, may1},
      {"Europe/Berlin", may1 + 23h, may1},  // 1:00 of May 2 there
  };
  for (const Case& c : cases) {
    const ScopedEnv zone("TZ", c.Zone);
    ::tzset();
    EXPECT_EQ(LearnerDay(c.Utc), c.Day) << c.Zone << " " << c.Utc.time_since_epoch().count();
  }
  ::tzset();
}

}  // namespace
}  // namespace nalo::test
