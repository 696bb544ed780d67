/*
 * Turns a backend date text into a tick count. The text is matched against two patterns, year
 * first and then day first, the numbers are range-checked, and only a date that exists in the
 * calendar reaches engine::Clock.
 */
#include "backend/DateText.h"

#include <regex>

#include "platform/engine/Clock.h"

namespace {

// February counts 29 days here; Valid turns the 29th away outside leap years, so 2023-02-29 fails
// and 2024-02-29 passes.
constexpr int kMaxDay[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool Valid(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > kMaxDay[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return false;
  return hour < 24 && minute < 60 && second < 60;
}

}  // namespace

std::optional<int64_t> ParseDateTimeTicks(const std::string& text) {
  static const std::regex kIso(
      R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[T ](\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?)"
      R"((?:Z|[+-]\d{2}:?\d{2})?\s*$)");
  static const std::regex kDayMonthYear(R"(^\s*(\d{1,2})-(\d{1,2})-(\d{1,4})\s*$)");
  std::smatch m;
  int year, month, day, hour = 0, minute = 0, second = 0;
  // Groups the text leaves out read as 0, so "2025-03-05" becomes midnight.
  auto number = [&m](int i) { return m[i].matched ? std::stoi(m[i].str()) : 0; };
  if (std::regex_match(text, m, kIso)) {
    year = number(1);
    month = number(2);
    day = number(3);
    hour = number(4);
    minute = number(5);
    second = number(6);
  } else if (std::regex_match(text, m, kDayMonthYear)) {
    day = number(1);
    month = number(2);
    year = number(3);
  } else {
    return std::nullopt;
  }
  if (!Valid(year, month, day, hour, minute, second)) return std::nullopt;
  return engine::Clock::TicksFromDate(year, month, day, hour, minute, second);
}
