// Complete headless offline matches in virtual time on one thread, four computer seats.
#include <benchmark/benchmark.h>

#include "players/Player.h"
#include "tests/support/MatchTable.h"

namespace {
void BM_CompleteMatch(benchmark::State& state) {
  // Seeds count up from 1, so two runs with the same number of iterations are given the same
  // seeds.
  uint64_t seed = 1;
  int64_t rounds = 0;
  for (auto _ : state) {
    // The table is built and destroyed inside the timed loop, so its setup is part of the time per
    // match.
    test_support::MatchTable table({.seed = seed++, .captureLog = false});
    table.Person().AiEnabled = true;
    if (!table.RunToMatchFinished()) state.SkipWithError("a match did not finish");
    rounds += table.Applied("RPC_FinishRound");
  }
  state.counters["matches/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rounds/match"] =
      static_cast<double>(rounds) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CompleteMatch)->Unit(benchmark::kMillisecond);
}  // namespace
