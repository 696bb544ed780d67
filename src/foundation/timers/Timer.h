// A named countdown that survives restarts: its start date is kept in the
// preference store under Name + "_StartDate" (decimal ticks), so a run begun
// before the application closed goes on when it opens again. Timers are shared
// objects (GetTimer, or std::make_shared) so that the registry and the
// TimeManager can hold them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/timers/Duration.h"
#include "platform/engine/Event.h"

namespace Orvane::Timers {

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  static constexpr const char* START_DATE_PREFIX = "_StartDate";
  // The start date of a timer that was never started.
  static constexpr int64_t kMinDate = 0;

  // Every timer obtained or started in this run, by name.
  static std::map<std::string, std::shared_ptr<Timer>> CurrentTimers;

  std::string Name;
  ::Orvane::Timers::Duration Duration;
  engine::Event<> OnTimeFinish;
  engine::Event<float> OnCompletionRateUpdated;

  explicit Timer(std::string name);
  Timer(std::string name, ::Orvane::Timers::Duration duration);

  bool Started() const { return started_; }
  void Started(bool started) { started_ = started; }
  int64_t StartDate() const { return startDate_; }
  void StartDate(int64_t ticks) { startDate_ = ticks; }

  std::string StartDateKey() const { return Name + START_DATE_PREFIX; }
  // Now minus the start date, in ticks (negative when the clock was set back).
  int64_t ElapsedTime() const;
  bool HasFinished();
  // Elapsed time over the duration, clamped to 0..1.
  float CompletionRate();

  // The registered timer of that name (its duration unchanged), else the saved
  // one, else a new never-started timer; the result is registered.
  static std::shared_ptr<Timer> GetTimer(const std::string& timerName,
                                         ::Orvane::Timers::Duration duration);
  // A timer with the saved start date, or nullptr when none is saved.
  static std::shared_ptr<Timer> GetSavedTimer(
      const std::string& timerName, std::optional<::Orvane::Timers::Duration> duration = {});

  void GetSavedStartDate();
  // Keeps a saved start date (resuming a run), else starts now and saves.
  void StartTimer(std::optional<::Orvane::Timers::Duration> duration = {});
  // Always begins a new run now.
  void ReStart(std::optional<::Orvane::Timers::Duration> duration = {});
  // Reports the rate; at 1 or more raises OnTimeFinish and stops.
  void CheckFinish();
  void Save();
  // Back to never started; the saved start date is deleted.
  void Reset();

 private:
  void Run();

  bool started_ = false;
  int64_t startDate_ = kMinDate;
};

}  // namespace Orvane::Timers
