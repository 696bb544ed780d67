// Trick winners, values and the highest trump.
#include <gtest/gtest.h>

#include "match/Bait.h"
#include "match/Card.h"
#include "players/Player.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {
struct TrickCase {
  const char* name;
  GameType contract;
  CardType trump;
  const char* cards;  // in order of play, by seats 0, 1, 2, 3
  int winnerSeat;
  int value;
};

std::string Code(const Card* c) {
  return std::string(1, "BCSD"[static_cast<int>(c->CardData.CardType)]) +
         "AKQJT987"[static_cast<int>(c->CardData.CardValue)];
}
}  // namespace

TEST(Bait, WinnerAndValue) {
  const TrickCase cases[] = {
      {"a lone trump 7 beats the plain cards", GameType::Hokom, CardType::Denari, "BA BT D7 BK", 2,
       25},
      {"trump 8 and 7: the earlier wins", GameType::Hokom, CardType::Denari, "BA D8 D7 B9", 1, 11},
      {"led Jack beats 9 8 7 under San", GameType::San, CardType::Denari, "CJ C9 C8 C7", 0, 2},
      {"led 7 beats a later 9", GameType::San, CardType::Denari, "C7 C9", 0, 0},
      {"another suit never wins", GameType::San, CardType::Denari, "C7 SA DA BA", 0, 33},
      {"trump order Jack 9 Ace", GameType::Hokom, CardType::Spade, "SA S9 SJ ST", 2, 55},
      {"plain order Ace 10 King", GameType::Hokom, CardType::Spade, "BK BT BA BQ", 2, 28},
  };
  for (auto& c : cases) {
    MatchTable table;
    auto& gm = table.Game();
    gm.RoundForTests().MutableContract().type = c.contract;
    gm.RoundForTests().MutableContract().trump = c.trump;
    auto cards = table.TakeAll(c.cards);
    for (size_t i = 0; i < cards.size(); ++i) table.PutInTrick(static_cast<int>(i), *cards[i]);
    auto& bait = *gm.CurrentBait;
    EXPECT_EQ(bait.BaitType, cards[0]->CardData.CardType) << c.name;
    EXPECT_EQ(bait.CalculateWinner(), &table.Seat(c.winnerSeat)) << c.name;
    EXPECT_EQ(bait.CalculateValue(), c.value) << c.name;
  }
}

TEST(Bait, HighestTrumpTakesEqualValuesFromTheNewerCard) {
  MatchTable table;
  auto& gm = table.Game();
  gm.RoundForTests().MutableContract().type = GameType::Hokom;
  gm.RoundForTests().MutableContract().trump = CardType::Denari;
  auto cards = table.TakeAll("BA D8 D7 DQ");
  for (int i = 0; i < 3; ++i) table.PutInTrick(i, *cards[i]);
  EXPECT_EQ(Code(gm.CurrentBait->HokomCard), "D7");
  table.PutInTrick(3, *cards[3]);
  EXPECT_EQ(Code(gm.CurrentBait->HokomCard), "DQ");
}

TEST(Bait, EmptyTrickHasNoWinnerAndAFifthCardIsIgnored) {
  MatchTable table;
  auto& gm = table.Game();
  gm.CurrentBait = gm.CreateNewBait();
  EXPECT_EQ(gm.CurrentBait->CalculateWinnerCard(), nullptr);
  gm.RoundForTests().MutableContract().type = GameType::San;
  for (auto* card : table.TakeAll("BA BK BQ BJ")) table.PutInTrick(0, *card);
  auto& fifth = table.Take("B7");
  table.PutInTrick(1, fifth);
  EXPECT_EQ(gm.CurrentBait->CardsDic.size(), 4u);
  EXPECT_EQ(gm.CurrentBait->PlayerOf(&fifth), nullptr);
}

// Devices end their animations at different times, so the trick is settled as the fourth
// card arrives and the animations only show it.
TEST(Bait, FourthCardClosesTheTrickAndTheWinnerCollectsItAtOnce) {
  MatchTable table;
  auto& gm = table.Game();
  gm.RoundForTests().MutableContract().type = GameType::San;
  auto cards = table.TakeAll("CT CA C7 S9");
  for (int i = 0; i < 3; ++i) table.PutInTrick(i, *cards[i]);
  auto* bait = gm.CurrentBait;
  EXPECT_EQ(bait->State, BaitState::Open);
  table.PutInTrick(3, *cards[3]);
  EXPECT_EQ(bait->State, BaitState::Closed);
  EXPECT_EQ(bait->Winner(), &table.Seat(1));
  EXPECT_EQ(bait->Value(), 21);
  EXPECT_EQ(table.Seat(1).CollectedBaits.size(), 1u);
  table.RunFor(0.6);
  EXPECT_EQ(table.Seat(1).CollectedBaits.size(), 1u) << "collected once";
}
