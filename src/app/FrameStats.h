// Start-up time to the first drawn table and the time each frame took to
// handle input, tick and draw, printed at exit with --stats.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace app {

class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;
  explicit FrameStats(Clock::time_point processStart) : start_(processStart) {}

  void TableShown();                 // the first frame with the table is on screen
  void Frame(Clock::duration work);  // one frame's work, waiting excluded
  std::string Report() const;        // "start-up ... ms; frames N, mean ... ms, p99 ... ms"

 private:
  Clock::time_point start_;
  double startupMs_ = -1;
  std::vector<double> framesMs_;
};

}  // namespace app
