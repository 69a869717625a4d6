#pragma once
// Wall-clock date and time, from one injectable Clock so schedules can be
// tested. The Runtime owns the clock (SystemClock in the app, ManualClock in
// tests); Clock::Current() is the running one.
//
//   DateTime now = Clock::Current().Now();        // device local time
//   DateTime vn  = Clock::Current().NowAt(7 * 60); // UTC+7, whatever the device says
//   now.hour, now.dayOfWeek (0 = Sunday), now.unixMillis
//
//   ManualClock c(DateTime::ToUnixMillis(2024, 9, 17, 20, 0, 0, 7 * 60), 7 * 60);
//   c.Advance(3600);

#include <cstdint>
#include <string>

namespace engine {

struct DateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  int dayOfWeek = 4;        // 0 = Sunday ... 6 = Saturday
  int dayOfYear = 1;        // 1..366
  int utcOffsetMinutes = 0; // the offset these fields are in
  int64_t unixMillis = 0;   // the instant, independent of the offset

  static DateTime FromUnixMillis(int64_t unixMillis, int utcOffsetMinutes);
  // The instant of a calendar date and time given in `utcOffsetMinutes`.
  static int64_t ToUnixMillis(int year, int month, int day, int hour, int minute, int second,
                              int utcOffsetMinutes);
  // "2024-09-17 20:05:09" style.
  std::string ToString() const;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t UnixMillis() const = 0;
  // The device's offset from UTC at the current instant, in minutes.
  virtual int LocalUtcOffsetMinutes() const = 0;

  DateTime Now() const { return DateTime::FromUnixMillis(UnixMillis(), LocalUtcOffsetMinutes()); }
  DateTime UtcNow() const { return DateTime::FromUnixMillis(UnixMillis(), 0); }
  DateTime NowAt(int utcOffsetMinutes) const {
    return DateTime::FromUnixMillis(UnixMillis(), utcOffsetMinutes);
  }

  // The running Runtime's clock, or a system clock when none runs.
  static const Clock& Current();
};

class SystemClock final : public Clock {
 public:
  int64_t UnixMillis() const override;
  int LocalUtcOffsetMinutes() const override;
};

class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t unixMillis = 0, int utcOffsetMinutes = 0)
      : now_(unixMillis), offset_(utcOffsetMinutes) {}
  int64_t UnixMillis() const override { return now_; }
  int LocalUtcOffsetMinutes() const override { return offset_; }

  void Set(int64_t unixMillis) { now_ = unixMillis; }
  void SetUtcOffset(int minutes) { offset_ = minutes; }
  void Advance(double seconds) { now_ += static_cast<int64_t>(seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5)); }

 private:
  int64_t now_;
  int offset_;
};

}  // namespace engine
