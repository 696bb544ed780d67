// What the table marks for a person: the seat to move, the led card, and the projects
// the hand could declare now.
#include <gtest/gtest.h>

#include "match/Bait.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "table_view/PlayerUI.h"
#include "table_view/ScoreMenu.h"
#include "table_view/TableLayout.h"
#include "table_view/TableMarks.h"
#include "tests/table_view/TableFixture.h"

namespace {

class TableMarksTest : public TableFixture {
 protected:
  TableMarks& Marks() { return *hub->gameObject().GetComponent<TableMarks>(); }
  ui::Button& ProjectButton(const std::string& name) {
    return *rt.Find("UI_Manager/ProjectButtons/" + name + "_Button")->GetComponent<ui::Button>();
  }
  static bool Marked(const PlayerUI& view) { return view.TurnMark->ActiveSelf(); }
  // One flag for each seat, in seat order, so that a comparison also catches a second seat marked
  // by mistake.
  std::vector<bool> MarkedSeats() {
    std::vector<bool> marked;
    for (int i = 0; i < GameManager::kSeatCount; ++i) marked.push_back(Marked(*Seat(i).PlayerUI));
    return marked;
  }
};

TEST_F(TableMarksTest, TheSeatToMoveIsMarkedAndNoOther) {
  rt.Tick(0);
  EXPECT_EQ(MarkedSeats(), (std::vector<bool>{false, false, false, false}));
  // Seat 0 is the local one and has no computer to stop. A computer left on could play in its turn
  // and move the mark before it is read.
  for (int i = 1; i < GameManager::kSeatCount; ++i) Seat(i).AiEnabled = false;  // hold still

  gm->RPC_StartPlayerTurn(2);
  rt.Tick(0);
  EXPECT_EQ(MarkedSeats(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(Seat(2).PlayerUI->TimerBar->color, table_layout::kTimerBarTurn);
  EXPECT_EQ(Seat(0).PlayerUI->TimerBar->color, table_layout::kTimerBarIdle);

  // Giving the turn to another seat must also take the mark off the seat that had it.
  gm->RPC_StartPlayerTurn(0);
  rt.Tick(0);
  EXPECT_EQ(MarkedSeats(), (std::vector<bool>{true, false, false, false}));

  // Nobody is to move while the score screen is shown.
  hub->ScoreMenu->Open();
  rt.Tick(0);
  EXPECT_EQ(MarkedSeats(), (std::vector<bool>{false, false, false, false}));
}

// Seat 1 leads and the others follow in turn. Seat 2's ace outranks the led seven, yet the glow
// must stay on the card that was led.
TEST_F(TableMarksTest, TheLedCardGlowsUntilItsTrickCloses) {
  ui::Image& glow = *Marks().LedCardGlow;
  rt.Tick(0);
  EXPECT_FALSE(glow.gameObject().ActiveSelf());
  const struct {
    int seat;
    CardType suit;
    CardValue rank;
  } plays[] = {{1, CardType::Coppe, CardValue::_7},
               {2, CardType::Coppe, CardValue::Ace},
               {3, CardType::Coppe, CardValue::King},
               {0, CardType::Coppe, CardValue::_8}};
  Card* led = &Deal(plays[0].seat, plays[0].suit, plays[0].rank);
  for (int i = 1; i < 4; ++i) Deal(plays[i].seat, plays[i].suit, plays[i].rank);
  StartPlay(plays[0].seat);
  for (int i = 0; i < 3; ++i) {
    // Each seat holds a single card, so index 0 is that card. Half a second lets it travel before
    // the positions are compared.
    Seat(plays[i].seat).RPC_PlayCard(0);
    rt.RunFor(0.5);
    rt.Tick(0);  // the glow follows where the card was at the end of the last frame
    SCOPED_TRACE(i);
    ASSERT_TRUE(glow.gameObject().ActiveSelf());
    const engine::Vec3 at = glow.transform().Position(), card0 = led->transform().Position();
    EXPECT_NEAR(at.x, card0.x, 1e-3);
    EXPECT_NEAR(at.y, card0.y, 1e-3);
    // The led card's scale is taken into account: the glow must be wider than the card as shown,
    // or it would be hidden behind it.
    EXPECT_GT(glow.size.x, table_layout::kCardSize.x * led->transform().LossyScale().x);
  }
  // The fourth card completes the trick, and the glow has to be gone on the next frame, without
  // waiting for an animation.
  Seat(plays[3].seat).RPC_PlayCard(0);
  rt.Tick(0);
  EXPECT_FALSE(glow.gameObject().ActiveSelf());
}

TEST_F(TableMarksTest, AProjectButtonLightsWhileTheHandHoldsItAndMayDeclareIt) {
  // Seven, eight and nine of hearts make a Sira; nothing else does.
  const std::pair<CardType, CardValue> hand[] = {
      {CardType::Coppe, CardValue::_7},     {CardType::Coppe, CardValue::_8},
      {CardType::Coppe, CardValue::_9},     {CardType::Spade, CardValue::Ace},
      {CardType::Bastoni, CardValue::King}, {CardType::Denari, CardValue::Jack},
      {CardType::Spade, CardValue::_10},    {CardType::Bastoni, CardValue::_8}};
  for (auto [suit, rank] : hand) Deal(0, suit, rank);
  const char* kButtons[] = {"P_400", "P_100", "P_50", "P_Sara", "P_Blot"};
  // Gives the names of the buttons that can be pressed, in the order of kButtons.
  auto lit = [&] {
    std::vector<std::string> names;
    for (const char* name : kButtons)
      if (ProjectButton(name).interactable) names.push_back(name);
    return names;
  };
  // The contract is set but the phase isn't play yet, so this shows that holding the Sira is not
  // enough.
  gm->RoundForTests().MutableContract().type = GameType::San;
  rt.Tick(0);
  EXPECT_TRUE(lit().empty()) << "nothing is declared while the cards are bid for";

  gm->GamePhase(GamePhase::GamePlay);
  StartPlay(0);
  rt.Tick(0);
  EXPECT_EQ(lit(), std::vector<std::string>{"P_Sara"});
  EXPECT_EQ(ProjectButton("P_Sara").gameObject().GetComponent<ui::Image>()->color,
            table_layout::kProjectLit);

  ASSERT_TRUE(ProjectButton("P_Sara").Click());
  rt.Tick(0);
  EXPECT_EQ(hub->P_Sara_RTL->text, "1");
  EXPECT_TRUE(lit().empty()) << "a declared project is not offered again";

  // Emptying the declared projects removes the reason the button was dark in the step before, so
  // only HasPlayed can keep it dark now.
  Local().RegisteredProjects.clear();
  Local().HasPlayed = true;
  rt.Tick(0);
  EXPECT_TRUE(lit().empty()) << "after the seat's first card nothing may be declared";
}

}  // namespace
