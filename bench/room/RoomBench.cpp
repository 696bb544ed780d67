// majlis-roomd under the room load (RoomLoad.h) for a few room counts, with one
// I/O thread and with one per core. majlis-room-load runs the same load with
// other room counts from the command line.
#include <benchmark/benchmark.h>

#include "RoomLoad.h"
#include "RoomdProcess.h"

namespace {

void BM_RoomRelay(benchmark::State& state) {
  roomd_test::RoomdProcess server(static_cast<int>(state.range(1)));
  room_bench::LoadOptions options;
  options.port = server.Port();
  options.rooms = static_cast<int>(state.range(0));
  options.measure = std::chrono::seconds(5);
  room_bench::LoadFigures f;
  for (auto _ : state) f = room_bench::RunLoad(options);
  if (!f.error.empty()) return state.SkipWithError(f.error.c_str());
  state.counters["rooms"] = options.rooms;
  state.counters["server_threads"] = server.Threads();
  state.counters["offered_per_s"] = f.offeredPerSecond;
  state.counters["delivered_per_s"] = f.deliveredPerSecond;
  state.counters["p50_ms"] = f.p50Ms;
  state.counters["p99_ms"] = f.p99Ms;
  state.counters["lost"] = static_cast<double>(f.lost);
}

// {rooms, server threads (0: one per core)}
BENCHMARK(BM_RoomRelay)
    ->Args({250, 1})
    ->Args({250, 0})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
