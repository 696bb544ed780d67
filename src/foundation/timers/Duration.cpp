/*
 * Adds the four fields up in seconds and then scales the sum to ticks; a duration of zero length
 * is computed again on each call.
 */
#include "foundation/timers/Duration.h"

#include "platform/engine/Clock.h"

namespace Orvane::Timers {
namespace {
constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kSecondsPerHour = 60 * kSecondsPerMinute;
constexpr int64_t kSecondsPerDay = 24 * kSecondsPerHour;
}  // namespace

int64_t Duration::ToTimeSpan() {
  if (TimeSpan == 0) {
    // The 64-bit constants widen the int32_t fields before multiplying: 1 day and 1 hour give
    // 86400 + 3600 = 90000 seconds.
    const int64_t totalSeconds =
        days * kSecondsPerDay + hours * kSecondsPerHour + minutes * kSecondsPerMinute + seconds;
    TimeSpan = totalSeconds * engine::Clock::kTicksPerSecond;
  }
  return TimeSpan;
}

}  // namespace Orvane::Timers
