// The highest trump of an open trick, and a full trick taking no fifth card.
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

// Gives a card in the notation TakeAll reads, suit letter first, as in "D7". The enum values index
// the two strings directly, so the letters must keep the order of the enums.
std::string Code(const Card* c) {
  return std::string(1, "BCSD"[static_cast<int>(c->CardData.CardType)]) +
         "AKQJT987"[static_cast<int>(c->CardData.CardValue)];
}
}  // namespace

TEST(Bait, HighestTrumpTakesEqualValuesFromTheNewerCard) {
  MatchTable table;
  auto& gm = table.Game();
  // The trump is set before a card is played, because the trick is asked for its highest trump
  // while still open.
  gm.RoundForTests().MutableContract().type = GameType::Hokom;
  gm.RoundForTests().MutableContract().trump = CardType::Denari;
  auto cards = table.TakeAll("BA D8 D7 DQ");
  for (int i = 0; i < 3; ++i) table.PutInTrick(i, *cards[i]);
  // BA is no trump, and D8 and D7 count as equal, so the newer D7 replaces D8. DQ then outranks
  // both.
  EXPECT_EQ(Code(gm.CurrentBait->HokomCard), "D7");
  table.PutInTrick(3, *cards[3]);
  EXPECT_EQ(Code(gm.CurrentBait->HokomCard), "DQ");
}

TEST(Bait, EmptyTrickHasNoWinnerAndAFifthCardIsIgnored) {
  MatchTable table;
  auto& gm = table.Game();
  gm.CurrentBait = gm.CreateNewBait();
  EXPECT_EQ(gm.CurrentBait->Winner(), nullptr);
  gm.RoundForTests().MutableContract().type = GameType::San;
  // One seat plays all four cards: the trick is full by its number of cards, not by the seats that
  // played.
  for (auto* card : table.TakeAll("BA BK BQ BJ")) table.PutInTrick(0, *card);
  auto& fifth = table.Take("B7");
  table.PutInTrick(1, fifth);
  EXPECT_EQ(gm.CurrentBait->CardsDic.size(), 4u);
  // The refused card is not assigned to the seat that tried to play it.
  EXPECT_EQ(gm.CurrentBait->PlayerOf(&fifth), nullptr);
}
