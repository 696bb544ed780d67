/*
 * Checks that the random source repeats its sequence from a seed and keeps to its bounds, and that
 * the clock converts dates to ticks and back and can be moved by hand. Both keep their state in
 * statics, so a test that changes it affects whatever runs after it.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/engine/Clock.h"
#include "platform/engine/Random.h"

using engine::Clock;
using engine::Random;

TEST(RandomTest, SeededSequenceRepeatsAndStaysInRange) {
  Random::Seed(42);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 32));
  Random::Seed(42);
  std::set<int> seen;
  for (int i = 0; i < 100; ++i) {
    const int v = Random::Range(0, 32);
    EXPECT_EQ(v, first[i]);
    seen.insert(v);
  }
  EXPECT_GE(*seen.begin(), 0);
  EXPECT_LT(*seen.rbegin(), 32);
  // An empty integer range gives its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 1000; ++i) {
    const float f = Random::Range(0.0f, 1.0f);
    EXPECT_GE(f, 0.0f);
    // The float range may reach its upper bound, while the integer one stops below it.
    EXPECT_LE(f, 1.0f);
  }
}

TEST(ClockTest, DatesRoundTripThroughTicks) {
  struct Case {
    int y, m, d, hh, mm, ss;
  };
  const Case kCases[] = {{1, 1, 1, 0, 0, 0}, {1970, 1, 1, 0, 0, 0}, {2024, 2, 29, 23, 59, 59},
                         {2026, 12, 22, 21, 56, 12}};
  for (const Case& c : kCases) {
    const int64_t t = Clock::TicksFromDate(c.y, c.m, c.d, c.hh, c.mm, c.ss);
    const Clock::Date d = Clock::DateFromTicks(t);
    EXPECT_EQ(d.year, c.y);
    EXPECT_EQ(d.month, c.m);
    EXPECT_EQ(d.day, c.d);
    EXPECT_EQ(d.hour, c.hh);
    EXPECT_EQ(d.minute, c.mm);
    EXPECT_EQ(d.second, c.ss);
  }
  EXPECT_EQ(Clock::TicksFromDate(1, 1, 1), 0);
  // 1970-01-01 is 621355968000000000 ticks, the well-known epoch offset.
  EXPECT_EQ(Clock::TicksFromDate(1970, 1, 1), 621355968000000000LL);
}

TEST(ClockTest, ManualClockAdvances) {
  Clock::UseManual(Clock::TicksFromDate(2026, 1, 1));
  Clock::Advance(1.5);
  // A second is 10,000,000 ticks, so 1.5 seconds add 15,000,000.
  EXPECT_EQ(Clock::NowTicks(), Clock::TicksFromDate(2026, 1, 1) + 15'000'000);
  // The manual clock would otherwise stay in force for later tests in the same process.
  Clock::UseReal();
}
