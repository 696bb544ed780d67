/*
 * Runs the whole process: it loads the script, opens the window, fonts and sound, then loops until
 * the runtime is asked to quit. A turn of the loop dispatches the waiting SDL events, ticks the
 * game, draws, lets the script act and presents the picture. Keys and text from the script go back
 * into the SDL queue, so the game meets them at the start of the next frame. An unreadable or
 * malformed script ends the run before a window opens, while a missing sound device does not end
 * it.
 */
#include "app/App.h"

#include <SDL.h>

#include <cstdio>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/LogFile.h"
#include "app/Scenes.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "economy/AdManager.h"
#include "match/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/Input.h"
#include "platform/sdl/Mixer.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Window.h"

namespace app {
namespace {

constexpr double kScriptFrame = 1.0 / 30;  // game seconds per scripted frame
constexpr double kTargetFrame = 1.0 / 60;  // the real loop sleeps out the rest
constexpr double kLongestFrame = 0.1;      // a stall (window drag) is not a jump in time

// An empty file counts as read and gives an empty string; false means it could not be opened.
bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  out = s.str();
  return true;
}

// Through the event queue, so the next frame's event loop delivers it like a real key.
bool PushKey(const std::string& name) {
  struct Named {
    const char* name;
    SDL_Keycode sym;
    Uint16 mod;
  };
  static constexpr Named kKeys[] = {{"tab", SDLK_TAB, KMOD_NONE},
                                    {"shift-tab", SDLK_TAB, KMOD_LSHIFT},
                                    {"enter", SDLK_RETURN, KMOD_NONE},
                                    {"escape", SDLK_ESCAPE, KMOD_NONE},
                                    {"backspace", SDLK_BACKSPACE, KMOD_NONE},
                                    {"delete", SDLK_DELETE, KMOD_NONE},
                                    {"left", SDLK_LEFT, KMOD_NONE},
                                    {"right", SDLK_RIGHT, KMOD_NONE},
                                    {"home", SDLK_HOME, KMOD_NONE},
                                    {"end", SDLK_END, KMOD_NONE},
                                    {"paste", SDLK_v, KMOD_LCTRL}};
  for (const Named& k : kKeys) {
    if (name != k.name) continue;
    // A key-down alone is queued, with no key-up to follow it.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = k.sym;
    key.key.keysym.mod = k.mod;
    return SDL_PushEvent(&key) > 0;
  }
  // An unknown name is refused with nothing queued.
  return false;
}

// As text input events, each within SDL's limit and cut at whole characters.
bool PushText(const std::string& utf8) {
  constexpr size_t kMaxBytes = sizeof(SDL_TextInputEvent::text) - 1;
  for (size_t at = 0; at < utf8.size();) {
    // With 30 ASCII bytes before a two-byte letter, the 31-byte limit would cut the letter in
    // half; byte 31 is a continuation byte, so the end steps back to 30 and the letter opens the
    // next event.
    size_t end = std::min(utf8.size(), at + kMaxBytes);
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    utf8.copy(typed.text.text, end - at, at);
    // Pieces pushed before a refusal stay in the queue.
    if (SDL_PushEvent(&typed) <= 0) return false;
    at = end;
  }
  return true;
}

// As the daily gift asks for one; the reward or failure reaches nobody.
bool ShowAd(const std::string& kind) {
  // False means there is no ad manager. True says that one was asked, not that an ad appeared, and
  // a kind other than "rewarded" asks for an interstitial.
  if (!AdManager::S) return false;
  if (kind == "rewarded")
    AdManager::S->ShowRewardedAd({}, {});
  else
    AdManager::S->ShowInterstitialAd();
  return true;
}
}  // namespace

