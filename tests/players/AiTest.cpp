// The computer seat on the table: it plays and sends what the policy chooses from the seat's
// view (the policy's own cases are in tests/computer).
#include <gtest/gtest.h>

#include "match/Bait.h"
#include "match/Card.h"
#include "players/Ai.h"
#include "players/Player.h"
#include "tests/support/MatchTable.h"
#include "tests/support/RoundPosition.h"

using test_support::MatchTable;

namespace {
std::string Code(const Card* c) {
  if (!c) return "none";
  return std::string(1, "BCSD"[static_cast<int>(c->CardData.CardType)]) +
         "AKQJT987"[static_cast<int>(c->CardData.CardValue)];
}

struct PlayCase {
  const char* name;
  GameType contract;
  CardType trump;
  std::vector<std::pair<int, const char*>> trick;  // seat 1 plays next; seat 3 is its partner
  const char* hand;
  const char* played;
  int sheriaSeat = 0;
  CardType shown = CardType::Bastoni;
};
}  // namespace

TEST(Ai, SecondRoundTrumpIsNeverTheShownSuit) {
  MatchTable table;
  auto& gm = table.Game();
  gm.RoundForTests().Show(rules::MakeCard(CardType::Spade, CardValue::_7));
  table.SetHand(1, table.TakeAll("SA SK SQ SJ B7 B8 D9"));
  test_support::StartPlay(gm, 1);  // the round holds the hand
  EXPECT_EQ(table.Seat(1).Ai->SelectHokomType(), CardType::Bastoni);
  EXPECT_EQ(gm.HokomType(), CardType::Bastoni);
}

TEST(Ai, DoubleDecisionWithoutAContractDoesNothing) {
  MatchTable table;
  table.SetHand(1, table.TakeAll("SA SK SQ SJ B7"));
  table.Seat(1).Ai->MakeDoubleDecision();
  EXPECT_EQ(table.Applied("RPC_OnSelectGameType"), 0);
  EXPECT_EQ(table.Applied("RPC_OnDoubleSelected"), 0);
}

TEST(Ai, CardChoice) {
  using G = GameType;
  const auto D = CardType::Denari;
  const PlayCase cases[] = {
      {"San: the Ace beats the led 10", G::San, D, {{0, "CT"}}, "CA C7 SK", "CA"},
      {"San: the King cannot, the 7 goes", G::San, D, {{0, "CT"}}, "CK C7 SK", "C7"},
      {"contract team leads the shown suit's strongest",
       G::Hokom,
       D,
       {},
       "D7 DJ D9 CA",
       "DJ",
       1,
       D},
      {"other team leads the partner's long suit",
       G::San,
       D,
       {},
       "BA BK S7 ST",
       "BA",
       0,
       CardType::Spade},
  };
  for (auto& c : cases) {
    MatchTable table;
    auto& gm = table.Game();
    gm.GamePhase(GamePhase::GamePlay);
    gm.RoundForTests().MutableContract().type = c.contract;
    gm.RoundForTests().MutableContract().trump = c.trump;
    gm.RoundForTests().Show(rules::MakeCard(c.shown, CardValue::_7));
    gm.RoundForTests().MutableContract().holder = c.sheriaSeat;
    for (auto& [seat, card] : c.trick) table.SetHand(seat, {&table.Take(card)});
    table.SetHand(1, table.TakeAll(c.hand));
    table.SetHand(3, table.TakeAll("BQ BJ B9 B8 C8"));  // the partner is long in Bastoni
    test_support::StartPlay(gm, c.trick.empty() ? 1 : c.trick.front().first);
    for (auto& [seat, card] : c.trick) table.Seat(seat).RPC_PlayCard(0);
    table.Seat(1).CheckAvailableCards();
    table.Seat(1).Ai->PlayCard();
    // The computer selects its card and plays it (this position is no round's to take it).
    EXPECT_EQ(Code(table.Seat(1).SelectedCard()), c.played) << c.name;
  }
}
