// The bidding roads, with the computer seats' choices made by the test.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/Card.h"
#include "match/Deck.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Log.h"
#include "players/Player.h"
#include "table_view/PlayerUI.h"
#include "table_view/ScoreMenu.h"
#include "table_view/SelectHokomTypeMenu.h"
#include "table_view/UI_Manager.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {
// A match table whose computer seats wait for the test. The helpers run the table to a seat's turn
// and then act for that seat, so bids must be listed in the order in which the turns really come.
struct ScriptedTable {
  MatchTable table;
  ScriptedTable() { table.ScriptComputerSeats(); }
  GameManager& gm() { return table.Game(); }
  // Runs to each seat's turn in order and bids for it.
  void Bids(std::initializer_list<std::pair<int, GameType>> bids) {
    for (auto [seat, type] : bids) {
      // A failed assertion leaves only this helper, not the calling test, so the message names the
      // seat and adds the end of the log.
      ASSERT_TRUE(table.RunToTurnOf(seat)) << "no turn for seat " << seat << "\n"
                                           << MatchTable::LogTail();
      table.Bid(type);
    }
  }
  // Open or locked applies to Hokom alone and is set before the double is selected, so that the
  // double is made with it.
  void Double(int seat, HokomOpenLockedState state = HokomOpenLockedState::Open) {
    ASSERT_TRUE(table.RunToTurnOf(seat)) << MatchTable::LogTail();
    if (gm().GameType() == GameType::Hokom) gm().SetHokomOpenLockedState(state);
    table.Seat(seat).OnDoubleSelected();
  }
  bool RunToPlay() {
    return table.RunUntil([this] { return gm().GamePhase() == GamePhase::GamePlay; });
  }
  // Compares pointers, so it finds this very card and not merely one of equal suit and value.
  bool Holds(int seat, const Card* card) {
    auto& hand = table.Seat(seat).Cards;
    return std::find(hand.begin(), hand.end(), card) != hand.end();
  }
  // Searches everything recorded since the last ClearRecorded, by part of the clip name.
  bool Heard(const std::string& clip) {
    for (auto& h : engine::AudioOutput::Recorded())
      if (h.clip.name.find(clip) != std::string::npos) return true;
    return false;
  }
};

constexpr auto Bas = GameType::Bas;
constexpr auto Hokom = GameType::Hokom;
}  // namespace

TEST(Bidding, EverybodyPassesTwiceAndTheNextSeatDealsAgain) {
  ScriptedTable t;
  // Seven of the eight passes. The last one comes separately so that the shown card can be
  // remembered, and earlier sounds cleared, before the cards are thrown in.
  t.Bids({{1, Bas}, {2, Bas}, {3, Bas}, {0, Bas}, {1, Bas}, {2, Bas}, {3, Bas}});
  engine::AudioOutput::ClearRecorded();
  auto* thrownInShown = t.gm().ShownCard;
  ASSERT_NE(thrownInShown, nullptr);
  t.Bids({{0, Bas}});
  ASSERT_TRUE(t.table.RunUntil([&] { return t.table.Applied("RPC_RestartDrawingCards") == 1; }));
  // The old shown card goes back face down into the deck and may be dealt like any other.
  EXPECT_EQ(t.gm().ShownCard, nullptr);
  EXPECT_TRUE(thrownInShown->IsFlipped);
  EXPECT_EQ(t.gm().DrawMakerIndex(), 1);
  EXPECT_TRUE(t.Heard("Warag"));
  // The new deal: five cards each again, and the seat after the new dealer bids first.
  ASSERT_TRUE(t.table.RunToTurnOf(2));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.table.Seat(i).Cards.size(), 5u);
  EXPECT_EQ(t.gm().CurrentDraw(), 1);
  // The deck has 32 cards, and four hands of five leave 12.
  EXPECT_EQ(t.gm().Deck->Cards.size(), 12u);
}

