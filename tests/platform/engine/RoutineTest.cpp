/*
 * Checks when routines wake, stop and finish, and how the runtime moves its virtual time between
 * those moments. Each test starts a coroutine on a host component, advances the runtime by ticks
 * or spans, and looks at what the coroutine left in local variables. Disabling or destroying the
 * host ends its routines, and long waits are crossed in few frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "platform/engine/Runtime.h"

using namespace engine;

namespace {

struct Host : Component {};

// Takes the action by value, so it lives in the coroutine's own frame; a reference to the caller's
// temporary would dangle after the first wait.
Routine After(float seconds, std::function<void()> action) {
  co_await WaitForSeconds{seconds};
  action();
}

class RoutineTest : public ::testing::Test {
 protected:
  Runtime rt;
  // Declared after rt because its initializer needs the runtime already built.
  Host& host = rt.CreateObject("host").AddComponent<Host>();
};

TEST_F(RoutineTest, ZeroOrNegativeWaitRunsOnTheNextFrameNotBefore) {
  for (float wait : {0.0f, -0.5f}) {
    int runs = 0;
    host.StartRoutine(After(wait, [&] { ++runs; }));
    EXPECT_EQ(runs, 0) << wait;
    rt.Tick(0.0);
    EXPECT_EQ(runs, 1) << wait;
  }
}

TEST_F(RoutineTest, WaitEndsAtItsGameTime) {
  double firedAt = -1;
  host.StartRoutine(After(1.5f, [&] { firedAt = rt.Time(); }));
  rt.RunFor(1.49);
  EXPECT_LT(firedAt, 0);
  rt.RunFor(0.02);
  EXPECT_NEAR(firedAt, 1.5, 1e-6);
}

TEST_F(RoutineTest, StopsWhenItsComponentIsDisabledOrDestroyed) {
  int runs = 0;
  host.StartRoutine(After(1, [&] { ++runs; }));
  host.Enabled(false);
  // Enabling again does not bring back the routine that disabling stopped.
  host.Enabled(true);
  rt.RunFor(2);
  EXPECT_EQ(runs, 0);

  host.StartRoutine(After(1, [&] { ++runs; }));
  rt.Destroy(host.gameObject());
  rt.RunFor(2);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(rt.RoutineCount(), 0);
}

TEST_F(RoutineTest, InactiveComponentStartsNothing) {
  int runs = 0;
  host.gameObject().SetActive(false);
  // An id of 0 says that nothing was started, and activating the object later does not start it
  // either.
  EXPECT_EQ(host.StartRoutine(After(0, [&] { ++runs; })), 0);
  host.gameObject().SetActive(true);
  rt.RunFor(1);
  EXPECT_EQ(runs, 0);
}

TEST_F(RoutineTest, StopByIdAndSelfStopFromInside) {
  int runs = 0;
  const RoutineId id = host.StartRoutine(After(1, [&] { ++runs; }));
  host.StopRoutine(id);
  EXPECT_FALSE(rt.IsRoutineRunning(id));
  RoutineId self = 0;
  // What it uses comes in as parameters, not captures: the lambda object dies at the end of this
  // statement, while the coroutine goes on.
  self = host.StartRoutine([](Host& h, RoutineId& me, int& n) -> Routine {
    co_await NextFrame{};
    h.StopRoutine(me);
    // Still runs: a routine that stops itself goes on to its next suspension or its end.
    ++n;
  }(host, self, runs));
  rt.RunFor(2);
  EXPECT_EQ(runs, 1);
}

TEST_F(RoutineTest, TimeScaleSlowsGameTime) {
  rt.timeScale = 0.5f;
  double firedAtUnscaled = -1;
  host.StartRoutine(After(1, [&] { firedAtUnscaled = rt.UnscaledTime(); }));
  // The span counts game seconds, so at half speed it lasts two unscaled ones.
  rt.RunFor(1.0);
  EXPECT_NEAR(firedAtUnscaled, 2.0, 1e-6);
}

TEST_F(RoutineTest, WaitUntilChecksEachFrame) {
  bool flag = false, done = false;
  host.StartRoutine([](bool& f, bool& d) -> Routine {
    co_await WaitUntil{[&f] { return f; }};
    d = true;
  }(flag, done));
  rt.RunFor(1);
  EXPECT_FALSE(done);
  flag = true;
  rt.Tick(0.01);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, VirtualTimeJumpsOverIdleStretches) {
  int fired = 0;
  host.StartRoutine(After(3600, [&] { ++fired; }));
  const long before = rt.FrameCount();
  rt.RunFor(3601);
  EXPECT_EQ(fired, 1);
  // Idle frames are bounded by the idle step, not by 30 frames a second.
  EXPECT_LT(rt.FrameCount() - before, 3601 * 5);
}

TEST_F(RoutineTest, WithNoIdleStepVirtualTimeGoesStraightToTheNextWakeUp) {
  rt.idleStep = std::numeric_limits<double>::infinity();
  double firedAt = -1;
  host.StartRoutine(After(3600, [&] { firedAt = rt.Time(); }));
  const long before = rt.FrameCount();
  rt.RunFor(3601);
  EXPECT_NEAR(firedAt, 3600, 1e-6);
  EXPECT_LE(rt.FrameCount() - before, 3) << "no idle frames on the way";
}

TEST_F(RoutineTest, WakeAtLandsFrameDrivenCountdownsExactly) {
  struct Countdown : Component {
    float left = 10;
    double endedAt = -1;
    // The runtime cannot see a countdown kept in Update. Asking for a frame at the end time keeps
    // an idle jump from stepping past it.
    void Start() override { runtime().WakeAt(runtime().Time() + left); }
    void Update() override {
      if (left <= 0) return;
      left -= runtime().DeltaTime();
      if (left <= 0) endedAt = runtime().Time();
    }
    Runtime& runtime() { return gameObject().runtime(); }
  };
  auto& c = rt.CreateObject("c").AddComponent<Countdown>();
  rt.Tick(0);  // Start
  rt.RunFor(11);
  EXPECT_NEAR(c.endedAt, 10.0, 1e-3);
}

TEST_F(RoutineTest, RunUntilStopsAtConditionOrLimit) {
  bool fired = false;
  host.StartRoutine(After(5, [&] { fired = true; }));
  EXPECT_FALSE(rt.RunUntil([&] { return fired; }, 2));
  EXPECT_TRUE(rt.RunUntil([&] { return fired; }, 10));
  // The run ends on the frame that meets the condition, not at the limit.
  EXPECT_NEAR(rt.Time(), 5, 1e-6);
}

}  // namespace

namespace {
TEST_F(RoutineTest, PausedGameStillEndsARunAfterItsSpanOfRealTime) {
  rt.timeScale = 0;
  // Game time never gets there at scale 0, so the span is measured in unscaled time; otherwise the
  // call would not return.
  rt.RunFor(1);
  EXPECT_EQ(rt.Time(), 0);
  EXPECT_NEAR(rt.UnscaledTime(), 1, 0.05);
}
}  // namespace
