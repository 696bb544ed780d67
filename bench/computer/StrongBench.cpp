// One decision of the strong computer on one core, over positions met in seeded rounds
// (every bid and double, and every card from the first trick to the last): time per
// decision with its median and worst, the solver's table and the heap one decision takes.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "computer/DoubleDummy.h"
#include "computer/StandardPolicy.h"
#include "computer/StrongPolicy.h"
#include "rules/Match.h"
#include "rules/Round.h"

namespace {

std::atomic<long> gLive{0}, gPeak{0};

}  // namespace

// Heap in use, counted for the decision's peak.
void* operator new(size_t size) {
  void* p = std::malloc(size);
  if (!p) throw std::bad_alloc();
  const long live = gLive += static_cast<long>(malloc_usable_size(p));
  long peak = gPeak.load();
  while (live > peak && !gPeak.compare_exchange_weak(peak, live)) {
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (p) gLive -= static_cast<long>(malloc_usable_size(p));
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  operator delete(p);
}

namespace {
using namespace rules;

constexpr int kRounds = 12;

// The views of every decision in a few rounds the specified computer plays (it passes most
// deals: each thrown-in deal gives four bidding positions, each played one all its cards).
std::vector<SeatView> Positions() {
  std::vector<SeatView> views;
  SeededStream deal(StreamSeed(7, kDealStream)), think(StreamSeed(7, kComputerStream));
  Deck deck = Deck::Full();
  for (int r = 0, played = 0; played < kRounds; ++r) {
    Round round(r % kSeatCount, {0, 0}, deck, deal);
    round.DealFirst();
    while (round.Pending() != Decision::None) {
      const int seat = round.CurrentSeat();
      const SeatView v = round.ViewOf(seat);
      if (round.Phase() == RoundPhase::Play || r % 8 == 0) views.push_back(v);
      round.Apply(computer::Decide(v, think, DominantSuit(round.HandOf(PartnerOf(seat)))));
    }
    deck.Refill();
    played += round.Phase() == RoundPhase::Finished;
  }
  return views;
}

void BM_StrongDecision(benchmark::State& state) {
  static const std::vector<SeatView> views = Positions();
  const computer::Budget budget;
  std::vector<double> ms;
  long peak = 0;
  size_t next = 0;
  for (auto _ : state) {
    const SeatView& v = views[next++ % views.size()];
    SeededStream stream(next);
    gPeak = gLive.load();
    const long before = gLive.load();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(computer::DecideStrong(v, stream, budget));
    const auto end = std::chrono::steady_clock::now();
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    peak = std::max(peak, gPeak.load() - before);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["p90_ms"] = ms[ms.size() * 9 / 10];
  state.counters["worst_ms"] = ms.back();
  state.counters["decisions"] = double(views.size());
  state.counters["solver_table_bytes"] = double(computer::DoubleDummy().TableBytes());
  state.counters["decision_heap_peak_bytes"] = double(peak);
}

}  // namespace

BENCHMARK(BM_StrongDecision)->Unit(benchmark::kMillisecond)->Iterations(400);
