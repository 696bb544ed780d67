// Whole matches per second of both simulators, one match per iteration with the next seed,
// and the dealt hands per second (played and thrown in together): the table simulator with
// and without its transcript file, and the fast simulator on the rules core alone. Heap
// allocations per dealt hand are counted too (this program replaces operator new).
// Figures and how they moved: bench/sim/README.md.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>

#include "tools/sim/FastMatch.h"
#include "tools/sim/MatchRunner.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

void Play(benchmark::State& state, const std::function<MatchResult(uint64_t)>& play) {
  uint64_t seed = 1;
  long rounds = 0, hands = 0;
  const long allocationsBefore = gAllocations.load();
  for (auto _ : state) {
    const MatchResult r = play(seed++);
    if (r.failed) {
      state.SkipWithError(("match failed: " + r.failure).c_str());
      break;
    }
    rounds += r.rounds;
    hands += r.rounds + r.thrownIn;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["rounds_per_match"] =
      benchmark::Counter(double(rounds) / std::max<double>(1, double(state.iterations())));
  state.counters["hands_per_second"] =
      benchmark::Counter(double(hands), benchmark::Counter::kIsRate);
  state.counters["allocs_per_hand"] = benchmark::Counter(
      double(gAllocations.load() - allocationsBefore) / std::max<double>(1, double(hands)));
}

void BM_Match(benchmark::State& state) {
  Play(state, [](uint64_t seed) { return PlayMatch(seed, {}); });
}

void BM_MatchWithTranscript(benchmark::State& state) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("majlis-sim-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  MatchSettings settings;
  settings.transcriptDir = dir.string();
  Play(state, [&](uint64_t seed) { return PlayMatch(seed, settings); });
  std::filesystem::remove_all(dir);
}

void BM_FastMatch(benchmark::State& state) {
  Play(state, [](uint64_t seed) { return PlayFastMatch(seed, {}); });
}

}  // namespace

BENCHMARK(BM_Match)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchWithTranscript)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FastMatch)->Unit(benchmark::kMicrosecond);
