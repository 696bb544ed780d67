/*
 * Checks that a sprite handle is identified by the path it names, whether the path comes as a
 * string, a literal or a view, and whichever thread makes the handle.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Handles.h"

using engine::AssetName;
using engine::Sprite;

TEST(SpriteTest, TheSamePathIsTheSameSpriteHoweverItWasWritten) {
  const std::string path = "cards/faces/spade_9.png";
  const Sprite fromText{path};
  const Sprite fromLiteral{"cards/faces/spade_9.png"};
  const Sprite fromView{AssetName(std::string_view(path))};
  EXPECT_EQ(fromText, fromLiteral);
  EXPECT_EQ(fromText, fromView);
  EXPECT_EQ(fromText.name, path);
  EXPECT_EQ(fromText.name, "cards/faces/spade_9.png");
  EXPECT_EQ(static_cast<const std::string&>(fromLiteral.name), path);

  EXPECT_FALSE(fromText == Sprite{"cards/faces/spade_8.png"});
  EXPECT_FALSE(fromText.name == "cards/faces/spade_9");

  Sprite none;
  EXPECT_TRUE(none.IsNone());
  EXPECT_EQ(none, Sprite{""});
  EXPECT_EQ(none.name, "");
  none.name = path;
  EXPECT_FALSE(none.IsNone());
  EXPECT_EQ(none, fromText);
}

TEST(SpriteTest, ThreadsNamingTheSamePathsGetEqualSprites) {
  constexpr int kThreads = 4, kNames = 200;
  auto nameOf = [](int i) { return "threads/picture_" + std::to_string(i) + ".png"; };
  std::vector<std::vector<Sprite>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // Each thread fills only its own made[t], and the outer vector has its full size before any
      // thread starts, so the naming of equal paths is all that the threads compete for.
      for (int i = 0; i < kNames; ++i) made[t].push_back(Sprite{nameOf(i)});
    });
  for (auto& thread : threads) thread.join();
  for (int i = 0; i < kNames; ++i)
    for (int t = 0; t < kThreads; ++t) {
      // Read only after the joins; comparing each thread's sprite with one named here shows that
      // all four threads agree.
      EXPECT_EQ(made[t][i], Sprite{nameOf(i)});
      EXPECT_EQ(made[t][i].name, nameOf(i));
    }
}