int RunApp(const Options& options, FrameStats::Clock::time_point processStart) {
  // Declared first, so it is destroyed last and the log still takes lines while the window, the
  // fonts and the runtime shut down.
  const auto log = LogFile::Open(prefs::DataDir(), options.verbose);
  std::vector<Step> steps;
  if (!options.script.empty()) {
    std::string source;
    if (!ReadFile(options.script, source)) {
      std::fprintf(stderr, "majlis: cannot read script %s\n", options.script.c_str());
      return 1;
    }
    ParsedScript parsed = ParseScript(source);
    if (!parsed.error.empty()) {
      std::fprintf(stderr, "majlis: %s: %s\n", options.script.c_str(), parsed.error.c_str());
      return 1;
    }
    steps = std::move(parsed.steps);
  }
  // Has to happen before StartApp, which with --table heads straight for a match.
  if (options.seed) {
    engine::Random::Seed(*options.seed);
    GameManager::SeedNextMatch(*options.seed);
  }

  // The log holds the details; the terminal gets one line for what the person must know.
  const std::string details = log->Path().empty() ? "" : " (details in " + log->Path() + ")";
  auto window = sdl::Window::Open("Majlis", options.width, options.height);
  if (!window) {
    std::fprintf(stderr, "majlis: the window cannot open%s\n", details.c_str());
    return 1;
  }
  auto fonts = sdl::FontSet::LoadSystem();
  if (!fonts) {
    std::fprintf(stderr, "majlis: no usable font%s\n", details.c_str());
    return 1;
  }
  // Borrows the window's renderer and the fonts, so both are declared earlier and outlive it.
  sdl::Renderer renderer(window->Renderer(), *fonts);
  auto mixer = sdl::Mixer::Open();
  if (!mixer)
    std::fprintf(stderr, "majlis: no sound device, playing without sound%s\n", details.c_str());

  FrameStats stats(processStart);
  int exitCode = 0;
  {
    // This block ends the runtime, with the input and runner that refer to it, before the
    // statistics are printed and the window closes.
    engine::Runtime runtime;
    sdl::Input input(runtime);
    StartApp(runtime, input, options.atTable);

    // Asks the option, not the parsed steps, so a script without steps still counts as a scripted
    // run.
    const bool scripted = !options.script.empty();
    ScriptRunner runner(
        runtime, input, std::move(steps),
        {[&](const std::string& path) { return window->SaveScreenshot(path); },
         [&](const std::string& code) { return SetLanguage(code); }, PlayableCard,
         [&] { return DecisionButton(runtime); }, RoundOver, MatchOver, PushKey, PushText,
         [&](int w, int h) { return window->Resize(w, h); }, ShowAd,
         [] {
           return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
               .count();
         }});
    auto last = FrameStats::Clock::now();
    while (!runtime.QuitRequested()) {
      const auto begin = FrameStats::Clock::now();
      // Pointer events come in window points while drawing uses pixels, and the two can differ on
      // a dense display. The box is taken anew each frame because a resize changes it.
      const sdl::Letterbox points = window->PointBox();
      runtime.DispatchInput([&] {
        for (SDL_Event e; SDL_PollEvent(&e);) input.Handle(e, points);
      });
      // A two-second stall moves the game on by 0.1 s. A scripted frame adds 1/30 s whatever the
      // clock says, so a script does not depend on the machine's speed.
      const double dt =
          scripted ? kScriptFrame
                   : std::min(std::chrono::duration<double>(begin - last).count(), kLongestFrame);
      // Measured from frame start to frame start, so time spent drawing and sleeping also counts
      // as game time.
      last = begin;
      runtime.Tick(dt);
      renderer.Draw(runtime, window->PixelBox());
      // The script's own lookups and screenshots are not the game's frame time.
      const auto scriptBegin = FrameStats::Clock::now();
      if (scripted) {
        // Runs after Draw and before Present, while the finished picture can still be read for a
        // screenshot. It goes through DispatchInput just as real events do.
        runtime.DispatchInput([&] { runner.AfterFrame(dt); });
        if (runner.Finished()) runtime.Quit();
      }
      const auto scriptTime = FrameStats::Clock::now() - scriptBegin;
      window->Present();
      // Called on each frame, but the first call alone fixes the start-up time.
      stats.TableShown();
      // A frame of 20 ms in which the script took 12 is recorded as 8.
      const auto work = FrameStats::Clock::now() - begin - scriptTime;
      stats.Frame(work);
      if (!scripted) {
        // After 6 ms of work about 10.7 ms are slept; a frame longer than 16.7 ms goes straight
        // on.
        const auto rest = std::chrono::duration<double>(kTargetFrame) - work;
        if (rest.count() > 0) std::this_thread::sleep_for(rest);
      }
    }
    // Read inside the block because the runner ends with it; the exit code is carried out.
    if (runner.Failed()) {
      std::fprintf(stderr, "majlis: %s\n", runner.Failure().c_str());
      exitCode = 1;
    }
  }
  if (options.stats) std::printf("majlis stats: %s\n", stats.Report().c_str());
  return exitCode;
}

}  // namespace app
