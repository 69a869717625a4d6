/*
 * Converts between Unix milliseconds and calendar dates with integer arithmetic on day counts,
 * taking the UTC offset as a parameter so that results do not depend on the machine's time zone.
 * The system clock supplies the real time and offset, and the current clock is the running
 * Runtime's if there is one.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the very end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Gives the day of the March-based year, with March 1 as 0 and April 1 as (153 + 2) / 5 = 31.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // The constant shifts day 0 to 1970-01-01: that date has era 4 and doe 135080, and 4 * 146097 +
  // 135080 = 719468.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes out the leap days before dividing by 365; for 1970-01-01, 134991 / 365 gives year 369 of
  // the era.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yy + (m <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DateTime DateTime::FromUnixMillis(int64_t unixMillis, int utcOffsetMinutes) {
  DateTime t;
  t.unixMillis = unixMillis;
  t.utcOffsetMinutes = utcOffsetMinutes;
  int64_t local = unixMillis + int64_t{utcOffsetMinutes} * 60'000;
  int64_t days = FloorDiv(local, 86'400'000);
  int64_t msOfDay = local - days * 86'400'000;
  CivilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(msOfDay / 3'600'000);
  t.minute = static_cast<int>(msOfDay / 60'000 % 60);
  t.second = static_cast<int>(msOfDay / 1000 % 60);
  t.millisecond = static_cast<int>(msOfDay % 1000);
  // Sunday is 0, so day 0 gives 11 % 7 = 4. Adding 11 also keeps the negative remainders of
  // earlier days positive.
  t.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  t.dayOfYear = static_cast<int>(days - DaysFromCivil(t.year, 1, 1) + 1);
  return t;
}

int64_t DateTime::ToUnixMillis(int year, int month, int day, int hour, int minute, int second,
                               int utcOffsetMinutes) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  // The offset is subtracted to get back to UTC: 07:00 on 1970-01-01 at offset 420 gives 0.
  int64_t secs = days * 86'400 + int64_t{hour} * 3600 + int64_t{minute} * 60 + second -
                 int64_t{utcOffsetMinutes} * 60;
  return secs * 1000;
}

std::string DateTime::ToString() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buf;
}

int64_t SystemClock::UnixMillis() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int SystemClock::LocalUtcOffsetMinutes() const {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  if (!localtime_r(&now, &tm)) return 0;
  // tm_gmtoff is in seconds, positive east of UTC, and includes any daylight saving in force now.
  return static_cast<int>(tm.tm_gmtoff / 60);
}

const Clock& Clock::Current() {
  // Static because a reference to it is returned and must outlive the call.
  static SystemClock system;
  Runtime* rt = Runtime::Current();
  return rt ? rt->clock() : static_cast<const Clock&>(system);
}

}  // namespace engine
