/*
 * Measures a run as clock time since a saved start date, so nothing has to count while the
 * application is closed. StartTimer and ReStart settle that date and hand the timer to the
 * TimeManager, whose checks call CheckFinish to report progress and end the run. A start date of
 * kMinDate marks a timer with no run, and a timer loaded from the store is not checked until it is
 * started.
 */
#include "foundation/timers/Timer.h"

#include <algorithm>

#include "foundation/save/SavedDate.h"
#include "foundation/timers/TimeManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace Orvane::Timers {

std::map<std::string, std::shared_ptr<Timer>> Timer::CurrentTimers;

Timer::Timer(std::string name) : Name(std::move(name)) {}
Timer::Timer(std::string name, ::Orvane::Timers::Duration duration)
    : Name(std::move(name)), Duration(duration) {}

int64_t Timer::ElapsedTime() const {
  return engine::Clock::NowTicks() - startDate_;
}

bool Timer::HasFinished() {
  return ElapsedTime() >= Duration.ToTimeSpan();
}

float Timer::CompletionRate() {
  // 15 s into a 60 s duration gives 0.25; with a zero duration, a positive elapsed time gives
  // infinity and so 1.
  const float rate = static_cast<float>(ElapsedTime()) / static_cast<float>(Duration.ToTimeSpan());
  // Written as comparisons so that 0/0 stays NaN (no completion) like the division it came from.
  if (rate < 0) return 0;
  if (rate > 1) return 1;
  return rate;
}

std::shared_ptr<Timer> Timer::GetTimer(const std::string& timerName,
                                       ::Orvane::Timers::Duration duration) {
  if (auto it = CurrentTimers.find(timerName); it != CurrentTimers.end()) return it->second;
  auto timer = GetSavedTimer(timerName, duration);
  if (!timer) timer = std::make_shared<Timer>(timerName, duration);
  CurrentTimers[timerName] = timer;
  return timer;
}

std::shared_ptr<Timer> Timer::GetSavedTimer(const std::string& timerName,
                                            std::optional<::Orvane::Timers::Duration> duration) {
  // Built before the lookup because the key comes from the timer itself; it is dropped when
  // nothing is saved.
  auto timer = std::make_shared<Timer>(timerName);
  if (!prefs::PreferenceStore::Get().HasKey(timer->StartDateKey())) return nullptr;
  timer->GetSavedStartDate();
  if (duration) timer->Duration = *duration;
  return timer;
}

void Timer::GetSavedStartDate() {
  startDate_ = Save::SavedDate::Read(StartDateKey(), startDate_);
}

void Timer::StartTimer(std::optional<::Orvane::Timers::Duration> duration) {
  if (duration) Duration = *duration;
  if (startDate_ == kMinDate) {
    startDate_ = engine::Clock::NowTicks();
    Save();
  }
  Run();
}

void Timer::ReStart(std::optional<::Orvane::Timers::Duration> duration) {
  if (duration) Duration = *duration;
  startDate_ = engine::Clock::NowTicks();
  Save();
  Run();
}

void Timer::Run() {
  started_ = true;
  // weak_from_this is empty unless a shared_ptr owns the timer, so a timer on the stack is marked
  // started but only logged.
  if (auto self = weak_from_this().lock())
    TimeManager::S()->StartTimer(self);
  else
    engine::Log::Write("Orvane : timer " + Name + " is not shared and cannot be checked");
}

// The start date outlives the finish, so StartTimer with the same duration finishes again at the
// next check; a fresh run needs ReStart, or Reset first.
void Timer::CheckFinish() {
  const float rate = CompletionRate();
  OnCompletionRateUpdated.Invoke(rate);
  if (rate >= 1) {
    // Stopped before the event, so that a handler that restarts the timer keeps it running.
    started_ = false;
    OnTimeFinish.Invoke();
  }
}

void Timer::Save() {
  if (startDate_ == kMinDate) return;
  // Name lookup before :: ignores functions, so Save means the namespace here, not this method.
  Save::SavedDate::Write(StartDateKey(), startDate_);
}

void Timer::Reset() {
  startDate_ = kMinDate;
  prefs::PreferenceStore::Get().DeleteKey(StartDateKey());
  started_ = false;
}

}  // namespace Orvane::Timers
