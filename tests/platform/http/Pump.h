// Runs frames of a runtime in real time until a condition holds: network answers need
// the wall clock, which virtual time would skip over.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/Runtime.h"

namespace testing_http {

inline constexpr double kNetworkWaitSeconds = 15;

inline bool PumpUntil(engine::Runtime& runtime, const std::function<bool()>& done,
                      double seconds = kNetworkWaitSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    runtime.Tick(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace testing_http