TEST(Bidding, HokomConfirmedInTheSecondCircuitThenDoublingThenTheFinalDraw) {
  ScriptedTable t;
  // A Hokom bid in the first circuit makes seat 1 the holder but stays unconfirmed until the
  // others have answered and seat 1 bids it again.
  t.Bids({{1, Hokom}, {2, Bas}, {3, Bas}, {0, Bas}});
  EXPECT_EQ(t.gm().SheriaPlayer(), &t.table.Seat(1));
  EXPECT_FALSE(t.gm().HokomConfirmed());
  auto* shown = t.gm().ShownCard;
  ASSERT_NE(shown, nullptr);
  t.Bids({{1, Hokom}});
  EXPECT_TRUE(t.gm().HokomConfirmed());
  EXPECT_FALSE(t.gm().HokomThani());
  // Hokom from the first circuit takes its trump from the shown card.
  EXPECT_EQ(t.gm().HokomType(), shown->CardData.CardType);
  // Opponents may double, the partner passes by itself, the holder ends the bidding.
  t.Bids({{2, Bas}});
  ASSERT_TRUE(t.table.RunToTurnOf(0));
  EXPECT_TRUE(UI_Manager::manager->OpenDecision() == DecisionKind::Double);
  t.table.Bid(Bas);
  ASSERT_TRUE(t.RunToPlay()) << MatchTable::LogTail();
  EXPECT_EQ(t.table.Applied("RPC_MasterFinishDraw"), 1);
  EXPECT_TRUE(t.Holds(1, shown)) << "the holder takes the shown card";
  // Five cards each from the first deal and the rest in the final draw: four times eight uses up
  // all 32.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(t.table.Seat(i).Cards.size(), 8u);
  EXPECT_TRUE(t.gm().Deck->Cards.empty());
  EXPECT_EQ(t.gm().DoubleFactor(), 1);
}

TEST(Bidding, HokomThaniNamesASuitOtherThanTheShownOne) {
  ScriptedTable t;
  // Four passes end the first circuit, so seat 2's Hokom falls in the second one and its trump may
  // not be the shown suit.
  t.Bids({{1, Bas}, {2, Bas}, {3, Bas}, {0, Bas}, {1, Bas}, {2, Hokom}, {3, Bas}, {0, Bas}});
  EXPECT_TRUE(t.gm().HokomThani());
  auto shownSuit = t.gm().ShownCardType();
  t.table.Seat(2).AiEnabled = true;  // the computer confirms and names the trump
  t.Bids({{1, Bas}});
  ASSERT_TRUE(t.table.RunUntil([&] { return t.table.Applied("RPC_SetHokomThaniType") == 1; }));
  EXPECT_TRUE(t.gm().HokomConfirmed());
  EXPECT_NE(t.gm().HokomType(), shownSuit);
  // Switched off again so that seat 2's later turns wait for the test.
  t.table.Seat(2).AiEnabled = false;
  t.Bids({{3, Bas}, {1, Bas}});  // the opponents pass, the partner passes by itself
  ASSERT_TRUE(t.RunToPlay()) << MatchTable::LogTail();
  EXPECT_NE(t.gm().HokomType(), shownSuit);
}

// Online, the trump message is relayed by the server and may arrive after the naming
// seat's turn has passed on: its delayed end of turn must not end a later turn.
TEST(Bidding, ALateTrumpMessageEndsNoLaterTurn) {
  ScriptedTable t;
  t.Bids({{1, Bas}, {2, Bas}, {3, Bas}, {0, Bas}, {1, Bas}, {2, Hokom}, {3, Bas}, {0, Bas}});
  t.table.Seat(2).AiEnabled = true;
  t.Bids({{1, Bas}});
  ASSERT_TRUE(t.table.RunUntil([&] { return t.table.Applied("RPC_SetHokomThaniType") == 1; }));
  t.table.Seat(2).AiEnabled = false;
  t.Bids({{3, Bas}, {1, Bas}});
  // Seat 2's next turn ends the bidding and stays open through the final draw.
  ASSERT_TRUE(t.table.RunUntil([&] { return t.table.Applied("RPC_MasterFinishDraw") == 1; }));
  // Taken while seat 2's turn is still open, so any further finish would come from the repeated
  // message.
  int finished = t.table.Applied("RPC_OnPlayerTurnFinish");
  auto trump = static_cast<int>(t.gm().HokomType());
  // The repeat arrives when it is seat 2's turn again. Checking the seat alone would accept it, so
  // the delayed end has to recognise that this is a later turn.
  t.gm().RPC_SetHokomThaniType(trump);
  ASSERT_TRUE(t.RunToPlay()) << MatchTable::LogTail();
  EXPECT_EQ(t.table.Applied("RPC_OnPlayerTurnFinish"), finished);
  // The same message once more, now during play. The two seconds give a delayed end time to fire,
  // and TurnCounter must still be 0.
  t.gm().RPC_SetHokomThaniType(trump);
  ASSERT_TRUE(t.table.RunFor(2));
  EXPECT_EQ(t.table.Applied("RPC_OnPlayerTurnFinish"), finished);
  EXPECT_EQ(t.gm().TurnCounter, 0);
}

TEST(Bidding, SanOverAnUnconfirmedHokomEndsTheBiddingAtOnce) {
  ScriptedTable t;
  auto* shownBefore = static_cast<Card*>(nullptr);
  t.Bids({{1, Hokom}});
  // Remembered before the San bid, because that bid ends the bidding and hands the card out.
  shownBefore = t.gm().ShownCard;
  t.Bids({{2, GameType::San}});
  EXPECT_EQ(t.gm().GameType(), GameType::San);
  EXPECT_EQ(t.gm().SheriaPlayer(), &t.table.Seat(2));
  // Play is reached with no further bids, although seats 3 and 0 have not spoken.
  ASSERT_TRUE(t.RunToPlay());
  EXPECT_TRUE(t.Holds(2, shownBefore));
}

