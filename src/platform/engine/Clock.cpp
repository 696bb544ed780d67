/*
 * Converts between local calendar dates and tick counts, and tells the time from the system clock
 * or a manual counter. Both conversions work in whole days, grouped into 400-year eras of 146097
 * days. Once UseManual has set the counter, only Advance moves it, and Advance does nothing in
 * real mode.
 */
#include "platform/engine/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
struct State {
  bool manual = false;
  int64_t manualTicks = 0;
  double pending = 0;  // sub-tick remainder of Advance
};
State& S() {
  static State s;
  return s;
}

// Days from 0001-01-01 to the given proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // March is month 0: 1 March gives 0, and 1 January, as month 10, gives (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysFrom1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return daysFrom1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}
}  // namespace

int64_t Clock::TicksFromDate(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return ((days * 24 + hour) * 60 + minute) * 60 * kTicksPerSecond + second * kTicksPerSecond;
}

Clock::Date Clock::DateFromTicks(int64_t ticks) {
  int64_t secs = ticks / kTicksPerSecond;
  int64_t days = secs / 86400;
  int64_t rem = secs % 86400;
  // civil_from_days, shifted back to 1970
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Leap days are taken out before dividing: day 1460, a 29 February, gives 1459 / 365 = 3, where
  // 1460 / 365 would already give year 4.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d),
          static_cast<int>(rem / 3600), static_cast<int>(rem % 3600 / 60), static_cast<int>(rem % 60)};
}

int64_t Clock::NowTicks() {
  State& s = S();
  if (s.manual) return s.manualTicks;
  const auto now = std::chrono::system_clock::now();
  const auto us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  std::time_t t = static_cast<std::time_t>(us / 1'000'000);
  std::tm local{};
  localtime_r(&t, &local);
  // The calendar fields stop at whole seconds, so the microseconds are added back at ten ticks
  // each.
  return TicksFromDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                       local.tm_min, local.tm_sec) +
         (us % 1'000'000) * 10;
}

void Clock::UseManual(int64_t startTicks) {
  S() = State{true, startTicks, 0};
}
void Clock::UseReal() { S().manual = false; }
bool Clock::IsManual() { return S().manual; }
void Clock::Advance(double seconds) {
  State& s = S();
  if (!s.manual) return;
  // The fraction of a tick is carried over: steps worth 0.5 tick move the clock on every second
  // call instead of never.
  s.pending += seconds * kTicksPerSecond;
  const auto whole = static_cast<int64_t>(s.pending);
  s.manualTicks += whole;
  s.pending -= static_cast<double>(whole);
}

}  // namespace engine
