/*
 * Keeps each frame's time in milliseconds and works out the mean and the 99th percentile when a
 * report is asked for.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace app {
namespace {
constexpr double kP99 = 0.99;
using Ms = std::chrono::duration<double, std::milli>;
}  // namespace

void FrameStats::TableShown() {
  // A negative value means not yet measured, so later calls change nothing.
  if (startupMs_ < 0) startupMs_ = Ms(Clock::now() - start_).count();
}

void FrameStats::Frame(Clock::duration work) {
  framesMs_.push_back(Ms(work).count());
}

std::string FrameStats::Report() const {
  double mean = 0, p99 = 0;
  // Without frames both figures stay 0 and nothing is divided by zero.
  if (!framesMs_.empty()) {
    mean = std::accumulate(framesMs_.begin(), framesMs_.end(), 0.0) / framesMs_.size();
    std::vector<double> sorted = framesMs_;
    std::sort(sorted.begin(), sorted.end());
    // For 150 frames, 148.5 rounds up to 149, and index 148 is the 149th shortest time.
    const size_t at = static_cast<size_t>(std::ceil(kP99 * sorted.size())) - 1;
    p99 = sorted[std::min(at, sorted.size() - 1)];
  }
  char line[160];
  std::snprintf(line, sizeof line, "start-up %.1f ms; frames %zu, mean %.2f ms, p99 %.2f ms",
                startupMs_, framesMs_.size(), mean, p99);
  return line;
}

}  // namespace app
