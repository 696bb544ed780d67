/*
 * Checks how a 1920 by 1080 canvas is fitted into windows of other shapes and how points are
 * mapped between the two. Window points start at the top left with y downwards, canvas points at
 * the centre with y upwards.
 */
#include <gtest/gtest.h>

#include "platform/sdl/Letterbox.h"

namespace sdl {
namespace {

TEST(LetterboxTest, FitsTheCanvasWithBarsOnTheLongSide) {
  struct Case {
    int w, h;
    float scale, left, top;
  };
  // The scale is the smaller of width / 1920 and height / 1080. For 1000 by 1000 the picture is
  // 562.5 high, which leaves bars of 218.75 above and below.
  const Case kCases[] = {
      {1920, 1080, 1, 0, 0},  // exact
      {1280, 720, 2 / 3.0f, 0, 0},
      {1000, 1000, 1000 / 1920.0f, 0, (1000 - 1080 * 1000 / 1920.0f) / 2},  // bars top and bottom
      {2560, 1080, 1, 320, 0},                                              // bars left and right
  };
  for (const auto& c : kCases) {
    const Letterbox box(c.w, c.h);
    EXPECT_FLOAT_EQ(box.Scale(), c.scale) << c.w << "x" << c.h;
    EXPECT_NEAR(box.Left(), c.left, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(box.Top(), c.top, 1e-3) << c.w << "x" << c.h;
  }
}

TEST(LetterboxTest, ScreenAndCanvasPointsMapBothWays) {
  const Letterbox box(2560, 1080);  // 320 wide bars
  const engine::Vec2 centre = box.ToCanvas(1280, 540);
  EXPECT_FLOAT_EQ(centre.x, 0);
  EXPECT_FLOAT_EQ(centre.y, 0);
  const engine::Vec2 topLeft = box.ToCanvas(320, 0);  // y grows upwards on the canvas
  EXPECT_FLOAT_EQ(topLeft.x, -960);
  EXPECT_FLOAT_EQ(topLeft.y, 540);
  // (300, -200) lies at window point (1580, 740).
  const engine::Vec2 back = box.ToScreen({300, -200});
  const engine::Vec2 again = box.ToCanvas(back.x, back.y);
  EXPECT_FLOAT_EQ(again.x, 300);
  EXPECT_FLOAT_EQ(again.y, -200);
  EXPECT_FALSE(box.InsideCanvas(100, 540));  // on the left bar
  EXPECT_TRUE(box.InsideCanvas(1280, 540));
}

TEST(LetterboxTest, ADegenerateWindowDoesNotDivideByZero) {
  // Turning window points into canvas points divides by the scale, so it must stay above zero even
  // here.
  const Letterbox box(0, 0);
  EXPECT_GT(box.Scale(), 0);
}

}  // namespace
}  // namespace sdl
