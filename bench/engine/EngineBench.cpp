// Frame cost of the engine: many objects with Update, timers and tweens.
#include <benchmark/benchmark.h>

#include "platform/engine/Runtime.h"

namespace {

struct Spinner : engine::Component {
  float angle = 0;
  void Update() override { angle += 1; }
};

struct Host : engine::Component {};

// Never ends by itself, so each object keeps a repeating timer for the whole run.
engine::Routine Repeat(float every) {
  for (;;) co_await engine::WaitForSeconds{every};
}

void BM_FrameTick(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  engine::Runtime rt;
  for (int i = 0; i < objects; ++i) {
    auto& o = rt.CreateObject("o" + std::to_string(i));
    o.AddComponent<Spinner>();
    // The periods differ by a millisecond, 0.1 s for object 0 and 0.199 s for object 99, so the
    // timers do not all fire on one frame.
    o.AddComponent<Host>().StartRoutine(Repeat(0.1f + 0.001f * i));
  }
  rt.Tick(0.016);
  int frame = 0;
  for (auto _ : state) {
    // Thirty frames are 0.48 s of virtual time, longer than the 0.4 s tween, so one move runs out
    // before the next begins.
    if (frame++ % 30 == 0) {
      for (auto* root : rt.Roots()) engine::tween::Move(*root, {100, 100, 0}, 0.4f);
    }
    rt.Tick(0.016);
  }
  state.SetItemsProcessed(state.iterations() * objects);
}
BENCHMARK(BM_FrameTick)->Arg(100)->Arg(1000);

void BM_VirtualMinute(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < 200; ++i) {
    auto& o = rt.CreateObject("o");
    o.AddComponent<Host>().StartRoutine(Repeat(0.5f + 0.01f * i));
  }
  // The runtime is kept between iterations, so each one covers the next 60 virtual seconds.
  for (auto _ : state) rt.RunFor(60);
}
BENCHMARK(BM_VirtualMinute);

}  // namespace
