// Turns of the person's seat: the countdown, the computer acting for a person
// left alone, card input, and the exact log lines of a turn.
#include <gtest/gtest.h>

#include <limits>

#include "match/Bait.h"
#include "match/Card.h"
#include "platform/engine/Log.h"
#include "players/Player.h"
#include "table_view/PlayerUI.h"
#include "table_view/SelectGameTypeMenu.h"
#include "table_view/SelectHokomTypeMenu.h"
#include "table_view/UI_Manager.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {
// Game seconds a road may take when the computers throw in deal after deal.
constexpr double kThrownInDealsLimit = 20000;
}  // namespace

TEST(AutoPlay, APersonLeftAloneForTenSecondsIsPlayedForOnce) {
  MatchTable table;
  auto& person = table.Person();
  ASSERT_TRUE(table.RunToPersonTurn(GamePhase::DrawCards));
  auto* menu = UI_Manager::manager->SelectGameTypeDialogue;
  EXPECT_TRUE(menu->IsOpen());
  int decisions = table.Applied("RPC_OnSelectGameType");
  table.RunFor(9.5);
  EXPECT_TRUE(menu->IsOpen());
  EXPECT_LT(person.PlayerUI->TimerBar->fillAmount, 0.1f);
  EXPECT_EQ(table.Applied("RPC_OnSelectGameType"), decisions);
  table.RunFor(0.6);
  EXPECT_EQ(table.Applied("RPC_OnSelectGameType"), decisions + 1) << MatchTable::LogTail();
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_FALSE(person.AiEnabled) << "the person has the next turn back";
  EXPECT_EQ(person.PlayerUI->TimerBar->fillAmount, 1);
  // The person's next turn, of bidding or of play, runs a fresh countdown.
  ASSERT_TRUE(table.RunUntil([&] { return table.Game().CurrentPlayer() != &person; }));
  ASSERT_TRUE(
      table.RunUntil([&] { return table.Game().CurrentPlayer() == &person && person.AutoPlay; }));
  EXPECT_NEAR(person.autoPlayTimer, table.Game().AutoPlayDuration, 0.5);
  EXPECT_FALSE(person.AiEnabled);
}

// The table simulator's virtual time never visits idle stretches: the countdown is a
// deadline that asks for its own wake-up, so it still runs out on time.
TEST(AutoPlay, TheCountdownRunsOutAtItsDeadlineWhenVirtualTimeJumpsThere) {
  MatchTable table;
  table.Runtime().idleStep = std::numeric_limits<double>::infinity();
  ASSERT_TRUE(table.RunToPersonTurn(GamePhase::DrawCards));
  const double start = table.Runtime().Time();
  const int decisions = table.Applied("RPC_OnSelectGameType");
  ASSERT_TRUE(
      table.RunUntil([&] { return table.Applied("RPC_OnSelectGameType") > decisions; }, 60));
  EXPECT_NEAR(table.Runtime().Time() - start, table.Game().AutoPlayDuration, 1e-3);
}

TEST(AutoPlay, APersonLeftAloneConfirmingAHokomThaniStillGetsTheRoundPlayed) {
  MatchTable table;
  table.ScriptComputerSeats();
  auto& gm = table.Game();
  auto bid = [&](int seat, GameType type) {
    ASSERT_TRUE(table.RunToTurnOf(seat)) << MatchTable::LogTail();
    table.Bid(type);
  };
  for (int seat : {1, 2, 3, 0, 1, 2, 3}) bid(seat, GameType::Bas);
  bid(0, GameType::Hokom);  // the person's Hokom Thani
  ASSERT_TRUE(gm.HokomThani());
  for (int seat : {1, 2, 3}) bid(seat, GameType::Bas);
  auto shownSuit = gm.ShownCardType();

  // The person does nothing: the computer confirms, the trump menu opens with a countdown.
  ASSERT_TRUE(table.RunUntil([&] { return gm.HokomConfirmed(); }, 11)) << MatchTable::LogTail();
  auto* suits = UI_Manager::manager->SelectHokomTypeMenu;
  EXPECT_TRUE(suits->IsOpen());
  EXPECT_TRUE(table.Person().AutoPlay);
  // Left alone again: the computer names a trump other than the shown suit.
  ASSERT_TRUE(table.RunUntil([&] { return table.Applied("RPC_SetHokomThaniType") == 1; }, 11))
      << MatchTable::LogTail();
  EXPECT_NE(gm.HokomType(), shownSuit);
  EXPECT_FALSE(suits->IsOpen());
  // The turn ended: the opponents are asked to double, then the round is played and scored.
  for (int seat : {1, 3}) bid(seat, GameType::Bas);
  for (int seat : {1, 2, 3}) table.Seat(seat).AiEnabled = true;
  ASSERT_TRUE(table.RunToRoundScored()) << MatchTable::LogTail();
  EXPECT_NE(gm.HokomType(), shownSuit);
  EXPECT_EQ(table.Applied("RPC_PlayCard"), 32);
}

