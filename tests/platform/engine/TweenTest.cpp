/*
 * Checks that tweens reach their exact targets on time, run their finishing action once they are
 * done, and work in local or world space as asked. Each test starts tweens on an object, advances
 * the runtime, and reads the transform back. The last one checks an animator that moves on to its
 * next state by itself.
 */
#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/engine/Runtime.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  Runtime rt;
  GameObject& card = rt.CreateObject("card");
};

TEST_F(TweenTest, CompletesAtItsDurationWithTheTargetValue) {
  double doneAt = -1;
  tween::Move(card, {100, 50, 0}, 0.4f, [&] { doneAt = rt.Time(); });
  rt.RunFor(0.2);
  const Vec3 mid = card.transform().Position();
  EXPECT_GT(mid.x, 50);  // out-quad is past half way at half time
  EXPECT_LT(mid.x, 100);
  rt.RunFor(0.3);
  // The run goes on to 0.5, but the action fires on a frame placed at 0.4.
  EXPECT_NEAR(doneAt, 0.4, 1e-6);
  EXPECT_EQ(card.transform().Position(), (Vec3{100, 50, 0}));
}

TEST_F(TweenTest, LocalAndWorldSpacesDiffer) {
  GameObject& parent = rt.CreateObject("p");
  parent.transform().LocalPosition({10, 0, 0});
  GameObject& child = rt.CreateObject("c", &parent);
  GameObject& other = rt.CreateObject("o", &parent);
  tween::Move(child, {5, 0, 0}, 0.1f, {}, Space::Local);
  tween::Move(other, {5, 0, 0}, 0.1f, {}, Space::World);
  rt.RunFor(0.2);
  // A local 5 under a parent at 10 is 15 in the world; the world tween ends at 5 itself.
  EXPECT_NEAR(child.transform().Position().x, 15, 1e-4);
  EXPECT_NEAR(other.transform().Position().x, 5, 1e-4);
}

TEST_F(TweenTest, RotateAndScaleAndValue) {
  float fill = 0;
  int done = 0;
  tween::Rotate(card, {0, 0, 90}, 0.5f, [&] { ++done; });
  tween::Scale(card, {0.5f, 0.5f, 1}, 0.4f, [&] { ++done; });
  tween::Value(
      card, 1, 0, 1.0f, [&](float v) { fill = v; }, [&] { ++done; }, Ease::Linear);
  rt.RunFor(0.5);
  // Linear from 1 to 0 over one second, so half way at 0.5.
  EXPECT_NEAR(fill, 0.5f, 1e-3);
  rt.RunFor(0.6);
  EXPECT_EQ(done, 3);
  EXPECT_NEAR(card.transform().Rotation().z, 90, 1e-4);
  EXPECT_NEAR(card.transform().LocalScale().x, 0.5f, 1e-6);
  EXPECT_EQ(fill, 0);
}

// One Place tween passes through the very values of a move, a turn and a scale of the same
// span, frame by frame, under a moved and turned parent.
TEST_F(TweenTest, PlacePassesWhereMoveTurnAndScaleTogetherPass) {
  GameObject& hand = rt.CreateObject("hand");
  hand.transform().LocalPosition({300, -200, 0});
  hand.transform().LocalRotation({0, 0, 30});
  GameObject& placed = rt.CreateObject("placed", &hand);
  GameObject& moved = rt.CreateObject("moved", &hand);
  // Both start from the same local place, away from the target in position, turn and scale, so
  // each of the three has something to do.
  for (GameObject* o : {&placed, &moved}) {
    o->transform().LocalPosition({-40, 12, 0});
    o->transform().LocalRotation({0, 0, -8});
    o->transform().LocalScale({0.6f, 0.6f, 1});
  }
  const Vec3 to{25, -7, 0}, turn{0, 0, 12}, scale = Vec3::One();
  tween::Place(placed, to, turn, scale, 0.4f);
  tween::Move(moved, to, 0.4f, {}, Space::Local);
  tween::Rotate(moved, turn, 0.4f, {}, Space::Local);
  tween::Scale(moved, scale, 0.4f);
  // The tweens take 0.4 seconds, about 12 of these frames; the remaining ones check that the end
  // values hold.
  for (int frame = 0; frame < 16; ++frame) {
    rt.Tick(1.0 / 30);
    SCOPED_TRACE(frame);
    // Exact equality on purpose: the combined tween must not drift from the three separate ones
    // even by rounding.
    EXPECT_EQ(placed.transform().LocalPosition(), moved.transform().LocalPosition());
    EXPECT_EQ(placed.transform().LocalRotation(), moved.transform().LocalRotation());
    EXPECT_EQ(placed.transform().LocalScale(), moved.transform().LocalScale());
  }
  EXPECT_EQ(placed.transform().LocalPosition(), to);
  EXPECT_EQ(rt.TweenCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsTweenWithoutItsAction) {
  bool done = false;
  tween::Move(card, {1, 1, 0}, 0.3f, [&] { done = true; });
  rt.Destroy(card);
  rt.RunFor(1);
  EXPECT_FALSE(done);
  // The tween is dropped together with its target, not left waiting in the list.
  EXPECT_EQ(rt.TweenCount(), 0);
}

TEST_F(TweenTest, ZeroDurationCompletesNextFrame) {
  bool done = false;
  tween::Move(card, {1, 1, 0}, 0, [&] { done = true; });
  EXPECT_FALSE(done);
  // Even with no duration the action waits for a frame, though that frame need not move time on.
  rt.Tick(0);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, AnimatorPlaysNextStateWhenOneRunsOut) {
  auto& anim = card.AddComponent<Animator>();
  // Show lasts half a second and names Idle as its successor, so the run of 0.6 crosses the change
  // once.
  anim.AddState("Show", {0.5f, "Idle"});
  anim.AddState("Idle", {});
  std::string finished;
  anim.OnStateFinished.Subscribe([&](const std::string& s) { finished = s; });
  anim.Play("Show");
  EXPECT_EQ(anim.CurrentState(), "Show");
  rt.RunFor(0.6);
  EXPECT_EQ(finished, "Show");
  EXPECT_EQ(anim.CurrentState(), "Idle");
}

}  // namespace
