/*
 * Drives the registered timers from one endless routine: starting a timer puts it into
 * Timer::CurrentTimers and makes sure the routine runs, and each pass calls CheckFinish on those
 * marked started. Timers that stop stay in the registry and are skipped.
 */
#include "foundation/timers/TimeManager.h"

#include <vector>

#include "foundation/timers/Timer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Orvane::Timers {

TimeManager* TimeManager::_instance = nullptr;

TimeManager* TimeManager::S() {
  // Awake sets _instance, so it has to have run by the time AddComponent returns.
  if (!_instance)
    engine::Runtime::Current().CreateObject("Time Manager").AddComponent<TimeManager>();
  return _instance;
}

void TimeManager::S(TimeManager* manager) {
  if (!_instance) _instance = manager;
}

void TimeManager::StartTimer(const std::shared_ptr<Timer>& timer) {
  // For a new name operator[] inserts a null pointer, which differs from the timer, so one
  // comparison covers both absent and replaced entries.
  auto& registered = Timer::CurrentTimers[timer->Name];
  if (registered != timer) registered = timer;
  if (!TimersRoutine || !gameObject().runtime().IsRoutineRunning(TimersRoutine))
    TimersRoutine = StartRoutine(CheckTimers());
}

engine::Routine TimeManager::CheckTimers() {
  for (;;) {
    // A timer's handlers may start or register others while we walk the registry.
    std::vector<std::shared_ptr<Timer>> timers;
    // The copied pointers also keep a timer alive through its own check if a handler replaces its
    // registry entry.
    for (auto& [name, timer] : Timer::CurrentTimers) timers.push_back(timer);
    for (auto& timer : timers)
      if (timer->Started()) timer->CheckFinish();
    co_await engine::WaitForSeconds{kCheckSeconds};
  }
}

void TimeManager::Awake() {
  if (_instance && _instance != this) {
    gameObject().runtime().Destroy(gameObject());
    return;
  }
  _instance = this;
  if (!gameObject().Parent()) gameObject().runtime().DontDestroyOnLoad(gameObject());
}

void TimeManager::OnDestroy() {
  // A duplicate destroyed by Awake also ends here and must leave the survivor's pointer alone.
  if (_instance == this) _instance = nullptr;
}

}  // namespace Orvane::Timers
