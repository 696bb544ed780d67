// A press is a tap unless it wanders; a drag starts where the press was.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/sdl/Input.h"
#include "platform/ui/Widget.h"

namespace sdl {
namespace {

// Stands in for a widget of the game and writes down the pointer callbacks it gets, in order.
class Recorder : public ui::Widget, public ui::PointerHandler {
 public:
  std::vector<std::string> seen;
  engine::Vec2 begin;
  void OnPointerClick(const ui::PointerEvent&) override { seen.push_back("tap"); }
  void OnBeginDrag(const ui::PointerEvent& e) override {
    seen.push_back("begin");
    begin = e.position;
  }
  // Repeated moves collapse into one "drag", so the expected lists do not depend on how many are
  // delivered. back() needs a non-empty list, which holds because "begin" is recorded first.
  void OnDrag(const ui::PointerEvent&) override {
    if (seen.back() != "drag") seen.push_back("drag");
  }
  void OnEndDrag(const ui::PointerEvent&) override { seen.push_back("end"); }
};

struct InputTest : ::testing::Test {
  engine::Runtime runtime;
  Input input{runtime};
  Recorder* target = nullptr;
  void SetUp() override {
    auto& o = runtime.CreateObject("Target");
    target = &o.AddComponent<Recorder>();
    target->size = {200, 200};
    runtime.Tick(0);
  }
  // SDL_Event is a union in which motion and button events have different layouts, so the
  // coordinates must go into the member that matches the type.
  SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    return e;
  }
};

TEST_F(InputTest, SmallWanderIsATapAndFarMoveIsADragFromThePress) {
  // A wander of 5 by 5, about 7 units, stays within the tap tolerance and produces no drag
  // callbacks at all.
  input.Press({0, 0});
  input.Move({5, 5});
  input.Release({5, 5});
  EXPECT_EQ(target->seen, (std::vector<std::string>{"tap"}));

  target->seen.clear();
  // The move covers 80 units, which makes it a drag, and the release then adds no tap.
  input.Press({10, -20});
  input.Move({10, 60});
  input.Release({10, 120});
  EXPECT_EQ(target->seen, (std::vector<std::string>{"begin", "drag", "end"}));
  // The drag reports the press point (10, -20), not (10, 60) where the move made it a drag.
  EXPECT_FLOAT_EQ(target->begin.x, 10);
  EXPECT_FLOAT_EQ(target->begin.y, -20);
}

TEST_F(InputTest, WindowEventsGoThroughTheLetterbox) {
  const Letterbox box(2560, 1080);  // canvas centre at window point (1280, 540)
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 1280, 540), box);
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 1280, 540), box);
  EXPECT_EQ(target->seen, (std::vector<std::string>{"tap"}));
  target->seen.clear();
  // At scale 1 this is canvas x 100 - 1280 = -1180, beyond the canvas edge at -960.
  input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 540), box);  // on the bar: outside the target
  input.Handle(Mouse(SDL_MOUSEBUTTONUP, 100, 540), box);
  EXPECT_TRUE(target->seen.empty());
}

TEST_F(InputTest, EscapeAndCloseReachTheGame) {
  bool menu = false;
  input.onEscape = [&] { menu = true; };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  input.Handle(key, Letterbox(1920, 1080));
  EXPECT_TRUE(menu);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Closing the window only leaves a request on the runtime, which can be read afterwards.
  input.Handle(quit, Letterbox(1920, 1080));
  EXPECT_TRUE(runtime.QuitRequested());
}

TEST_F(InputTest, EditingKeysAndPasteReachTheirHandlers) {
  // SDL's clipboard functions need the video subsystem, which the other tests here do without.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  std::vector<ui::EditKey> edits;
  std::vector<std::string> typed;
  input.onEdit = [&](ui::EditKey k) { edits.push_back(k); };
  input.onText = [&](const std::string& t) { typed.push_back(t); };
  // Sends a key press without a release; the modifier travels inside the event, so the real
  // keyboard state is not needed.
  auto key = [&](SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    input.Handle(e, Letterbox(1920, 1080));
  };
  key(SDLK_TAB);
  // Shift turns Tab's Next into Previous.
  key(SDLK_TAB, KMOD_LSHIFT);
  key(SDLK_RETURN);
  key(SDLK_BACKSPACE);
  key(SDLK_LEFT);
  EXPECT_EQ(edits,
            (std::vector<ui::EditKey>{ui::EditKey::Next, ui::EditKey::Previous, ui::EditKey::Submit,
                                      ui::EditKey::Backspace, ui::EditKey::Left}));
  ASSERT_EQ(SDL_SetClipboardText("me@mail.com"), 0) << SDL_GetError();
  key(SDLK_v, KMOD_LCTRL);
  key(SDLK_v);  // a plain v is typed text, not a paste
  // The pasted text arrives in a single call and through the same handler as typed text.
  EXPECT_EQ(typed, std::vector<std::string>{"me@mail.com"});
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace sdl
