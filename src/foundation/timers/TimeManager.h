// Checks every running timer once a second of game time. One per run: it
// survives scene loads, and a later duplicate destroys its own object.
#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Orvane::Timers {

class Timer;

class TimeManager : public engine::Component {
 public:
  static constexpr float kCheckSeconds = 1;

  // The instance; when there is none, a new object "Time Manager" carries one.
  static TimeManager* S();
  // Sets the instance only when there is none.
  static void S(TimeManager* manager);

  // Registers the timer unless that very timer is registered; starts the
  // checks when they do not run yet.
  void StartTimer(const std::shared_ptr<Timer>& timer);

  engine::RoutineId TimersRoutine = 0;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine CheckTimers();
  static TimeManager* _instance;
};

}  // namespace Orvane::Timers
