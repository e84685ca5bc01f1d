#include "core/Clock.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string_view>

namespace nalo {
namespace {

using namespace std::chrono;

// A number of exactly `digits` digits at text[at].
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t digits) {
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  const char* begin = text.data() + at;
  const auto [end, error] = std::from_chars(begin, begin + digits, value);
  if (error != std::errc() || end != begin + digits) return std::nullopt;
  return value;
}

// YYYY-MM-DDTHH:MM:SS with an optional Z; the seconds may be left out.
std::optional<TimePoint> ParseUtcTime(std::string_view text) {
  if (text.ends_with('Z')) text.remove_suffix(1);
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':') return std::nullopt;
  if (text.size() == 19 && text[16] != ':') return std::nullopt;
  const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2);
  const auto s = text.size() == 19 ? Digits(text, 17, 2) : std::optional<int>(0);
  if (!y || !mo || !d || !h || !mi || !s || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  const year_month_day date{year(*y), month(static_cast<unsigned>(*mo)), day(static_cast<unsigned>(*d))};
  if (!date.ok()) return std::nullopt;
  return sys_days(date) + hours(*h) + minutes(*mi) + seconds(*s);
}

}  // namespace

TimePoint ProgramNow() {
  if (const char* now = std::getenv("NALO_NOW"); now && *now)
    if (const std::optional<TimePoint> set = ParseUtcTime(now)) return *set;
  return system_clock::now();
}

sys_days LearnerDay(TimePoint time) {
  const std::time_t t = system_clock::to_time_t(time);
  std::tm local{};
  const seconds offset(localtime_r(&t, &local) ? local.tm_gmtoff : 0);
  return floor<days>(time + offset - hours(4));
}

}  // namespace nalo