TEST(CardInput, TwoTapsPlayACardOnceAndBadPlayMessagesChangeNothing) {
  MatchTable table;
  ASSERT_TRUE(table.RunToPersonTurn(GamePhase::GamePlay, kThrownInDealsLimit))
      << MatchTable::LogTail();
  auto& person = table.Person();
  Card* card = nullptr;
  for (auto* c : person.Cards)
    if (c->Available()) card = c;
  ASSERT_NE(card, nullptr);
  auto held = person.Cards.size();
  table.TapCard(*card);
  EXPECT_EQ(person.SelectedCard(), card);
  EXPECT_EQ(person.Cards.size(), held);
  table.TapCard(*card);
  EXPECT_EQ(person.Cards.size(), held - 1);
  EXPECT_TRUE(person.HasPlayed);
  person.RPC_PlayCard(0);
  EXPECT_EQ(person.Cards.size(), held - 1) << "one card a turn";

  person.HasPlayed = false;
  engine::Log::Clear();
  person.RPC_PlayCard(static_cast<int>(person.Cards.size()));
  person.RPC_PlayCard(-1);
  EXPECT_EQ(person.Cards.size(), held - 1);
  EXPECT_EQ(engine::Log::Count("RPC_PlayCard refused"), 2);
}

// A San that ends the bidding leaves the bidder's turn open; when the person is that
// bidder, the play phase begins while the current seat is still the person's, a second
// before the first lead. Cards tapped or dragged then must not play out of turn.
TEST(CardInput, BidderCannotPlayBetweenTheFinalDrawAndTheFirstLead) {
  MatchTable table({.seed = 7});
  auto& gm = table.Game();
  auto& person = table.Person();
  ASSERT_TRUE(table.RunToPersonTurn(GamePhase::DrawCards));
  ASSERT_EQ(gm.GameType(), GameType::Bas) << "the seats before the person passed";
  ASSERT_TRUE(table.PressButton("San_Button"));
  ASSERT_TRUE(table.RunUntil([&] { return gm.GamePhase() == GamePhase::GamePlay; }, 10));
  ASSERT_EQ(gm.CurrentPlayer(), &person);
  Card* card = person.Cards.front();
  EXPECT_FALSE(card->Draggable());
  table.PlayCard(*card);
  EXPECT_FALSE(person.HasPlayed);
  EXPECT_EQ(table.Applied("RPC_PlayCard"), 0);
  EXPECT_TRUE(table.RunToRoundScored()) << MatchTable::LogTail();
}

TEST(TurnLog, ExactLinesOfARound) {
  // The computers pass most deals: this seed's road throws several in before the play.
  MatchTable table({.roundLimitSeconds = kThrownInDealsLimit});
  ASSERT_TRUE(table.RunToFirstTrickClosed()) << MatchTable::LogTail();
  for (const char* line :
       {"Local Player Index >>> i = 0", "Local Player Index = 0", ">>> On Round Start : ",
        "GameManager : Cyrrent Player Index = 1", "START : Player Index = 1",
        "Finish : Player Index = 1", "Ai >>> EndTurn >>> Player Index = 1",
        "OnPlayerTurnFinish >> NextPlayer()", "NextTurn() : Current Player = 2",
        "OnAllPlayerFinishTurn >> NextPlayer()", "GamePhase Changes = GamePlay",
        "Finish : Player Index = 0", "AiEnabled = False", "NOT Ai >>> EndTurn >>> Player Index = 0",
        "Orvane : CheckAvailableCards >>> :) START : Current Player Index = 1",
        "Projects >>> Compare Projects"})
    EXPECT_TRUE(engine::Log::Contains(line)) << line;
}
