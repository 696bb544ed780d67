// Script steps against a small scene: taps reach buttons through the pointer,
// and a tap that cannot reach its object fails the script with the reason.
#include <gtest/gtest.h>

#include <functional>

#include "app/ScriptRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace app {
namespace {

// Simulated seconds per frame, so the default budget of 300 frames in RunScript covers about 10
// simulated seconds.
constexpr double kFrame = 1.0 / 30;

// A menu with one button, "Menu/Panel/OK", and a label on it.
struct Table {
  // Members are initialised in the order they are declared, and input is built from runtime, so
  // runtime has to stay first.
  engine::Runtime runtime;
  sdl::Input input{runtime};
  ui::Button* ok = nullptr;
  int clicks = 0;

  Table() {
    auto& menu = runtime.CreateObject("Menu");
    auto& panel = runtime.CreateObject("Panel", &menu);
    auto& button = runtime.CreateObject("OK", &panel);
    button.transform().LocalPosition({100, 50, 0});
    button.AddComponent<ui::Image>().size = {200, 80};
    ok = &button.AddComponent<ui::Button>();
    ok->size = {200, 80};
    // The handler holds this Table's address, so a Table has to stay where it was built; a copy's
    // button would still count on the first one.
    ok->OnClick.Subscribe([this] { ++clicks; });
    auto& label = runtime.CreateObject("Label", &button);
    label.AddComponent<ui::Text>().text = "OK";
    // One frame of zero length lets the new scene be processed before a script starts, without any
    // time passing.
    runtime.Tick(0);
  }

