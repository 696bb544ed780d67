// Matches per second of the simulator: one whole offline match per iteration,
// each with the next seed, with and without its transcript file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "tools/sim/MatchRunner.h"

namespace {

void Play(benchmark::State& state, const MatchSettings& settings) {
  uint64_t seed = 1;
  long rounds = 0;
  for (auto _ : state) {
    const MatchResult r = PlayMatch(seed++, settings);
    if (r.failed) {
      state.SkipWithError(("match failed: " + r.failure).c_str());
      break;
    }
    rounds += r.rounds;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["rounds_per_match"] =
      benchmark::Counter(double(rounds) / std::max<double>(1, double(state.iterations())));
}

void BM_Match(benchmark::State& state) { Play(state, {}); }

void BM_MatchWithTranscript(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("majlis-sim-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  MatchSettings settings;
  settings.transcriptDir = dir.string();
  Play(state, settings);
  std::filesystem::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_Match)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchWithTranscript)->Unit(benchmark::kMillisecond);
