/*
 * Checks cyclic indexing into lists and arrays, and delayed calls that run in game time. The index
 * tests compare wrapped positions with known letters and then write through the result. The delay
 * tests start a call on a component, move the runtime's clock by hand and count what ran. A
 * delayed call lives no longer than its caller stays active.
 */
#include "foundation/helper/Helper.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/engine/Runtime.h"

namespace {

// An empty component that does nothing but own the delayed calls.
struct Idle : engine::Component {};

TEST(HelperTest, LoopIndexWrapsBothWays) {
  const std::vector<char> list = {'a', 'b', 'c', 'd'};
  const std::array<char, 4> array = {'a', 'b', 'c', 'd'};
  struct Case {
    int index;
    char expected;
  };
  // The wrap holds for negative indexes too: with four elements -5 and -13 both give position 3,
  // 'd', and 400001 gives position 1, 'b'.
  const Case kCases[] = {{0, 'a'},  {3, 'd'},  {4, 'a'},  {5, 'b'},   {9, 'b'},
                         {-1, 'd'}, {-4, 'a'}, {-5, 'd'}, {-13, 'd'}, {400001, 'b'}};
  for (const auto& c : kCases) {
    EXPECT_EQ(Helper::LoopIndex(list, c.index), c.expected) << c.index;
    EXPECT_EQ(Helper::LoopIndex(array, c.index), c.expected) << c.index;
  }
}

TEST(HelperTest, LoopIndexGivesTheElementItself) {
  std::vector<int> seats = {10, 11, 12, 13};
  // The result is a reference, so assigning to it changes the list: 6 wraps to 2 in a list of
  // four.
  Helper::LoopIndex(seats, 6) = 99;
  EXPECT_EQ(seats[2], 99);
}

class InvokeAfterTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  Idle& caller = rt.CreateObject("caller").AddComponent<Idle>();
  int runs = 0;
};

TEST_F(InvokeAfterTest, RunsOnceAfterTheDelayOfGameTime) {
  double ranAt = -1;
  Helper::InvokeAfter(caller, 1.5f, [&] {
    ++runs;
    ranAt = rt.Time();
  });
  rt.RunFor(1.4);
  EXPECT_EQ(runs, 0);
  rt.RunFor(5);
  EXPECT_EQ(runs, 1);
  // The call runs on a frame and not at an exact instant, so the time may be off by up to a
  // thirtieth of a second.
  EXPECT_NEAR(ranAt, 1.5, 1.0 / 30);
}

TEST_F(InvokeAfterTest, AZeroDelayRunsOnTheNextFrameNotAtOnce) {
  Helper::InvokeAfter(caller, 0, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  rt.Tick(0.01);
  EXPECT_EQ(runs, 1);
}

TEST_F(InvokeAfterTest, StopsWithItsCallerOrItsId) {
  struct Case {
    const char* name;
    std::function<void(Idle&, engine::RoutineId)> interrupt;
  };
  const Case kCases[] = {
      {"caller disabled", [](Idle& c, engine::RoutineId) { c.Enabled(false); }},
      {"object hidden", [](Idle& c, engine::RoutineId) { c.gameObject().SetActive(false); }},
      {"caller destroyed",
       [](Idle& c, engine::RoutineId) { c.gameObject().runtime().Destroy(c.gameObject()); }},
      {"stopped by id", [](Idle& c, engine::RoutineId id) { c.StopRoutine(id); }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own caller, since the interruptions disable, hide or destroy it.
    auto& idle = rt.CreateObject(c.name).AddComponent<Idle>();
    bool ran = false;
    const auto id = Helper::InvokeAfter(idle, 1, [&] { ran = true; });
    EXPECT_NE(id, 0);
    // The interruption comes at half of the one-second delay, and the two seconds that follow go
    // well past the time the call was due.
    rt.RunFor(0.5);
    c.interrupt(idle, id);
    rt.RunFor(2);
    EXPECT_FALSE(ran);
  }
}

}  // namespace