  // Runs the script to its end, at most `frames` frames; returns the failure.
  std::string RunScript(const std::string& source, int frames = 300) {
    ParsedScript parsed = ParseScript(source);
    EXPECT_EQ(parsed.error, "");
    ScriptRunner runner(runtime, input, parsed.steps, {});
    // The scene ticks first and the runner then acts on the result. The loop ends as soon as the
    // runner is finished, so the full frame budget is used only by a script that is still waiting.
    for (int i = 0; i < frames && !runner.Finished(); ++i) {
      runtime.Tick(kFrame);
      runner.AfterFrame(kFrame);
    }
    // This check is not fatal, so a script that ran out of frames is reported and its failure text
    // still reaches the caller's own comparison.
    EXPECT_TRUE(runner.Finished());
    return runner.Failure();
  }
};

// Each TEST_F gets a new scene through the Table base, with clicks at 0. The table-driven tests
// below build their own Table for each case instead.
struct ScriptRunnerTest : ::testing::Test, Table {};

TEST_F(ScriptRunnerTest, TapByNameOrPathClicksTheButton) {
  // The bare name, the full path and the end of a path all lead to the same button, hence three
  // clicks.
  EXPECT_EQ(RunScript("tap OK\ntap Menu/Panel/OK\ntap Panel/OK\n"), "");
  EXPECT_EQ(clicks, 3);
}

TEST_F(ScriptRunnerTest, TapFindsTheVisiblePartOfAPartlyCoveredObject) {
  // A neighbour over the middle and right of the button, as cards overlap in a hand.
  auto& cover = runtime.CreateObject("Neighbour");
  // Both images are 200 wide and their positions differ by 60, so only the leftmost 60 units of
  // the button stay uncovered. A tap at the button's middle would land on the neighbour.
  cover.transform().LocalPosition({160, 50, 0});
  auto& image = cover.AddComponent<ui::Image>();
  image.size = {200, 80};
  image.order = 5;
  int neighbourClicks = 0;
  cover.AddComponent<ui::Button>().OnClick.Subscribe([&] { ++neighbourClicks; });
  runtime.Tick(0);
  EXPECT_EQ(RunScript("tap OK\n"), "");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(neighbourClicks, 0);
}

TEST(ScriptRunnerTapTest, TapThatCannotReachItsObjectFails) {
  struct Case {
    const char* name;
    std::function<void(Table&)> arrange;
    const char* failure;
  };
  const Case kCases[] = {
      {"missing", [](Table&) {}, "script line 1: tap Nowhere: no such object"},
      {"hidden", [](Table& t) { t.runtime.Find("Menu/Panel")->SetActive(false); },
       "script line 1: tap OK: the object is hidden"},
      {"disabled", [](Table& t) { t.ok->interactable = false; },
       "script line 1: tap OK: the button is disabled"},
      {"covered",
       [](Table& t) {
         // This image is larger than the button on all sides and has a higher order, so no visible
         // point is left to tap. The failure then names the object that lies on top.
         auto& cover = t.runtime.CreateObject("Cover");
         auto& image = cover.AddComponent<ui::Image>();
         image.size = {1920, 1080};
         image.order = 5;
         cover.AddComponent<ui::Button>();
       },
       "script line 1: tap OK: covered by Cover"},
  };
  for (const auto& c : kCases) {
    Table t;
    c.arrange(t);
    // Only the first case taps a name that does not exist. The script also has no final newline,
    // so this covers a last line that simply ends.
    EXPECT_EQ(
        t.RunScript(std::string("tap ") + (std::string(c.name) == "missing" ? "Nowhere" : "OK")),
        c.failure)
        << c.name;
    // A refused tap must not reach the button as well as report its failure.
    EXPECT_EQ(t.clicks, 0) << c.name;
  }
}

TEST_F(ScriptRunnerTest, ExpectTextComparesTheShownText) {
  // The first OK names the button object and the second is the wanted text. The text sits on the
  // child Label, so the step has to look below the named object.
  EXPECT_EQ(RunScript("expect-text OK OK\n"), "");
  EXPECT_EQ(RunScript("expect-text OK Cancel\n"),
            "script line 1: expect-text OK: wanted 'Cancel', shown 'OK'");
}

TEST_F(ScriptRunnerTest, TapTextFindsTheShownEnabledButtonByItsLabel) {
  EXPECT_EQ(RunScript("tap-text OK\n"), "");
  EXPECT_EQ(clicks, 1);
}

TEST(ScriptRunnerTapTextTest, TapTextWithoutAShownEnabledButtonFails) {
  struct Case {
    const char* name;
    std::function<void(Table&)> arrange;
    const char* failure;
  };
  const Case kCases[] = {
      {"no such label", [](Table&) {}, "tap-text Cancel: no shown button reads 'Cancel'"},
      {"label hidden", [](Table& t) { t.runtime.Find("Menu/Panel/OK/Label")->SetActive(false); },
       "tap-text Cancel: no shown button reads 'Cancel'"},
      {"disabled",
       [](Table& t) {
         // The label is changed as well, so that the search does find a button reading Cancel. The
         // answer then names that button's path instead of saying that none was found.
         t.ok->interactable = false;
         t.runtime.Find("Menu/Panel/OK/Label")->GetComponent<ui::Text>()->text = "Cancel";
       },
       "tap-text Cancel: Menu/Panel/OK is disabled"},
  };
  for (const auto& c : kCases) {
    Table t;
    c.arrange(t);
    EXPECT_EQ(t.RunScript("tap-text Cancel\n"), std::string("script line 1: ") + c.failure)
        << c.name;
    EXPECT_EQ(t.clicks, 0) << c.name;
  }
}

TEST_F(ScriptRunnerTest, WaitForTextExpectHiddenAndExpectScene) {
  // K is found inside the label OK, so part of a shown text is enough. Nothing names no object at
  // all, which counts as hidden.
  EXPECT_EQ(RunScript("wait-for-text K 1\nexpect-hidden Nothing\n"), "");
  EXPECT_EQ(RunScript("expect-hidden OK\n"), "script line 1: expect-hidden OK: it is shown");
  EXPECT_EQ(RunScript("wait-for-text \"Cancel\" 0.5\n"),
            "script line 1: wait-for-text Cancel: not shown within 0.500000 s");
  EXPECT_EQ(RunScript("expect-scene 1\n"), "script line 1: expect-scene 1: scene -1 is shown");
}

// Frames may run ahead of the wall clock while a server answers in real time.
TEST_F(ScriptRunnerTest, AWaitFailsOnlyWhenItsLimitHasPassedOnTheWallClockToo) {
  double wall = 0;
  ScriptRunner::Hooks hooks;
  // The hook reads the local by reference, so the test moves the wall clock just by assigning to
  // wall.
  hooks.wallSeconds = [&] { return wall; };
  ScriptRunner runner(runtime, input, ParseScript("wait-for-text Answer 0.5\n").steps, hooks);
  // These 300 frames add up to about 10 simulated seconds, twenty times the limit of 0.5, while
  // the wall clock stays at 0. The wait must therefore still be open.
  for (int i = 0; i < 300; ++i) runner.AfterFrame(kFrame);
  EXPECT_FALSE(runner.Finished());
  // Reaching the limit exactly is enough: the next frame fails the wait.
  wall = 0.5;
  runner.AfterFrame(kFrame);
  EXPECT_EQ(runner.Failure(), "script line 1: wait-for-text Answer: not shown within 0.500000 s");
}

TEST_F(ScriptRunnerTest, WaitForWaitsUntilShownOrFailsAfterItsTime) {
  runtime.Find("Menu/Panel")->SetActive(false);
  EXPECT_EQ(RunScript("wait-for Menu/Panel 0.5\n"),
            "script line 1: wait-for Menu/Panel: not shown within 0.500000 s");
  int frames = 0;
  ParsedScript parsed = ParseScript("wait-for Menu/Panel 5\ntap OK\n");
  ScriptRunner runner(runtime, input, parsed.steps, {});
  while (!runner.Finished() && frames < 300) {
    // The panel appears just before the tick of frame 10, about a third of a second in and well
    // within the 5 second limit. The tap on the next script line can only work after that.
    if (++frames == 10) runtime.Find("Menu/Panel")->SetActive(true);
    runtime.Tick(kFrame);
    runner.AfterFrame(kFrame);
  }
  EXPECT_EQ(runner.Failure(), "");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, PlayCardTapsTheOfferedCardTwiceAndWaitsForItToLeave) {
  engine::GameObject* offered = runtime.Find("Menu/Panel/OK");
  // The third hook offers the card to play. It returns null once two clicks have arrived, which
  // the step takes as the card having left.
  ScriptRunner runner(runtime, input, ParseScript("play-card 2\n").steps,
                      {{}, {}, [&] { return clicks < 2 ? offered : nullptr; }});
  for (int i = 0; i < 100 && !runner.Finished(); ++i) {
    runtime.Tick(kFrame);
    runner.AfterFrame(kFrame);
  }
  EXPECT_EQ(runner.Failure(), "");
  EXPECT_EQ(clicks, 2);

  // This hook never offers a card, so the step gives up after 0.2 s, about 6 frames, and the loop
  // of 100 leaves ample room.
  ScriptRunner noTurn(runtime, input, ParseScript("play-card 0.2\n").steps,
                      {{}, {}, [] { return nullptr; }});
  for (int i = 0; i < 100 && !noTurn.Finished(); ++i) noTurn.AfterFrame(kFrame);
  EXPECT_EQ(noTurn.Failure(), "script line 1: play-card: no turn to play within 0.200000 s");
}

}  // namespace
}  // namespace app
