// Pixels of drawn widgets in an offscreen window: placement through the
// letterbox, tint, fill, rotation, draw order and the dimming of disabled buttons.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sdl {
namespace {

constexpr int kWidth = 960, kHeight = 540;  // half the canvas

struct Rgb {
  int r, g, b;
};

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    window = Window::Open("test", kWidth, kHeight);
    ASSERT_NE(window, nullptr);
    fonts = FontSet::LoadSystem();
    ASSERT_NE(fonts, nullptr);
    renderer = std::make_unique<Renderer>(window->Renderer(), *fonts);
  }
  void TearDown() override {
    renderer.reset();
    fonts.reset();
    window.reset();
  }
  ui::Image& Square(const char* name, engine::Vec3 at, engine::Vec2 size, engine::Color c) {
    auto& o = runtime.CreateObject(name);
    o.transform().LocalPosition(at);
    auto& image = o.AddComponent<ui::Image>();
    image.size = size;
    image.color = c;
    return image;
  }
  // The pixel under a canvas point after drawing the scene.
  Rgb At(engine::Vec2 canvas) {
    runtime.Tick(0);
    const Letterbox box = window->PixelBox();
    renderer->Draw(runtime, box);
    const engine::Vec2 s = box.ToScreen(canvas);
    SDL_Rect r{static_cast<int>(s.x), static_cast<int>(s.y), 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(window->Renderer(), &r, SDL_PIXELFORMAT_RGB888, &pixel, 4);
    return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
            static_cast<int>(pixel & 0xFF)};
  }
  static bool Reddish(Rgb p) { return p.r > 200 && p.g < 60 && p.b < 60; }

  engine::Runtime runtime;
  std::unique_ptr<Window> window;
  std::unique_ptr<FontSet> fonts;
  std::unique_ptr<Renderer> renderer;
};

TEST_F(RendererTest, PlacesTintsAndFillsPictures) {
  auto& image = Square("Red", {200, 100, 0}, {200, 200}, {1, 0, 0, 1});
  EXPECT_TRUE(Reddish(At({200, 100})));
  EXPECT_TRUE(Reddish(At({120, 30})));     // lower left inside
  EXPECT_FALSE(Reddish(At({320, 100})));   // right of it
  EXPECT_FALSE(Reddish(At({-200, 100})));  // mirrored x would land here
  image.fillMethod = ui::Image::FillMethod::Horizontal;
  image.fillAmount = 0.5f;
  EXPECT_TRUE(Reddish(At({150, 100})));
  EXPECT_FALSE(Reddish(At({260, 100})));
  image.fillMethod = ui::Image::FillMethod::Vertical;
  EXPECT_TRUE(Reddish(At({200, 50})));  // filled from the bottom
  EXPECT_FALSE(Reddish(At({200, 160})));
}

TEST_F(RendererTest, RotationTurnsARectCounterClockwise) {
  // A long bar from the origin to the right, turned 90 degrees, points up.
  auto& bar = Square("Bar", {0, 0, 0}, {400, 20}, {1, 0, 0, 1});
  bar.pivot = {0, 0.5f};
  bar.transform().LocalRotation({0, 0, 90});
  EXPECT_TRUE(Reddish(At({0, 300})));
  EXPECT_FALSE(Reddish(At({300, 0})));
  EXPECT_FALSE(Reddish(At({0, -300})));
}

TEST_F(RendererTest, LaterOrderDrawsOnTopAndDisabledButtonsAreDarker) {
  auto& below = Square("Below", {}, {300, 300}, {0, 0, 1, 1});
  below.order = 2;
  auto& above = Square("Above", {}, {100, 100}, {1, 0, 0, 1});
  above.order = 1;
  EXPECT_GT(At({0, 0}).b, 200);  // the higher order wins though created later
  above.order = 3;
  const Rgb lit = At({0, 0});
  EXPECT_TRUE(Reddish(lit));
  auto& button = above.gameObject().AddComponent<ui::Button>();
  button.interactable = false;
  EXPECT_LT(At({0, 0}).r, lit.r * 3 / 4);
}

TEST_F(RendererTest, BarsStayBlackOutsideTheCanvas) {
  window.reset();
  window = Window::Open("wide", 1200, 400);  // bars left and right
  renderer = std::make_unique<Renderer>(window->Renderer(), *fonts);
  Square("Everything", {}, {4000, 4000}, {1, 0, 0, 1});
  runtime.Tick(0);
  renderer->Draw(runtime, window->PixelBox());
  SDL_Rect r{5, 200, 1, 1};
  Uint32 pixel = 0xFFFFFF;
  SDL_RenderReadPixels(window->Renderer(), &r, SDL_PIXELFORMAT_RGB888, &pixel, 4);
  EXPECT_EQ(pixel & 0xFFFFFF, 0u);
}

TEST_F(RendererTest, TextIsDrawnInItsColourInsideItsRect) {
  auto& o = runtime.CreateObject("Label");
  auto& text = o.AddComponent<ui::Text>();
  text.text = "\u0645\u0645\u0645\u0645\u0645\u0645";  // a run of joined Meem
  text.size = {600, 120};
  text.fontSize = 100;
  text.color = {1, 0, 0, 1};
  runtime.Tick(0);
  const Letterbox box = window->PixelBox();
  renderer->Draw(runtime, box);
  // Some red inside the rect, none far outside it.
  int inside = 0;
  for (int x = -300; x <= 300; x += 4)
    for (int y = -60; y <= 60; y += 4) {
      const engine::Vec2 s = box.ToScreen({static_cast<float>(x), static_cast<float>(y)});
      SDL_Rect r{static_cast<int>(s.x), static_cast<int>(s.y), 1, 1};
      Uint32 p = 0;
      SDL_RenderReadPixels(window->Renderer(), &r, SDL_PIXELFORMAT_RGB888, &p, 4);
      if ((p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) < 60) ++inside;
    }
  EXPECT_GT(inside, 10);
  EXPECT_FALSE(Reddish(At({0, 300})));
}

}  // namespace
}  // namespace sdl
