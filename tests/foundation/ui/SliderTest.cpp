/*
 * Checks sliders that step through a list of items, report the chosen one and show it as text or
 * as a picture. The first tick reports the initial choice, and after that Next and Previous,
 * called directly or through the buttons, move the index, report and redraw. The fixture collects
 * the reported numbers, so a test can compare reports and display separately.
 */
#include <gtest/gtest.h>

#include "foundation/ui/ImageSlider.h"
#include "foundation/ui/NumberSlider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Pointer.h"

using namespace Orvane::UI;

namespace {

class SliderTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  // MakeFee uses `rt`, which must come first. `reported` is constructed after `fee`, so nothing
  // may be reported while MakeFee runs.
  NumberSlider& fee = MakeFee();
  std::vector<int> reported;

  NumberSlider& MakeFee() {
    auto& slider = NumberSlider::Create(rt);
    slider.Items = {100, 250, 1000};
    slider.OnChange.Subscribe([this](int v) { reported.push_back(v); });
    return slider;
  }
  const std::string& Shown() const { return fee.CurrentValue->text; }
};

TEST_F(SliderTest, StartingReportsTheInitialChoice) {
  // Setting the index reports nothing by itself; the single 250 comes from the start in the first
  // tick.
  fee.CurrentItemIndex(1);
  rt.Tick(0.01);
  EXPECT_EQ(reported, std::vector<int>{250});
  EXPECT_EQ(Shown(), "250");
}

TEST_F(SliderTest, StepsWrapAroundBothEnds) {
  rt.Tick(0.01);
  reported.clear();
  // The jump to 2 is silent. Next then wraps to 0 (100), Previous wraps back to 2 (1000), and
  // another Previous reaches 1 (250).
  fee.CurrentItemIndex(2);
  fee.Next();
  EXPECT_EQ(fee.CurrentItemIndex(), 0);
  fee.Previous();
  EXPECT_EQ(fee.CurrentItemIndex(), 2);
  fee.Previous();
  EXPECT_EQ(reported, (std::vector<int>{100, 1000, 250}));
  EXPECT_EQ(Shown(), "250");
}

TEST_F(SliderTest, TheButtonsStep) {
  rt.Tick(0.01);
  const auto next = fee.gameObject().Find("Next")->transform().Position();
  const auto previous = fee.gameObject().Find("Previous")->transform().Position();
  ui::Pointer::Tap(rt, {next.x, next.y});
  ui::Pointer::Tap(rt, {next.x, next.y});
  EXPECT_EQ(Shown(), "1000");
  ui::Pointer::Tap(rt, {previous.x, previous.y});
  EXPECT_EQ(Shown(), "250");
}

TEST_F(SliderTest, ADisabledSliderStillReportsButDoesNotRedraw) {
  rt.Tick(0.01);
  fee.Enabled(false);
  // The index moves on to 1 even though the text stays at "100". Once enabled, the next step
  // therefore shows "1000", not "250".
  fee.Next();
  EXPECT_EQ(reported.back(), 250);
  EXPECT_EQ(Shown(), "100");
  fee.Enabled(true);
  fee.Next();
  EXPECT_EQ(Shown(), "1000");
}

TEST_F(SliderTest, AnEmptySliderReportsNothing) {
  // An empty list leaves no index to wrap to, so steps must leave it at 0 and report nothing.
  fee.Items.clear();
  rt.Tick(0.01);
  fee.Next();
  fee.Previous();
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(fee.CurrentItemIndex(), 0);
}

TEST_F(SliderTest, AnImageSliderShowsThePicture) {
  auto& backs = ImageSlider::Create(rt);
  backs.Items = {{"cards/back_red.png"}, {"cards/back_blue.png"}};
  rt.Tick(0.01);
  EXPECT_EQ(backs.CurrentValue->sprite.name, "cards/back_red.png");
  // Previous from the first of two pictures wraps to the last.
  backs.Previous();
  EXPECT_EQ(backs.CurrentValue->sprite.name, "cards/back_blue.png");
}

}  // namespace
