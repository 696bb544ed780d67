// Failed logins counted per e-mail and per client address. A key may fail
// its allowance at once, and gets the allowance back over one window, a try
// at a time: guessing a password, from one place or at one account, slows to
// that pace, and a hostile flood is refused before it costs a password hash.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace backend {

struct LoginLimits {
  int failuresPerEmail = 10;
  int failuresPerAddress = 50;
  std::chrono::seconds window{600};
};

class LoginLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  explicit LoginLimiter(LoginLimits limits);

  // Whole seconds until this login may be tried, or nullopt when it may now.
  std::optional<int> RetryAfter(std::string_view emailKey, std::string_view address,
                                Clock::time_point now = Clock::now());
  void RecordFailure(std::string_view emailKey, std::string_view address,
                     Clock::time_point now = Clock::now());

 private:
  // The failures of one kind of key, each key's count falling back over time.
  class Counter {
   public:
    Counter(int allowance, std::chrono::seconds window);
    // Seconds until `key` may try again; 0 when it may now.
    double Wait(std::string_view key, Clock::time_point now) const;
    void Add(std::string_view key, Clock::time_point now);

   private:
    struct Count {
      double failures = 0;
      Clock::time_point at;
    };
    double Failures(const Count& count, Clock::time_point now) const;

    int allowance_;
    double recoveryPerSecond_;
    std::unordered_map<std::string, Count> counts_;
  };

  std::mutex mutex_;
  Counter emails_;
  Counter addresses_;
};

}  // namespace backend
