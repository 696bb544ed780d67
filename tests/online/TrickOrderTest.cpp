// Every device of a table must settle a trick from the messages alone: the
// animations after a card arrives end sooner or later on each device, and a
// later message (the next round's contract, the next turn) may come first.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/Bait.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "players/Player.h"
#include "tests/support/MatchTable.h"

namespace {

using test_support::MatchTable;

// Game seconds for a played deal to come, however many deals are thrown in first.
constexpr double kThrownInDealsLimit = 20000;

struct Contract {
  GameType gameType;
  CardType hokomType;
};

int Points(const Bait& trick, Contract c) {
  return trick.Rules(c.gameType, c.hokomType).Points(c.gameType, c.hokomType);
}
int Winner(const Bait& trick, Contract c) {
  return trick.Rules(c.gameType, c.hokomType).Winner(c.gameType, c.hokomType);
}

// A contract under which `trick` has another value or winner than under `now`.
std::optional<Contract> ContractChangingTheResult(const Bait& trick, Contract now) {
  const Contract others[] = {{GameType::San, now.hokomType},
                             {GameType::Hokom, CardType::Bastoni},
                             {GameType::Hokom, CardType::Coppe},
                             {GameType::Hokom, CardType::Spade},
                             {GameType::Hokom, CardType::Denari}};
  for (auto c : others)
    if (Points(trick, c) != Points(trick, now) || Winner(trick, c) != Winner(trick, now)) return c;
  return std::nullopt;
}

TEST(TrickOrder, AFullTrickIsScoredWithTheContractItsFourthCardFinds) {
  MatchTable table;
  auto& gm = table.Game();
  ASSERT_TRUE(table.RunUntil(
      [&] { return gm.CurrentBait && gm.CurrentBait->CardsDic.size() == Bait::kCardsPerBait; },
      kThrownInDealsLimit))
      << MatchTable::LogTail();
  Bait& trick = *gm.CurrentBait;
  const Contract played{gm.GameType(), gm.HokomType()};
  Player* winner = gm.Players[Winner(trick, played)];
  const int value = Points(trick, played);
  // Counted at once, before any of its cards has landed.
  ASSERT_NE(winner, nullptr);
  EXPECT_EQ(gm.LastWinner, winner);
  EXPECT_EQ(trick.Value(), value);
  EXPECT_EQ(std::count(winner->CollectedBaits.begin(), winner->CollectedBaits.end(), &trick), 1);

  // A message changing the contract is applied while the cards are still moving.
  auto changed = ContractChangingTheResult(trick, played);
  ASSERT_TRUE(changed.has_value());
  gm.RoundForTests().MutableContract().type = changed->gameType;
  gm.RoundForTests().MutableContract().trump = changed->hokomType;
  ASSERT_TRUE(table.RunFor(3));

  EXPECT_EQ(gm.LastWinner, winner);
  EXPECT_EQ(trick.Value(), value);
  EXPECT_EQ(trick.Winner(), winner);
  EXPECT_EQ(std::count(winner->CollectedBaits.begin(), winner->CollectedBaits.end(), &trick), 1);
}

// The trick's pile animation ends the turn of the seat to move on that device; shown late,
// it finds the next turn, which must stay open until that seat has played.
TEST(TrickOrder, ALateTrickEndsNoTurnOfASeatThatHasNotPlayed) {
  MatchTable table;
  ASSERT_TRUE(table.RunToPersonTurn(GamePhase::GamePlay, kThrownInDealsLimit))
      << MatchTable::LogTail();
  Player& person = table.Person();
  ASSERT_FALSE(person.HasPlayed);
  const int ended = table.Applied("RPC_OnTurnEnd");

  person.OnTurnEnd(true);
  table.RunFor(1);

  EXPECT_EQ(table.Applied("RPC_OnTurnEnd"), ended);
  EXPECT_FALSE(person.turnFinished);
  EXPECT_TRUE(person.InPlayTurn());
}

}  // namespace
