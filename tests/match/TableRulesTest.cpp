// The Aka and Blot announcements.
#include <gtest/gtest.h>

#include "match/Card.h"
#include "players/Player.h"
#include "table_view/PlayerUI.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {
// Plays `code` for `seat` as far as the rules see it and returns what the seat said.
std::string PlayFor(MatchTable& table, int seat, const std::string& code) {
  auto& player = table.Seat(seat);
  // Cleared first, so an empty result means that this play said nothing and no older text is
  // mistaken for an answer.
  player.PlayerUI->MessageText->text.clear();
  table.Game().RPC_SetCurrentPlayer(seat);
  player.OnCardPlayed.Invoke(&table.Take(code));
  return player.PlayerUI->MessageText->text;
}

// Writes the contract straight into the round, with no bidding, and can be called again in
// mid-test to switch the type.
MatchTable& SetContract(MatchTable& table, GameType type, CardType trump) {
  table.Game().RoundForTests().MutableContract().type = type;
  table.Game().RoundForTests().MutableContract().trump = trump;
  return table;
}
}  // namespace

TEST(AkaRule, AnnouncesTheHighestUnplayedNonTrumpOncePerCard) {
  MatchTable table;
  SetContract(table, GameType::Hokom, CardType::Spade);
  EXPECT_EQ(PlayFor(table, 1, "CK"), "") << "the Ace of Coppe is still out";
  EXPECT_EQ(PlayFor(table, 2, "CA"), "Aka");
  EXPECT_EQ(PlayFor(table, 3, "C7"), "") << "a verdict never carries over";
  // The ten of Coppe has not been played yet and does not hold the Queen back: in this rule it
  // ranks below the Jack, as the last play of the test shows too.
  EXPECT_EQ(PlayFor(table, 0, "CQ"), "Aka") << "Ace and King are gone";
  EXPECT_EQ(PlayFor(table, 1, "SA"), "") << "a trump never fires";
  EXPECT_EQ(PlayFor(table, 2, "CT"), "") << "the Jack is still out";
}

TEST(AkaRule, NothingUnderSanAndTheListsRefillAtRoundStart) {
  MatchTable table;
  SetContract(table, GameType::San, CardType::Spade);
  EXPECT_EQ(PlayFor(table, 1, "BA"), "");
  SetContract(table, GameType::Hokom, CardType::Spade);
  EXPECT_EQ(PlayFor(table, 1, "BK"), "")
      << "the Ace was played, but under San the rule did not watch";
  table.Game().E_OnRoundStart.Invoke();
  EXPECT_EQ(PlayFor(table, 1, "DA"), "Aka");
}

TEST(BlotRule, AnnouncesOnTheSecondOfKingAndQueenOnceAMatch) {
  MatchTable table;
  SetContract(table, GameType::Hokom, CardType::Denari);
  auto& seat = table.Seat(2);
  seat.Projects[ProjectType::Blot] = {};
  seat.Projects[ProjectType::Blot].push_back(&table.Take("DK"));
  EXPECT_EQ(PlayFor(table, 2, "DQ"), "");
  // The King was already taken from the table for the Blot entry, so it is played from there
  // instead of through PlayFor, and the text is cleared by hand. Seat 2 is still the current
  // player from the Queen's play.
  seat.PlayerUI->MessageText->text.clear();
  seat.OnCardPlayed.Invoke(seat.Projects[ProjectType::Blot].front());
  EXPECT_EQ(seat.PlayerUI->MessageText->text, "Blot");

  // Reset at round start clears the conditions only: no second Blot in the match.
  table.Game().E_OnRoundStart.Invoke();
  // The Ace is a trump here, so the Aka rule is silent too and the text stays empty.
  EXPECT_EQ(PlayFor(table, 2, "DA"), "");
}

TEST(BlotRule, NeedsTheProjectEntryAndBothCards) {
  MatchTable table;
  SetContract(table, GameType::Hokom, CardType::Coppe);
  EXPECT_EQ(PlayFor(table, 1, "CK"), "");
  EXPECT_EQ(PlayFor(table, 1, "CQ"), "") << "no Blot entry";
  // An entry alone is not enough: seat 3 has one but plays neither the King nor the Queen of
  // trumps. Both its plays are trumps, so no Aka can fill the text either.
  table.Seat(3).Projects[ProjectType::Blot] = {&table.Take("BK")};
  EXPECT_EQ(PlayFor(table, 3, "C9"), "");
  EXPECT_EQ(PlayFor(table, 3, "CJ"), "") << "only trumps other than King and Queen";
}
