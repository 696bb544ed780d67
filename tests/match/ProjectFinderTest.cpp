// Declaring projects on the table and their comparison after the first trick (finding and
// valuing them is tested in tests/rules).
#include <gtest/gtest.h>

#include <bit>

#include "match/Card.h"
#include "match/Deck.h"
#include "match/GameManager.h"
#include "match/ProjectFinder.h"
#include "platform/engine/Log.h"
#include "players/Player.h"
#include "tests/support/MatchTable.h"
#include "tests/support/RoundPosition.h"

using test_support::MatchTable;

namespace {
// Seats declare through the project message at their first play turn.
void Declare(MatchTable& table, int seat, const char* hand, std::vector<ProjectType> types) {
  // The order of the hand string matters: Compare plays its last card, which therefore has to lie
  // outside the declared projects.
  table.SetHand(seat, table.TakeAll(hand));
  // The seat's play turn must be open before the messages below, and its hand complete, or the
  // projects are refused.
  test_support::StartPlay(table.Game(), seat);
  for (auto t : types) table.Seat(seat).RPC_SelectProject(static_cast<int>(t));
}

// A round set up just far enough to compare projects. Use it in this order: construct it, call
// Declare for the seats that have projects, then call Compare once.
struct ComparedTable {
  MatchTable table;
  int dealer;
  explicit ComparedTable(int sheria, int dealer = 0) : dealer(dealer) {
    auto& gm = table.Game();
    gm.GamePhase(GamePhase::GamePlay);
    gm.RPC_SetDrawMaker(dealer);
    // The contract is written straight into the round, so no bidding has to run. The holder
    // decides which team counts as sheria: seat 0 makes it seats 0 and 2, seat 1 makes it seats 1
    // and 3.
    gm.RoundForTests().MutableContract().type = GameType::Hokom;
    gm.RoundForTests().MutableContract().trump = CardType::Bastoni;
    gm.RoundForTests().MutableContract().holder = sheria;
  }
  // The other seats get hands from the deck, everybody plays a first card (the last of the
  // hand, outside the projects here) and the comparison the round made is shown.
  void Compare() {
    auto& gm = table.Game();
    auto& deck = gm.Deck->Cards;
    for (int seat = 0; seat < GameManager::kSeatCount; ++seat) {
      // Seats that declared already hold their hand and must keep it.
      if (!table.Seat(seat).Cards.empty()) continue;
      table.SetHand(seat, std::vector<Card*>(deck.end() - GameManager::kFullHand, deck.end()));
      // Cuts off the cards just handed out, so the next seat does not receive the same ones.
      deck.resize(deck.size() - GameManager::kFullHand);
    }
    test_support::StartPlay(gm, dealer + 1);
    for (int i = 1; i <= GameManager::kSeatCount; ++i) {
      // Play starts after the dealer and ends with the dealer: for dealer 1 the seats are 2, 3, 0,
      // 1.
      auto& seat = table.Seat((dealer + i) % GameManager::kSeatCount);
      seat.RPC_PlayCard(static_cast<int>(seat.Cards.size()) - 1);
    }
    gm.RPC_CompareProjects();
  }
  // The projects are kept as one bit per type, so this counts types and not declarations: two
  // partners with a Sara still give 1.
  int SheriaTypes() const { return std::popcount(table.Game().Round().Projects().sheriaTypes); }
  int OtherTypes() const { return std::popcount(table.Game().Round().Projects().otherTypes); }
};
}  // namespace

// King, Queen, Jack of seat 0 beats Queen, Jack, ten of seat 1. The losing team also gives up its
// Blot, the trump King and Queen, although nothing was declared against it.
TEST(ProjectComparison, StrongerTypeWinsAndTheLosersForfeitEverything) {
  ComparedTable t(0);
  Declare(t.table, 0, "SK SQ SJ B7 C8 D9 C9 D8", {ProjectType::Sara});
  Declare(t.table, 1, "DQ DJ DT D7 B8 BK BQ C7", {ProjectType::Sara, ProjectType::Blot});
  // Cleared after the declarations, so the lines found below come from the comparison.
  engine::Log::Clear();
  t.Compare();
  EXPECT_TRUE(engine::Log::Contains("Projects >>> Compare Projects"));
  ASSERT_EQ(t.SheriaTypes(), 1);
  EXPECT_EQ(t.OtherTypes(), 0);
  EXPECT_TRUE(t.table.Seat(1).RegisteredProjects.empty());
  EXPECT_TRUE(engine::Log::Contains("Projects are NOT equal !!!"));
  EXPECT_TRUE(engine::Log::Contains("Projects : Winner Cards : Spade >>> King"));
}

