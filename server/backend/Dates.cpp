/*
 * Converts between calendar texts and seconds since 1970. ParseDate picks one of two parsers,
 * which eat the text from the front with TakeNumber and Take and hand the numbers to Compose; that
 * checks the ranges and counts the days with DaysFromCivil. Formatting goes the other way: Format
 * splits the seconds into days and a time of day, and CivilFromDays turns the days back into a
 * date.
 */
#include "backend/Dates.h"

#include <charconv>
#include <chrono>
#include <cstdio>

namespace backend {
namespace {

constexpr Seconds kSecondsPerDay = 86400;
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so that a leap day falls at the end. For 1970-01-01 y becomes
  // 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

// Inverse of DaysFromCivil: day 0 becomes 719468, giving era 4, yoe 369, doy 306 and mp 10, which
// is 1 January. The year then gains one, because January and February belong to the previous
// March-based year.
Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool IsLeap(std::int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysInMonth(std::int64_t y, unsigned m) {
  constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads a run of 1..maxDigits decimal digits; advances `text`.
std::optional<int> TakeNumber(std::string_view& text, size_t minDigits, size_t maxDigits) {
  size_t n = 0;
  while (n < text.size() && n < maxDigits && text[n] >= '0' && text[n] <= '9') ++n;
  // On failure text stays unchanged. Nine digits, the most requested here, still fit an int.
  if (n < minDigits) return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + n, value);
  text.remove_prefix(n);
  return value;
}

bool Take(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

std::optional<Seconds> Compose(int y, int m, int d, int hh, int mm, int ss) {
  if (y < kMinYear || y > kMaxYear || m < 1 || m > 12 || d < 1) return std::nullopt;
  if (static_cast<unsigned>(d) > DaysInMonth(y, static_cast<unsigned>(m))) return std::nullopt;
  // The parts come from digit runs and cannot be negative, so upper bounds are enough; second 60
  // is refused.
  if (hh > 23 || mm > 59 || ss > 59) return std::nullopt;
  return DaysFromCivil(y, static_cast<unsigned>(m), static_cast<unsigned>(d)) * kSecondsPerDay +
         hh * 3600 + mm * 60 + ss;
}

std::optional<Seconds> ParseDayMonthYear(std::string_view t) {
  auto d = TakeNumber(t, 1, 2);
  if (!d || !Take(t, '-')) return std::nullopt;
  auto m = TakeNumber(t, 1, 2);
  if (!m || !Take(t, '-')) return std::nullopt;
  // The year is taken as written: "5-3-25" means year 25, not 2025.
  auto y = TakeNumber(t, 1, 4);
  if (!y || !t.empty()) return std::nullopt;
  return Compose(*y, *m, *d, 0, 0, 0);
}

std::optional<Seconds> ParseIso(std::string_view t) {
  auto y = TakeNumber(t, 4, 4);
  if (!y || !Take(t, '-')) return std::nullopt;
  auto m = TakeNumber(t, 2, 2);
  if (!m || !Take(t, '-')) return std::nullopt;
  auto d = TakeNumber(t, 2, 2);
  if (!d) return std::nullopt;
  int hh = 0, mm = 0, ss = 0;
  if (Take(t, 'T') || Take(t, ' ')) {
    auto h = TakeNumber(t, 2, 2);
    if (!h || !Take(t, ':')) return std::nullopt;
    auto mi = TakeNumber(t, 2, 2);
    if (!mi) return std::nullopt;
    hh = *h;
    mm = *mi;
    if (Take(t, ':')) {
      auto s = TakeNumber(t, 2, 2);
      if (!s) return std::nullopt;
      ss = *s;
      // Up to nine fraction digits are read and dropped: 14:07:09.999 counts as 14:07:09.
      if (Take(t, '.') && !TakeNumber(t, 1, 9)) return std::nullopt;
    }
    Take(t, 'Z');
  }
  // An offset such as +03:30 is left over here and refused.
  if (!t.empty()) return std::nullopt;
  return Compose(*y, *m, *d, hh, mm, ss);
}

std::string Format(Seconds when, const char* suffix) {
  std::int64_t days = when / kSecondsPerDay;
  Seconds rest = when % kSecondsPerDay;
  // Division rounds towards zero, so times before 1970 borrow a day: -1 gives rest 86399 on day
  // -1, which is 1969-12-31T23:59:59.
  if (rest < 0) {
    rest += kSecondsPerDay;
    --days;
  }
  const Civil c = CivilFromDays(days);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02uT%02lld:%02lld:%02lld%s",
                static_cast<long long>(c.year), c.month, c.day, static_cast<long long>(rest / 3600),
                static_cast<long long>(rest / 60 % 60), static_cast<long long>(rest % 60), suffix);
  return buffer;
}

}  // namespace

Seconds NowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string FormatIsoLocal(Seconds when) {
  return Format(when, "");
}

std::string FormatIsoUtc(Seconds when) {
  return Format(when, "Z");
}

std::optional<Seconds> ParseDate(std::string_view text) {
  // ISO dates open with a four-digit year; the client's form with the day.
  const bool iso = text.size() >= 5 && text[4] == '-' &&
                   text.substr(0, 4).find_first_not_of("0123456789") == std::string_view::npos;
  if (iso) return ParseIso(text);
  return ParseDayMonthYear(text);
}

bool IsNeverDate(std::string_view text) {
  // ParseDate accepts this text as a real date in year 1, so it has to be tested for separately.
  return text == "1-1-1";
}

}  // namespace backend
