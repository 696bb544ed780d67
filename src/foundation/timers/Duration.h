// A length of time in days, hours, minutes and seconds.
#pragma once

#include <cstdint>

namespace Orvane::Timers {

struct Duration {
  int32_t days = 0;
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
  // Cached length in 100-ns ticks; zero until first asked for.
  int64_t TimeSpan = 0;

  // The cached length, computed from the four fields while it is zero: later
  // changes to the fields do not change a non-zero cached value.
  int64_t ToTimeSpan();
};

}  // namespace Orvane::Timers