// Both runs are King, Queen, Jack and neither suit is trump, so the cards cannot decide. Seat 1,
// the dealer, keeps its Sara; it also holds the contract, so the type is counted under sheriaTypes
// and seat 2 loses its own.
TEST(ProjectComparison, EqualProjectsGoToTheSeatNearestAfterTheDealer) {
  ComparedTable t(1, /*dealer=*/1);
  Declare(t.table, 1, "SK SQ SJ B7 C8 D9 C9 D8", {ProjectType::Sara});  // the dealer
  Declare(t.table, 2, "CK CQ CJ BA B8 DA DK C7", {ProjectType::Sara});
  engine::Log::Clear();
  t.Compare();
  EXPECT_TRUE(engine::Log::Contains("Projects are equal !!!"));
  EXPECT_TRUE(engine::Log::Contains("Projects : Winner : 1"));
  EXPECT_EQ(t.SheriaTypes(), 1);
  EXPECT_EQ(t.OtherTypes(), 0);
}

TEST(ProjectComparison, OneSidedOrBlotOnlyDeclarations) {
  {
    ComparedTable t(0);
    Declare(t.table, 1, "DQ DJ DT D7 B8 B9 BA C7", {ProjectType::Sara});
    engine::Log::Clear();
    t.Compare();
    EXPECT_EQ(t.OtherTypes(), 1) << "a lone team keeps its projects";
    // With one team declaring there is nothing to compare, so no winning cards are logged.
    EXPECT_FALSE(engine::Log::Contains("Projects : Winner Cards"));
  }
  {
    ComparedTable t(0);
    Declare(t.table, 0, "SK SQ SJ B7 C8 D9 C9 D8", {ProjectType::Sara});
    Declare(t.table, 3, "BK BQ DA D7 C7 S7 S8 ST", {ProjectType::Blot});
    t.Compare();
    EXPECT_EQ(t.OtherTypes(), 0) << "a Blot is the weakest project";
  }
  {
    // Partners with the same type: the better one stays, the other is dropped.
    ComparedTable t(0);
    // Queen, Jack, ten against the Ace, King, Queen of the partner in seat 2. One type has one
    // owner per team, so the owner recorded is seat 2.
    Declare(t.table, 0, "SQ SJ ST B7 C8 D9 C9 D8", {ProjectType::Sara});
    Declare(t.table, 2, "CA CK CQ BA B8 DA DK C7", {ProjectType::Sara});
    t.Compare();
    EXPECT_TRUE(t.table.Seat(0).RegisteredProjects.empty());
    ASSERT_EQ(t.table.Seat(2).RegisteredProjects.size(), 1u);
    EXPECT_EQ(t.table.Game().Round().Projects().sheriaOwners[static_cast<int>(ProjectType::Sara)],
              2);
  }
}

TEST(ProjectDeclaration, RefusesMissingRepeatedAndLateProjects) {
  MatchTable table;
  auto& gm = table.Game();
  gm.GamePhase(GamePhase::GamePlay);
  gm.RoundForTests().MutableContract().type = GameType::San;
  auto& seat = table.Seat(0);
  table.SetHand(0, table.TakeAll("SK SQ SJ B7 C8 D9 C9 D8"));
  test_support::StartPlay(gm, 0);
  // The longest run in this hand is the three spades, which make a Sara and no more.
  seat.RPC_SelectProject(static_cast<int>(ProjectType::P_50));
  EXPECT_TRUE(seat.RegisteredProjects.empty()) << "not in the hand";
  seat.RPC_SelectProject(static_cast<int>(ProjectType::Sara));
  seat.RPC_SelectProject(static_cast<int>(ProjectType::Sara));
  EXPECT_EQ(seat.RegisteredProjects.size(), 1u) << "declared once";
  // The logged count is the one before the project is added, hence 0 for the first.
  EXPECT_TRUE(engine::Log::Contains(
      "Projects : Add new Project Sara >>> Spade, registered project count = 0, player [0]"));
  // A number that names no project type is ignored and leaves the list as it was.
  seat.RPC_SelectProject(42);
  EXPECT_EQ(seat.RegisteredProjects.size(), 1u);
  // One card fewer stands for a hand that has already played.
  seat.Cards.pop_back();
  // Emptied so that the refusal below is due to the missing card and not to the Sara being
  // declared already.
  seat.RegisteredProjects.clear();
  seat.RPC_SelectProject(static_cast<int>(ProjectType::Sara));
  EXPECT_TRUE(seat.RegisteredProjects.empty()) << "after the first card";
}
