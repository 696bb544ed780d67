// Finding projects in a hand, their values, and the comparison after the first trick.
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

struct FindCase {
  const char* name;
  GameType contract;
  CardType trump;
  const char* hand;
  // Expected cards per type P_400, P_100, P_50, Sara, Blot.
  const char* found[kProjectTypeCount];
};
}  // namespace

TEST(ProjectFinder, AvailableProjects) {
  const FindCase cases[] = {
      {"run of five takes it all",
       GameType::San,
       CardType::Bastoni,
       "CA CK CQ CJ CT S7 B9 D8",
       {"", "CA CK CQ CJ CT", "", "", ""}},
      {"run of six keeps its five lowest",
       GameType::San,
       CardType::Bastoni,
       "SA SK SQ SJ ST S9 B7 D7",
       {"", "SK SQ SJ ST S9", "", "", ""}},
      {"four Kings are 400 under San",
       GameType::San,
       CardType::Bastoni,
       "BK CK SK DK B7 C8 S9 DT",
       {"BK CK SK DK", "", "", "", ""}},
      {"four Kings are 100 under Hokom",
       GameType::Hokom,
       CardType::Bastoni,
       "BK CK SK DK B7 C8 S9 DT",
       {"", "BK CK SK DK", "", "", ""}},
      {"four Aces replace the run and leave a 50",
       GameType::Hokom,
       CardType::Spade,
       "CA CK CQ CJ CT BA SA DA",
       {"", "CA BA SA DA", "CK CQ CJ CT", "", ""}},
      {"four nines are nothing",
       GameType::San,
       CardType::Bastoni,
       "B9 C9 S9 D9 B7 C7 SA DK",
       {"", "", "", "", ""}},
      {"two runs of four give a 50 and a Sara",
       GameType::San,
       CardType::Bastoni,
       "BA BK BQ BJ D9 D8 D7 DT",
       {"", "", "BA BK BQ BJ", "D9 D8 D7", ""}},
      {"Blot needs Hokom and may share a run",
       GameType::Hokom,
       CardType::Coppe,
       "CA CK CQ B7 S8 D9 DJ ST",
       {"", "", "", "CA CK CQ", "CK CQ"}},
      {"no Blot under San",
       GameType::San,
       CardType::Coppe,
       "CK CQ B7 S8 D9 DJ ST BA",
       {"", "", "", "", ""}},
  };
  for (auto& c : cases) {
    MatchTable table;
    auto hand = table.TakeAll(c.hand);
    auto projects = ProjectFinder::GetAvailableProjects(hand, {c.contract, c.trump});
    ASSERT_EQ(projects.size(), 5u) << c.name;
    for (int t = 0; t < kProjectTypeCount; ++t) {
      auto names = Codes(projects[static_cast<ProjectType>(t)]);
      std::string want = c.found[t];
      // Four of a kind lists by suit; a run from its top card.
      EXPECT_EQ(names, want) << c.name << ", " << Name(static_cast<ProjectType>(t));
    }
  }
}

TEST(ProjectFinder, ValuesByContractAndDominantSuit) {
  EXPECT_EQ(ProjectFinder::CalculateProjectsValue(
                {ProjectType::P_400, ProjectType::P_100, ProjectType::P_50, ProjectType::Sara,
                 ProjectType::Blot},
                GameType::Hokom),
            19);
  EXPECT_EQ(
      ProjectFinder::CalculateProjectsValue({ProjectType::P_400, ProjectType::Sara}, GameType::San),
      44);
  EXPECT_EQ(ProjectFinder::ProjectValue(ProjectType::Blot, GameType::Ashkal), 0);
  MatchTable table;
  EXPECT_EQ(ProjectFinder::GetCardTypeOfDomination(table.TakeAll("SA SK SQ S7 BA BK BQ B7 DA")),
            CardType::Bastoni);
}

namespace {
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
    gm.GameType = GameType::Hokom;
    gm.HokomType = CardType::Bastoni;
    gm.SheriaPlayer = &table.Seat(sheria);
    gm.RPC_SetDrawMaker(dealer);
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
  gm.GameType = GameType::San;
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
