/*
 * Checks menus that show and hide a content object, with or without an animator, and the dialogues
 * built on them. Opening shows the content at once, while closing changes the open state first and
 * hides the content when the close animation ends. The quick error dialogue drives a message box
 * in the same way and closes it after a given game time. Time passes only through the runtime, so
 * tests tick it once to start the components and then run it past the moments they check.
 */
#include "foundation/ui/Menu.h"

#include <gtest/gtest.h>

#include "foundation/ui/Dialogue.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace {

class MenuTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  // Create needs the runtime, so `rt` has to be declared before `box`.
  MessageBox& box = MessageBox::Create(rt);
  engine::GameObject& Panel() { return *box.gameObject().Find("Panel"); }
};

TEST_F(MenuTest, OpenAndCloseAnimateAnnounceAndShowTheContent) {
  std::vector<std::string> seen;
  // Recording IsOpen inside the handlers shows that the state has already changed when the event
  // is raised: "opened 1", then "closed 0".
  box.OnOpenMenu.Subscribe([&] { seen.push_back("opened " + std::to_string(box.IsOpen())); });
  box.OnCloseMenu.Subscribe([&] { seen.push_back("closed " + std::to_string(box.IsOpen())); });
  rt.Tick(0.01);
  EXPECT_FALSE(Panel().ActiveSelf());

  box.Open();
  EXPECT_TRUE(box.IsOpen());
  EXPECT_TRUE(Panel().ActiveSelf());
  EXPECT_EQ(box.dialogeAnimator->CurrentState(), "Open");

  box.Close();
  EXPECT_FALSE(box.IsOpen());
  EXPECT_EQ(box.dialogeAnimator->CurrentState(), "Close");
  EXPECT_TRUE(Panel().ActiveSelf());  // until the close animation ends
  rt.RunFor(Menu::kAnimationSeconds + 0.05);
  EXPECT_FALSE(Panel().ActiveSelf());
  EXPECT_EQ(seen, (std::vector<std::string>{"opened 1", "closed 0"}));
}

TEST_F(MenuTest, OpeningAnOpenBoxReplacesItsTextAndPlaysTheAnimationAgain) {
  int openEnds = 0;
  rt.Tick(0.01);
  // Counts only finished "Open" states, so an animation cut short adds nothing.
  box.dialogeAnimator->OnStateFinished.Subscribe(
      [&](const std::string& s) { openEnds += s == "Open"; });
  box.Open("first");
  rt.RunFor(0.1);
  box.Open("second");
  EXPECT_EQ(box.Message->text, "second");
  // This stops 0.02 seconds after the first animation would have ended and 0.08 before the second
  // does. A count of 0 therefore proves that the second Open began the animation afresh.
  rt.RunFor(Menu::kAnimationSeconds - 0.1 + 0.02);
  EXPECT_EQ(openEnds, 0);  // the first run was replaced
  rt.RunFor(0.2);
  EXPECT_EQ(openEnds, 1);
}

TEST_F(MenuTest, AMenuWithoutAnimatorHidesAtOnce) {
  auto& object = rt.CreateObject("Plain");
  auto& menu = object.AddComponent<Menu>();
  // The content is attached after the menu component but before the first tick, and the menu still
  // finds it.
  auto& content = rt.CreateObject("Content", &object);
  rt.Tick(0.01);
  menu.Open();
  EXPECT_TRUE(content.ActiveSelf());
  // With no close animation to wait for, the content is hidden within the call.
  menu.Close();
  EXPECT_FALSE(content.ActiveSelf());
  menu.Activate(0.5f);
  EXPECT_TRUE(content.ActiveSelf());
}

struct LockChoice : Dialogue<int> {
  // Calls the stored action directly, so the tests need no buttons.
  void Pick(int value) { onComplete(value); }
};

TEST_F(MenuTest, ADialogueHandsThePickToTheLastActionGiven) {
  auto& dialogue = rt.CreateObject("Lock").AddComponent<LockChoice>();
  std::vector<int> received;
  dialogue.Open([&](int v) { received.push_back(v); });
  EXPECT_TRUE(dialogue.IsOpen());
  dialogue.Pick(1);
  dialogue.Close();
  dialogue.Pick(0);  // kept until the next Open
  EXPECT_EQ(received, (std::vector<int>{1, 0}));

  // Open without an argument installs an action that does nothing, so the next pick leaves
  // `received` at two entries.
  dialogue.Open();  // drops the earlier action
  dialogue.Pick(1);
  EXPECT_EQ(received.size(), 2u);
  dialogue.Open(nullptr);
  dialogue.Pick(1);  // an empty action is the do-nothing one
}

class QuickErrorDialogueTest : public ::testing::Test {
 protected:
  engine::Runtime rt;
  QuickErrorDialogue& dialogue = QuickErrorDialogue::Create(rt);
  // One tick starts the new dialogue before a test uses it.
  void SetUp() override { rt.Tick(0.01); }
  bool Shown() const { return dialogue.messageBox->IsOpen(); }
  const std::string& Text() const { return dialogue.messageBox->Message->text; }
};

TEST_F(QuickErrorDialogueTest, AMessageShowsForItsDurationOfGameTime) {
  EXPECT_EQ(QuickErrorDialogue::S, &dialogue);
  const double start = rt.Time();
  dialogue.ShowMessage("You don't have enough Money !", 3);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), "You don't have enough Money !");
  // The limit of 10 seconds keeps a box that never closes from hanging the test.
  rt.RunUntil([&] { return !Shown(); }, 10);
  EXPECT_NEAR(rt.Time() - start, 3, 1.0 / 30);
}

TEST_F(QuickErrorDialogueTest, ASecondMessageReplacesTheFirstAndTheFirstCloseStillRuns) {
  const double start = rt.Time();
  dialogue.ShowMessage("You are not Vip !", 3);
  rt.RunFor(2);
  dialogue.ShowMessage("Please Login to Join League", 3);
  EXPECT_EQ(Text(), "Please Login to Join League");
  // Closes are not cancelled: the first message's close, due at 3 seconds, also ends the second
  // message, which was shown at 2 and so stays for one second instead of three. Its own close
  // comes at 5.
  rt.RunUntil([&] { return !Shown(); }, 10);
  EXPECT_NEAR(rt.Time() - start, 3, 1.0 / 30);
  rt.RunFor(3);
  EXPECT_FALSE(Shown());  // the second close finds it closed
}

TEST_F(QuickErrorDialogueTest, OneDialogueLivesAcrossScenes) {
  // The later dialogue destroys itself in the next tick, so only its id can be used afterwards.
  const long laterId = QuickErrorDialogue::Create(rt).gameObject().Id();
  rt.Tick(0.01);
  EXPECT_EQ(rt.Alive(laterId), nullptr);
  EXPECT_EQ(QuickErrorDialogue::S, &dialogue);

  // The new scene builds nothing, so a dialogue found after loading must be the old one. Its
  // pending close has to survive the change too, or the message would stay up.
  rt.RegisterScene(2, [](engine::Runtime&) {});
  dialogue.ShowMessage("Joining Room Failed !\n reason :\nfull", 3);
  rt.LoadScene(2);
  rt.Tick(0.01);
  EXPECT_EQ(QuickErrorDialogue::S, &dialogue);
  EXPECT_TRUE(Shown());
  rt.RunFor(3.1);
  EXPECT_FALSE(Shown());

  rt.Destroy(dialogue.gameObject());
  rt.Tick(0.01);
  // Destroying the dialogue clears the static pointer, so it does not dangle.
  EXPECT_EQ(QuickErrorDialogue::S, nullptr);
}

}  // namespace
