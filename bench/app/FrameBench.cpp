/*
 * Times two pieces of client work: shaping one line that mixes Arabic and Latin text, and
 * producing a whole frame of the match scene. The frame benchmark opens its window, fonts and
 * runtime once, plays the match ahead in virtual time, and then times tick, draw and present
 * together.
 */
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "foundation/localization/LocalizationManager.h"
#include "match/MatchScene.h"
#include "platform/engine/Log.h"
#include "platform/room/RoomService.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/TextShaper.h"
#include "platform/sdl/Window.h"

namespace {

constexpr int kPixels = 36;
constexpr double kFrame = 1.0 / 60;
constexpr double kIntoTheRound = 6;  // seconds: cards dealt, the bidding under way

void BM_ShapeMixedLine(benchmark::State& state) {
  auto fonts = sdl::FontSet::LoadSystem();
  const std::string line =
      "\u0627\u0644\u0646\u062a\u064a\u062c\u0629: Hokom 26 \u0628\u0646\u0637";
  for (auto _ : state) benchmark::DoNotOptimize(sdl::ShapeLine(*fonts, line, kPixels, false, true));
}
BENCHMARK(BM_ShapeMixedLine);

void BM_MatchFrame(benchmark::State& state) {
  // The final 0 keeps a driver already set in the environment, so another one can be chosen from
  // outside.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Log::SetEcho(false);
  auto window = sdl::Window::Open("bench", 1280, 720);
  auto fonts = sdl::FontSet::LoadSystem();
  if (!window || !fonts) {
    state.SkipWithError("no offscreen window or fonts");
    return;
  }
  {
    sdl::Renderer renderer(window->Renderer(), *fonts);
    engine::Runtime runtime;
    runtime.DontDestroyOnLoad(LocalizationManager::Create(runtime).gameObject());
    room::RoomService::Get().OfflineMode(true);
    runtime.RegisterScene(kMatchSceneIndex, BuildMatchScene);
    runtime.LoadScene(kMatchSceneIndex);
    runtime.RunFor(kIntoTheRound);
    for (auto _ : state) {
      // Each iteration moves the same match on by a sixtieth of a second, so longer runs also
      // measure later moments of it.
      runtime.Tick(kFrame);
      renderer.Draw(runtime, window->PixelBox());
      window->Present();
    }
  }
}
BENCHMARK(BM_MatchFrame)->Unit(benchmark::kMillisecond);

}  // namespace
