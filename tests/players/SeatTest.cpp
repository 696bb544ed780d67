// The seat's hand order, selection, collected tricks and setup numbers.
#include <gtest/gtest.h>

#include "match/Bait.h"
#include "match/Card.h"
#include "players/Player.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {
// Writes the cards in their stored order, so comparing the string compares the order as well as
// the cards.
std::string Codes(const std::vector<Card*>& cards) {
  std::string out;
  for (auto* c : cards) {
    if (!out.empty()) out += ' ';
    out += "BCSD"[static_cast<int>(c->CardData.CardType)];
    out += "AKQJT987"[static_cast<int>(c->CardData.CardValue)];
  }
  return out;
}
}  // namespace

TEST(Seat, HandOrderBySuitThenValueUnderTheContractInForce) {
  struct Case {
    GameType contract;
    CardType trump;
    const char* hand;
    const char* sorted;
  };
  // The first two rows hold the same hand: without trumps the King of B stands before the 9, but
  // as trump the 9 comes first, while C stays Ace then 10. The last row names Denari as trump
  // under Bas and still gets the plain order A, 10, J, 9; trump order would be J, 9, A, 10.
  const Case cases[] = {
      {GameType::San, CardType::Bastoni, "CA B9 CT BK", "BK B9 CA CT"},
      {GameType::Hokom, CardType::Bastoni, "CA B9 CT BK", "B9 BK CA CT"},
      {GameType::San, CardType::Bastoni, "S7 S9 S8", "S9 S8 S7"},
      {GameType::Bas, CardType::Denari, "DJ D9 DA DT", "DA DT DJ D9"},
  };
  for (auto& c : cases) {
    MatchTable table;
    table.Game().RoundForTests().MutableContract().type = c.contract;
    table.Game().RoundForTests().MutableContract().trump = c.trump;
    table.SetHand(1, table.TakeAll(c.hand));
    // Sorts the seat's own Cards in place, which is what gets read back.
    table.Seat(1).RPC_UpdateCards();
    EXPECT_EQ(Codes(table.Seat(1).Cards), c.sorted) << c.hand;
  }
}

TEST(Seat, SelectionRaisesOneCardAndClearingKeepsItsLook) {
  MatchTable table;
  auto& seat = table.Seat(0);
  auto& a = table.Take("CA");
  auto& b = table.Take("CK");
  seat.SelectedCard(&a);
  EXPECT_TRUE(a.Selected());
  seat.SelectedCard(nullptr);
  EXPECT_EQ(seat.SelectedCard(), nullptr);
  EXPECT_TRUE(a.Selected()) << "clearing leaves the card raised";
  // Selected again because the seat had let go of it; choosing the other card now has a previous
  // selection to lower.
  seat.SelectedCard(&a);
  seat.SelectedCard(&b);
  EXPECT_FALSE(a.Selected());
  EXPECT_TRUE(b.Selected());
}

TEST(Seat, SetupNumbersAroundALocalSeatAtPositionThree) {
  MatchTable table;
  table.Game().SetPlayerUIs(3);
  EXPECT_EQ(table.Game().LocalPlayer, &table.Seat(3));
  EXPECT_EQ(table.Seat(3).Index(), 3);
  // Numbers run on from the local seat's 3: seat 0 gets 4 and seat 1 gets 5, then seat 2 takes 2,
  // so the four cover 2 to 5.
  EXPECT_EQ(table.Seat(1).Index(), 5);
  EXPECT_EQ(table.Seat(0).Index(), 4);
  EXPECT_EQ(table.Seat(2).Index(), 2);
  // The computer names are counted by table position with the local seat left out, not by the
  // index, which is why seat 2 is third although its index is lowest.
  EXPECT_EQ(table.Seat(0).Name, "كمبيوتر 1");
  EXPECT_EQ(table.Seat(1).Name, "كمبيوتر 2");
  EXPECT_EQ(table.Seat(2).Name, "كمبيوتر 3");
}
