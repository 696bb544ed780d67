// The local date-time clock. Dates kept on the device are counts of 100-ns
// ticks since 1 January of year 1, local time. Tests and virtual time use the
// manual mode, which the runtime advances with its own (unscaled) time.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Clock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  static int64_t NowTicks();
  static void UseManual(int64_t startTicks);
  static void UseReal();
  static bool IsManual();
  static void Advance(double seconds);  // manual mode only

  // Conversions of local calendar dates.
  static int64_t TicksFromDate(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0);
  struct Date {
    int year, month, day, hour, minute, second;
  };
  static Date DateFromTicks(int64_t ticks);
};

}  // namespace engine
