// Declaring projects on the table and their comparison after the first trick (finding and
// valuing them is tested in tests/rules).
#include <gtest/gtest.h>

#include "match/Card.h"
#include "match/GameManager.h"
#include "match/ProjectFinder.h"
#include "platform/engine/Log.h"
#include "players/Player.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {
std::string Codes(const CardList& cards) {
  std::string out;
  for (auto* c : cards) {
    if (!out.empty()) out += ' ';
    out += "BCSD"[static_cast<int>(c->CardData.CardType)];
    out += "AKQJT987"[static_cast<int>(c->CardData.CardValue)];
  }
  return out;
}

// Seats declare through the project message at their first play turn.
void Declare(MatchTable& table, int seat, const char* hand, std::vector<ProjectType> types) {
  table.SetHand(seat, table.TakeAll(hand));
  for (auto t : types) table.Seat(seat).RPC_SelectProject(static_cast<int>(t));
}

struct ComparedTable {
  MatchTable table;
  explicit ComparedTable(int sheria, int dealer = 0) {
    auto& gm = table.Game();
    gm.GamePhase(GamePhase::GamePlay);
    gm.RPC_SetDrawMaker(dealer);
    gm.RoundForTests().MutableContract().type = GameType::Hokom;
    gm.RoundForTests().MutableContract().trump = CardType::Bastoni;
    gm.RoundForTests().MutableContract().holder = sheria;
  }
};
}  // namespace

TEST(ProjectComparison, StrongerTypeWinsAndTheLosersForfeitEverything) {
  ComparedTable t(0);
  Declare(t.table, 0, "SK SQ SJ B7 C8 D9 C9 D8", {ProjectType::Sara});
  Declare(t.table, 1, "DQ DJ DT D7 B8 BK BQ C7", {ProjectType::Sara, ProjectType::Blot});
  engine::Log::Clear();
  t.table.Game().RPC_CompareProjects();
  auto& gm = t.table.Game();
  EXPECT_TRUE(engine::Log::Contains("Projects >>> Compare Projects"));
  ASSERT_EQ(gm.SheriaTeamProjects.size(), 1u);
  EXPECT_TRUE(gm.OtherTeamProjects.empty());
  EXPECT_TRUE(t.table.Seat(1).RegisteredProjects.empty());
  EXPECT_TRUE(engine::Log::Contains("Projects are NOT equal !!!"));
  EXPECT_TRUE(engine::Log::Contains("Projects : Winner Cards : Spade >>> King"));
}

TEST(ProjectComparison, EqualProjectsGoToTheSeatNearestAfterTheDealer) {
  ComparedTable t(1, /*dealer=*/1);
  Declare(t.table, 1, "SK SQ SJ B7 C8 D9 C9 D8", {ProjectType::Sara});  // the dealer
  Declare(t.table, 2, "CK CQ CJ BA B8 DA DK C7", {ProjectType::Sara});
  engine::Log::Clear();
  t.table.Game().RPC_CompareProjects();
  EXPECT_TRUE(engine::Log::Contains("Projects are equal !!!"));
  EXPECT_TRUE(engine::Log::Contains("Projects : Winner : 1"));
  EXPECT_EQ(t.table.Game().SheriaTeamProjects.size(), 1u);
  EXPECT_TRUE(t.table.Game().OtherTeamProjects.empty());
}

TEST(ProjectComparison, OneSidedOrBlotOnlyDeclarations) {
  {
    ComparedTable t(0);
    Declare(t.table, 1, "DQ DJ DT D7 B8 B9 BA C7", {ProjectType::Sara});
    engine::Log::Clear();
    t.table.Game().RPC_CompareProjects();
    EXPECT_EQ(t.table.Game().OtherTeamProjects.size(), 1u) << "a lone team keeps its projects";
    EXPECT_FALSE(engine::Log::Contains("Projects : Winner Cards"));
  }
  {
    ComparedTable t(0);
    Declare(t.table, 0, "SK SQ SJ B7 C8 D9 C9 D8", {ProjectType::Sara});
    Declare(t.table, 3, "BK BQ DA D7 C7 S7 S8 ST", {ProjectType::Blot});
    t.table.Game().RPC_CompareProjects();
    EXPECT_TRUE(t.table.Game().OtherTeamProjects.empty()) << "a Blot is the weakest project";
  }
  {
    // Partners with the same type: the better one stays, the other is dropped.
    ComparedTable t(0);
    Declare(t.table, 0, "SQ SJ ST B7 C8 D9 C9 D8", {ProjectType::Sara});
    Declare(t.table, 2, "CA CK CQ BA B8 DA DK C7", {ProjectType::Sara});
    t.table.Game().RPC_CompareProjects();
    EXPECT_TRUE(t.table.Seat(0).RegisteredProjects.empty());
    ASSERT_EQ(t.table.Seat(2).RegisteredProjects.size(), 1u);
    EXPECT_EQ(Codes(t.table.Game().SheriaTeamProjects[ProjectType::Sara]), "CA CK CQ");
  }
}

TEST(ProjectDeclaration, RefusesMissingRepeatedAndLateProjects) {
  MatchTable table;
  auto& gm = table.Game();
  gm.GamePhase(GamePhase::GamePlay);
  gm.RoundForTests().MutableContract().type = GameType::San;
  auto& seat = table.Seat(0);
  table.SetHand(0, table.TakeAll("SK SQ SJ B7 C8 D9 C9 D8"));
  seat.RPC_SelectProject(static_cast<int>(ProjectType::P_50));
  EXPECT_TRUE(seat.RegisteredProjects.empty()) << "not in the hand";
  seat.RPC_SelectProject(static_cast<int>(ProjectType::Sara));
  seat.RPC_SelectProject(static_cast<int>(ProjectType::Sara));
  EXPECT_EQ(seat.RegisteredProjects.size(), 1u) << "declared once";
  EXPECT_TRUE(engine::Log::Contains(
      "Projects : Add new Project Sara >>> Spade, registered project count = 0, player [0]"));
  seat.RPC_SelectProject(42);
  EXPECT_EQ(seat.RegisteredProjects.size(), 1u);
  seat.Cards.pop_back();
  seat.RegisteredProjects.clear();
  seat.RPC_SelectProject(static_cast<int>(ProjectType::Sara));
  EXPECT_TRUE(seat.RegisteredProjects.empty()) << "after the first card";
}
