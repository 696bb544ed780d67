/*
 * Checks named timers whose progress follows from a saved start date and the clock, so that a run
 * goes on while the application is closed. Tests get a timer from the static registry, start it,
 * and let the runtime advance the manual clock while the timer is examined about once a second.
 * Relaunch drops the runtime and the registry but keeps the preference file, which forces the next
 * GetTimer to rebuild its state from the store. Both the registry and the clock are process-wide,
 * so the fixture resets them around each test.
 */
#include "foundation/timers/Timer.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/support/PrefsSandbox.h"
#include "foundation/timers/TimeManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Runtime.h"

using namespace Orvane::Timers;

namespace {

// The fields are days, hours, minutes and seconds, so this is 120 seconds.
const Duration kTwoMinutes{0, 0, 2, 0};
const int64_t kLaunch = engine::Clock::TicksFromDate(2026, 12, 22, 20, 0, 0);

class TimerTest : public ::testing::Test {
 protected:
  // Timers registered by an earlier test would otherwise be handed out again under the same name,
  // with their old state.
  TimerTest() {
    engine::Clock::UseManual(kLaunch);
    Timer::CurrentTimers.clear();
  }
  // The body runs before the members are destroyed, so the runtime goes while the sandbox's store
  // is still installed.
  ~TimerTest() override {
    rt.reset();
    Timer::CurrentTimers.clear();
    engine::Clock::UseReal();
  }
  // The application closes, `seconds` pass, and it opens again.
  void Relaunch(double seconds) {
    // The registry must be emptied, or GetTimer would return the timer still in memory and the
    // saved date would go untested. The clock advances while no runtime exists, so no check can
    // run during the absence.
    rt.reset();
    Timer::CurrentTimers.clear();
    sandbox.Restart();
    engine::Clock::Advance(seconds);
    rt = std::make_unique<engine::Runtime>();
  }
  PrefsSandbox sandbox;
  std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
};

TEST_F(TimerTest, StartingANewTimerSavesNowUnderItsNamePlusStartDate) {
  auto timer = Timer::GetTimer("LuckyWheelTimer", kTwoMinutes);
  EXPECT_FALSE(timer->Started());
  // kMinDate stands for "no run yet"; asking for a timer neither starts it nor saves anything.
  EXPECT_EQ(timer->StartDate(), Timer::kMinDate);
  EXPECT_FALSE(sandbox.store().HasKey("LuckyWheelTimer_StartDate"));

  timer->StartTimer();
  EXPECT_TRUE(timer->Started());
  EXPECT_EQ(sandbox.store().GetString("LuckyWheelTimer_StartDate"), std::to_string(kLaunch));
  EXPECT_FALSE(sandbox.store().HasKey("ScratchCardTimer_StartDate"));
  EXPECT_EQ(rt->Find("Time Manager")->GetComponent<TimeManager>(), TimeManager::S());
}

TEST_F(TimerTest, ARunThatEndedWhileClosedIsCompleteAtOnce) {
  Timer::GetTimer("LuckyWheelTimer", kTwoMinutes)->StartTimer();
  rt->RunFor(30);
  // 30 seconds open and 300 closed make 330 of 120, which the rate clamps to 1.
  Relaunch(5 * 60);
  auto timer = Timer::GetTimer("LuckyWheelTimer", kTwoMinutes);
  EXPECT_EQ(timer->StartDate(), kLaunch);
  EXPECT_FLOAT_EQ(timer->CompletionRate(), 1);
  EXPECT_TRUE(timer->HasFinished());
  int finished = 0;
  // HasFinished is already true here, but the event is raised only by the check inside StartTimer,
  // so the handler must be subscribed first.
  timer->OnTimeFinish.Subscribe([&] { ++finished; });
  timer->StartTimer();  // the first check runs at once
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(timer->Started());
  rt->RunFor(5);
  EXPECT_EQ(finished, 1);  // a finished timer is not examined again
}

TEST_F(TimerTest, ARunInterruptedHalfwayContinuesAndFinishesOnTime) {
  Timer::GetTimer("ScratchCardTimer", kTwoMinutes)->StartTimer();
  rt->RunFor(30);
  Relaunch(30);
  auto timer = Timer::GetTimer("ScratchCardTimer", kTwoMinutes);
  // 30 seconds before closing and 30 while closed are 60 of 120.
  EXPECT_FLOAT_EQ(timer->CompletionRate(), 0.5f);

  std::vector<float> rates;
  double finishedAt = -1;
  timer->OnCompletionRateUpdated.Subscribe([&](float r) { rates.push_back(r); });
  timer->OnTimeFinish.Subscribe([&] { finishedAt = rt->Time(); });
  // Starting a timer that has a saved date resumes that run; it does not write a new date.
  timer->StartTimer();
  EXPECT_EQ(timer->StartDate(), kLaunch);  // the same run
  rt->RunFor(70);
  // The new runtime counts its time from zero and 60 seconds of the run remain. A check about once
  // a second can notice the end up to a second late.
  EXPECT_GE(finishedAt, 60);
  EXPECT_LE(finishedAt, 61);
  ASSERT_GE(rates.size(), 60u);
  EXPECT_FLOAT_EQ(rates.front(), 0.5f);
  EXPECT_FLOAT_EQ(rates.back(), 1);
  EXPECT_TRUE(std::is_sorted(rates.begin(), rates.end()));
  EXPECT_LE(rates.size(), 62u);  // about one report a second
}

TEST_F(TimerTest, TheRegistryHandsOutOneTimerPerName) {
  auto first = Timer::GetTimer("LuckyWheelTimer", kTwoMinutes);
  // The name alone identifies a timer: the one-day duration is ignored and the first 120 seconds
  // stay in force.
  auto again = Timer::GetTimer("LuckyWheelTimer", Duration{1, 0, 0, 0});
  EXPECT_EQ(first, again);
  EXPECT_EQ(again->Duration.ToTimeSpan(), 120 * engine::Clock::kTicksPerSecond);
  EXPECT_NE(Timer::GetTimer("ScratchCardTimer", kTwoMinutes), first);
  // The timer is registered but was never started; GetSavedTimer goes by the saved date, so it
  // yields null.
  EXPECT_EQ(Timer::GetSavedTimer("LuckyWheelTimer", kTwoMinutes), nullptr);  // nothing saved yet
}

TEST_F(TimerTest, RatesClampAndAClockSetBackReadsZero) {
  auto timer = Timer::GetTimer("LuckyWheelTimer", kTwoMinutes);
  timer->StartTimer();
  struct Case {
    double advance;
    float rate;
  };
  // The advances add up: 30 of 120 is 0.25, 120 is 1, 720 is clamped to 1, and going back 900
  // leaves -180, clamped to 0. Only the rate is clamped; ElapsedTime stays negative.
  const Case kCases[] = {{30, 0.25f}, {90, 1}, {600, 1}, {-900, 0}};
  for (const auto& c : kCases) {
    engine::Clock::Advance(c.advance);
    EXPECT_FLOAT_EQ(timer->CompletionRate(), c.rate) << c.advance;
  }
  EXPECT_LT(timer->ElapsedTime(), 0);
}

TEST_F(TimerTest, RestartBeginsANewRunAndResetForgetsTheSavedDate) {
  auto timer = Timer::GetTimer("LuckyWheelTimer", kTwoMinutes);
  timer->StartTimer();
  rt->RunFor(200);
  EXPECT_FALSE(timer->Started());
  // ReStart replaces both the duration and the saved date, so the 200 seconds already elapsed no
  // longer count.
  timer->ReStart(Duration{0, 0, 0, 10});
  const int64_t now = engine::Clock::NowTicks();
  EXPECT_EQ(timer->StartDate(), now);
  EXPECT_EQ(sandbox.store().GetString("LuckyWheelTimer_StartDate"), std::to_string(now));
  EXPECT_FLOAT_EQ(timer->CompletionRate(), 0);
  int finished = 0;
  timer->OnTimeFinish.Subscribe([&] { ++finished; });
  // Ten seconds of run plus one for the check that notices the end.
  rt->RunFor(11);
  EXPECT_EQ(finished, 1);

  timer->Reset();
  EXPECT_FALSE(sandbox.store().HasKey("LuckyWheelTimer_StartDate"));
  EXPECT_EQ(timer->StartDate(), Timer::kMinDate);
  // Reset put the date back to kMinDate, and Save must not write that value as if it were a real
  // start.
  timer->Save();  // never started: nothing to save
  EXPECT_FALSE(sandbox.store().HasKey("LuckyWheelTimer_StartDate"));
}

TEST_F(TimerTest, AFinishHandlerCanStartTheNextRun) {
  auto timer = Timer::GetTimer("ScratchCardTimer", Duration{0, 0, 0, 5});
  int finished = 0;
  // The restart happens while the finish event is still being raised, so finishing must not stop
  // the new run afterwards. Runs of 5 seconds end near 5, 10 and 15, which gives three finishes in
  // 16 seconds and a fourth run under way.
  timer->OnTimeFinish.Subscribe([&] {
    ++finished;
    timer->ReStart();
  });
  timer->StartTimer();
  rt->RunFor(16);
  EXPECT_EQ(finished, 3);
  EXPECT_TRUE(timer->Started());
}

TEST_F(TimerTest, ADurationKeepsItsFirstComputedSpan) {
  Duration d{1, 2, 3, 4};
  EXPECT_EQ(d.ToTimeSpan(), (((24 + 2) * 60 + 3) * 60 + 4) * engine::Clock::kTicksPerSecond);
  // The span is computed on the first ToTimeSpan call and kept, so a field changed later has no
  // effect. Fields must be set before that call.
  d.hours = 9;
  EXPECT_EQ(d.ToTimeSpan(), (((24 + 2) * 60 + 3) * 60 + 4) * engine::Clock::kTicksPerSecond);
}

TEST_F(TimerTest, AZeroDurationCompletesOnceTimeHasPassed) {
  auto timer = Timer::GetTimer("Instant", Duration{});
  int finished = 0;
  timer->OnTimeFinish.Subscribe([&] { ++finished; });
  timer->StartTimer();
  EXPECT_EQ(finished, 0);  // no time elapsed yet: 0/0 is no completion
  // Long enough for the next check, which now sees elapsed time above zero.
  rt->RunFor(1.5);
  EXPECT_EQ(finished, 1);
}

TEST_F(TimerTest, ALaterTimeManagerDestroysItself) {
  TimeManager* first = TimeManager::S();
  // Only the id is kept, because the component is gone after the tick and a reference to it would
  // dangle.
  const long secondId = rt->CreateObject("Another").AddComponent<TimeManager>().gameObject().Id();
  rt->Tick(0.01);
  EXPECT_EQ(rt->Alive(secondId), nullptr);
  EXPECT_EQ(TimeManager::S(), first);
}

}  // namespace
