#include "tools/sim/MatchRunner.h"

#include <gtest/gtest.h>

namespace {

// The watchdog turns a table that goes quiet, or a match that never ends, into a
// failure naming the last transcript lines instead of a hang.
TEST(MatchRunner, WatchdogReportsStallsAndEndlessMatches) {
  MatchSettings quiet;
  quiet.stallSeconds = 0.5;  // the deal itself pauses a second between its steps
  const MatchResult stalled = PlayMatch(5, quiet);
  EXPECT_TRUE(stalled.failed);
  EXPECT_NE(stalled.failure.find("stalled"), std::string::npos) << stalled.failure;
  EXPECT_NE(stalled.failure.find("\"kind\": \"rpc\""), std::string::npos) << stalled.failure;

  MatchSettings short_;
  short_.matchLimitSeconds = 30;
  const MatchResult endless = PlayMatch(5, short_);
  EXPECT_TRUE(endless.failed);
  EXPECT_NE(endless.failure.find("not finished"), std::string::npos) << endless.failure;
  EXPECT_LE(endless.virtualSeconds, 31);
}

}  // namespace
