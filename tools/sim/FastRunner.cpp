/*
 * Threads draw match indices from one shared counter, so a thread that finishes early simply takes
 * the next match. Match i plays seed + i whichever thread gets it.
 */
#include "tools/sim/FastRunner.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/sim/FastMatch.h"

void RunFast(const SimOptions& options, const std::function<void(const MatchResult&)>& onResult) {
  FastSettings settings;
  settings.transcriptDir = options.transcripts;
  settings.levels = SeatLevels(options);
  settings.budget = computer::ThinkBudget(options.think);
  std::atomic<int> next{0};
  std::mutex reporting;
  auto work = [&] {
    for (int i = next++; i < options.matches; i = next++) {
      const MatchResult result = PlayFastMatch(options.seed + i, settings);
      std::lock_guard<std::mutex> lock(reporting);
      onResult(result);
    }
  };
  std::vector<std::thread> threads;
  for (int t = 1; t < options.threads; ++t) threads.emplace_back(work);
  // The calling thread plays too, so a thread count of 1 starts no others.
  work();
  for (auto& thread : threads) thread.join();
}
