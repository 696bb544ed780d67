/*
 * Slows down password guessing by counting failures per e-mail and per address, each count
 * draining steadily with time. RetryAfter is asked before a login and changes nothing;
 * RecordFailure adds to both counts. One mutex guards the two tables.
 */
#include "backend/LoginLimiter.h"

#include <algorithm>
#include <cmath>

namespace backend {
namespace {

// A table that grows past this is swept of the keys that have fully recovered,
// so that a flood of made-up e-mails cannot fill the memory.
constexpr size_t kSweepAbove = 100000;

}  // namespace

// An allowance of 5 over 300 seconds recovers one failure every 60 seconds. Both are raised to at
// least 1, which rules out dividing by zero.
LoginLimiter::Counter::Counter(int allowance, std::chrono::seconds window)
    : allowance_(std::max(1, allowance)),
      recoveryPerSecond_(allowance_ / std::max(1.0, static_cast<double>(window.count()))) {}

double LoginLimiter::Counter::Failures(const Count& count, Clock::time_point now) const {
  const double elapsed = std::chrono::duration<double>(now - count.at).count();
  return std::max(0.0, count.failures - elapsed * recoveryPerSecond_);
}

double LoginLimiter::Counter::Wait(std::string_view key, Clock::time_point now) const {
  const auto it = counts_.find(std::string(key));
  if (it == counts_.end()) return 0;
  // Blocks once less than one whole failure is left. With that allowance, five failures at once
  // give 5 - 4 = 1 over, a wait of 60 seconds.
  const double over = Failures(it->second, now) - (allowance_ - 1);
  return over > 0 ? over / recoveryPerSecond_ : 0;
}

void LoginLimiter::Counter::Add(std::string_view key, Clock::time_point now) {
  if (counts_.size() > kSweepAbove)
    std::erase_if(counts_, [&](const auto& entry) { return Failures(entry.second, now) == 0; });
  Count& count = counts_[std::string(key)];
  // The drained count is stored with the new time, so elapsed time is never subtracted twice.
  count = {Failures(count, now) + 1, now};
}

LoginLimiter::LoginLimiter(LoginLimits limits)
    : emails_(limits.failuresPerEmail, limits.window),
      addresses_(limits.failuresPerAddress, limits.window) {}

std::optional<int> LoginLimiter::RetryAfter(std::string_view emailKey, std::string_view address,
                                            Clock::time_point now) {
  std::lock_guard lock(mutex_);
  const double wait = std::max(emails_.Wait(emailKey, now), addresses_.Wait(address, now));
  if (wait <= 0) return std::nullopt;
  // Rounded up, so that a client that waits as told is not refused again for a fraction of a
  // second.
  return std::max(1, static_cast<int>(std::ceil(wait)));
}

void LoginLimiter::RecordFailure(std::string_view emailKey, std::string_view address,
                                 Clock::time_point now) {
  std::lock_guard lock(mutex_);
  emails_.Add(emailKey, now);
  addresses_.Add(address, now);
}

}  // namespace backend
