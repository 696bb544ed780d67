/*
 * Drives LoginLimiter with made-up time points, so no test has to sleep. RecordFailure uses up
 * tries of both an e-mail and an address, and RetryAfter gives the seconds to wait, or nothing
 * while a try is left.
 */
#include "backend/LoginLimiter.h"

#include <gtest/gtest.h>

namespace backend {
namespace {

using std::chrono::seconds;

TEST(LoginLimiterTest, AllowanceSpentAtOnceComesBackATryAtATime) {
  LoginLimiter limiter({3, 100, seconds(60)});  // a try back every 20 s
  const auto t0 = LoginLimiter::Clock::time_point{} + seconds(1000);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(limiter.RetryAfter("a@x.co", "1.2.3.4", t0));
    limiter.RecordFailure("a@x.co", "1.2.3.4", t0);
  }
  EXPECT_EQ(limiter.RetryAfter("a@x.co", "1.2.3.4", t0), 20);
  EXPECT_EQ(limiter.RetryAfter("a@x.co", "1.2.3.4", t0 + seconds(15)), 5);
  EXPECT_FALSE(limiter.RetryAfter("a@x.co", "1.2.3.4", t0 + seconds(20)));
  EXPECT_FALSE(limiter.RetryAfter("b@x.co", "1.2.3.4", t0));
}

TEST(LoginLimiterTest, AnAddressIsLimitedAcrossEmails) {
  LoginLimiter limiter({100, 2, seconds(10)});
  const auto t0 = LoginLimiter::Clock::time_point{} + seconds(1000);
  limiter.RecordFailure("a@x.co", "1.2.3.4", t0);
  limiter.RecordFailure("b@x.co", "1.2.3.4", t0);
  // Two tries in 10 s means one back every 5 s. This e-mail has no failures of its own, so the
  // wait comes from the address.
  EXPECT_EQ(limiter.RetryAfter("c@x.co", "1.2.3.4", t0), 5);
  EXPECT_FALSE(limiter.RetryAfter("c@x.co", "5.6.7.8", t0));
}

}  // namespace
}  // namespace backend
