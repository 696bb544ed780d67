// Round scores: conversion to bonts, the contract, projects, doubling and Kappoot, and the match
// end.
#include <gtest/gtest.h>

#include "match/Card.h"
#include "players/Player.h"
#include "table_view/ScoreMenu.h"
#include "table_view/UI_Manager.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {
struct ScoreCase {
  const char* name;
  GameType contract;
  int sheriaPoints;  // card points of the contract team, the last trick's 10 included
  int ourScore, theirScore;
  float doubleFactor = 1;
  std::vector<ProjectType> sheriaProjects = {};
  std::vector<ProjectType> otherProjects = {};
  bool sheriaTookLastTrick = true;
};

// Seat 0 (the local seat) holds the contract; its team made `sheriaPoints`.
void SetRound(MatchTable& table, const ScoreCase& c, int sheriaSeat = 0) {
  auto& gm = table.Game();
  gm.RoundForTests().MutableContract().type = c.contract;
  gm.RoundForTests().MutableContract().doubleFactor = c.doubleFactor;
  gm.RoundForTests().MutableContract().holder = sheriaSeat;
  int total = c.contract == GameType::Hokom ? 162 : 130;
  for (int i = 0; i < 4; ++i) table.Seat(i).RoundPoints = 0;
  table.Seat(sheriaSeat).RoundPoints = c.sheriaPoints;
  table.Seat(sheriaSeat + 1).RoundPoints = total - c.sheriaPoints;
  gm.LastWinner = &table.Seat(c.sheriaTookLastTrick ? sheriaSeat : sheriaSeat + 1);
  for (auto t : c.sheriaProjects) gm.SheriaTeamProjects[t] = {};
  for (auto t : c.otherProjects) gm.OtherTeamProjects[t] = {};
}
}  // namespace

// The rules' own cases are in tests/rules; these show the table's seats and points reach them.
TEST(Scoring, RoundScoresSeenFromTheContractTeam) {
  using G = GameType;
  const ScoreCase cases[] = {
      {"Hokom 95 makes it 9 to 7", G::Hokom, 95, 9, 7},
      {"San 64 fails with both teams' projects",
       G::San,
       64,
       0,
       26 + 4 + 10,
       1,
       {ProjectType::Sara},
       {ProjectType::P_50}},
      {"doubled Hokom made 10 to 6", G::Hokom, 100, 20, 0, 2},
      {"Hokom sweep", G::Hokom, 162, 25, 0},
      {"whole-match double", G::Hokom, 95, 152, 0, 5},
  };
  for (auto& c : cases) {
    MatchTable table;
    SetRound(table, c);
    auto s = table.Game().CalculateRoundScore();
    EXPECT_EQ(s.ourScore, c.ourScore) << c.name;
    EXPECT_EQ(s.theirScore, c.theirScore) << c.name;
  }
}

TEST(Scoring, TheOtherTeamOnlyTenPointsIsSweptAndRawFiguresSplitTheLastTrick) {
  MatchTable table;
  // The other team won the last trick and nothing else: swept.
  SetRound(table, {"", GameType::Hokom, 152, 25, 0, 1, {}, {}, false});
  auto s = table.Game().CalculateRoundScore();
  EXPECT_EQ(s.ourScore, 25);
  EXPECT_EQ(s.theirScore, 0);
  EXPECT_FALSE(s.isGroundOurs);
  EXPECT_EQ(s.thierPoints, 10);
  EXPECT_EQ(s.thierBaits, 0);
  EXPECT_EQ(s.ourBaits, 152);
}

TEST(Scoring, EveryDeviceSeesTheSameResultMirrored) {
  // The same round from the contract team's device and from an opponent's device.
  for (float factor : {1.f, 2.f, 5.f}) {
    for (int sheriaPoints : {81, 95, 70}) {
      MatchTable table;
      ScoreCase c{"", GameType::Hokom, sheriaPoints, 0, 0, factor, {ProjectType::Sara}};
      SetRound(table, c);
      auto fromContract = table.Game().CalculateRoundScore();
      table.Game().LocalPlayer = &table.Seat(1);
      auto fromOpponent = table.Game().CalculateRoundScore();
      EXPECT_EQ(fromContract.ourScore, fromOpponent.theirScore) << factor << " " << sheriaPoints;
      EXPECT_EQ(fromContract.theirScore, fromOpponent.ourScore) << factor << " " << sheriaPoints;
      EXPECT_EQ(fromContract.ourProjects, fromOpponent.thierProjects);
    }
  }
}

TEST(Scoring, TheMatchEndsWhenATotalReaches150) {
  MatchTable table;
  auto* scores = UI_Manager::manager->ScoreMenu;
  table.Game().Match.SetTotals({149, 135});
  SetRound(table, {"", GameType::Hokom, 80, 8, 8});
  table.Game().LastWinner->RoundPoints -= 10;  // scoring adds the last trick itself
  table.Game().SetRoundPoints();
  EXPECT_EQ(scores->OurTeamTotalScore(), 157);
  EXPECT_EQ(scores->TheirTeamTotalScore(), 143);
  EXPECT_TRUE(scores->IsOpen());
  EXPECT_TRUE(table.Game().GameOver);
  EXPECT_EQ(table.Applied("RPC_SetGameFinished"), 1);
}