TEST(Bidding, AshkalByTheDealerGivesTheShownCardToThePartner) {
  ScriptedTable t;
  t.Bids({{1, Bas}, {2, Bas}, {3, Bas}});
  auto* shown = t.gm().ShownCard;
  t.Bids({{0, GameType::Ashkal}});
  ASSERT_TRUE(t.RunToPlay());
  // The dealer stays the contract holder; only the shown card goes to seat 2 opposite.
  EXPECT_EQ(t.gm().SheriaPlayer(), &t.table.Seat(0));
  EXPECT_TRUE(t.Holds(2, shown));
}

TEST(Bidding, HokomDoubledToTheWholeMatchOpenAndLocked) {
  ScriptedTable t;
  t.Bids({{1, Hokom}, {2, Bas}, {3, Bas}, {0, Bas}, {1, Hokom}});
  // The confirmed Hokom opens the doubling, which passes between the teams by seats 2, 3, 0 and 1.
  // Each double raises the factor by one, from 1 to 5, and makes the doubler the new holder.
  t.Double(2, HokomOpenLockedState::Locked);
  EXPECT_EQ(t.gm().DoubleFactor(), 2);
  EXPECT_EQ(t.gm().SheriaPlayer(), &t.table.Seat(2));
  EXPECT_EQ(t.gm().HokomOpenLockedState(), HokomOpenLockedState::Locked);
  EXPECT_EQ(t.table.Seat(2).PlayerUI->MessageText->text, "Double Locked");
  t.Double(3);
  EXPECT_EQ(t.gm().DoubleFactor(), 3);
  // Seat 3 doubled with the helper's default, which replaces seat 2's Locked.
  EXPECT_EQ(t.gm().HokomOpenLockedState(), HokomOpenLockedState::Open);
  t.Double(0);
  EXPECT_EQ(t.table.Seat(0).PlayerUI->MessageText->text, "Double") << "4 names the plain double";
  t.Double(1);
  EXPECT_EQ(t.gm().DoubleFactor(), 5);
  // The fifth level leaves nothing to raise, so play follows without another bid.
  ASSERT_TRUE(t.RunToPlay()) << MatchTable::LogTail();
  EXPECT_EQ(t.table.Applied("RPC_FinishDraw"), 1);
  EXPECT_EQ(t.gm().SheriaPlayer(), &t.table.Seat(1));
}

TEST(Bidding, ASanOpenToDoublingEndsWithTheFirstDouble) {
  ScriptedTable t;
  // Set before the bidding, since whether a San may be doubled depends on the totals: seat 2's
  // team has 120 and the other 90.
  t.gm().Match.SetTotals({120, 90});  // seats 0 and 2, then 1 and 3
  t.Bids({{1, Bas}, {2, GameType::San}});
  EXPECT_TRUE(t.gm().CheckSanDouble());
  auto* shown = t.gm().ShownCard;
  t.Double(3);
  // One double is enough here: no more bids are made, and the contract and the shown card both
  // pass to seat 3.
  ASSERT_TRUE(t.RunToPlay());
  EXPECT_EQ(t.gm().DoubleFactor(), 2);
  EXPECT_EQ(t.gm().SheriaPlayer(), &t.table.Seat(3));
  EXPECT_TRUE(t.Holds(3, shown));
  EXPECT_EQ(t.table.Seat(3).PlayerUI->MessageText->text, "Double Open");
}

TEST(Bidding, SanDoublingNeedsTheContractTeamAloneAbove100) {
  struct Case {
    int ours, theirs;
    bool open;
  };
  // The holder's team must be above 100 and the other team not. 120 to 110 fails because both are
  // above, 90 to 120 because only the others are, and 101 to 100 passes because exactly 100 is not
  // above.
  for (auto c : {Case{120, 90, true}, Case{120, 110, false}, Case{90, 80, false},
                 Case{90, 120, false}, Case{101, 100, true}}) {
    MatchTable table;
    table.Game().Match.SetTotals({c.ours, c.theirs});
    EXPECT_FALSE(table.Game().CheckSanDouble()) << "no contract holder yet";
    // Seat 2 belongs to the team of the first total, so `ours` is the contract side.
    table.Game().RoundForTests().MutableContract().holder = 2;
    EXPECT_EQ(table.Game().CheckSanDouble(), c.open) << c.ours << " to " << c.theirs;
  }
}
