// The round's score as each device shows it, and the match end on the table (the rules'
// own scoring cases are in tests/rules).
#include <gtest/gtest.h>

#include "players/Player.h"
#include "rules/Scoring.h"
#include "table_view/ScoreMenu.h"
#include "table_view/UI_Manager.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

namespace {
// Seat 0 holds a Hokom; its team made `sheriaPoints` (the last trick's 10 included).
rules::RoundScore Hokom(int sheriaPoints, int doubleFactor, bool sheriaTookLastTrick = true) {
  rules::RoundInput in;
  in.contract = GameType::Hokom;
  in.sheria = 0;
  in.doubleFactor = doubleFactor;
  in.seatPoints = {sheriaPoints, 162 - sheriaPoints, 0, 0};
  in.lastWinner = sheriaTookLastTrick ? 0 : 1;
  in.sheriaProjects = rules::TypeBit(ProjectType::Sara);
  return rules::ScoreRound(in);
}
}  // namespace

TEST(Scoring, EveryDeviceSeesTheSameResultMirrored) {
  for (int factor : {1, 2, 5}) {
    for (int sheriaPoints : {81, 95, 70}) {
      const rules::RoundScore r = Hokom(sheriaPoints, factor);
      const RoundScore fromContract = ScoreSeenBy(r, 0, true);
      const RoundScore fromOpponent = ScoreSeenBy(r, 1, false);
      EXPECT_EQ(fromContract.ourScore, fromOpponent.theirScore) << factor << " " << sheriaPoints;
      EXPECT_EQ(fromContract.theirScore, fromOpponent.ourScore) << factor << " " << sheriaPoints;
      EXPECT_EQ(fromContract.ourProjects, fromOpponent.thierProjects);
      EXPECT_EQ(fromContract.ourPoints, fromOpponent.thierPoints);
    }
  }
}

TEST(Scoring, TheOtherTeamOnlyTenPointsIsSweptAndRawFiguresSplitTheLastTrick) {
  // The other team won the last trick and nothing else: swept.
  const RoundScore s = ScoreSeenBy(Hokom(152, 1, false), 0, false);
  EXPECT_EQ(s.ourScore, 25);
  EXPECT_EQ(s.theirScore, 0);
  EXPECT_FALSE(s.isGroundOurs);
  EXPECT_EQ(s.thierPoints, 10);
  EXPECT_EQ(s.thierBaits, 0);
  EXPECT_EQ(s.ourBaits, 152);
}

// The scored round reaches the totals: a total of 150 or more ends the match at once.
TEST(Scoring, TheMatchEndsWhenATotalReaches150) {
  MatchTable table;
  auto& gm = table.Game();
  auto* scores = UI_Manager::manager->ScoreMenu;
  gm.Match.SetTotals({149, 135});  // before the deal: the round is dealt with these
  // Thrown-in deals may come first.
  ASSERT_TRUE(table.RunUntil([&] { return table.Applied("RPC_FinishRound") > 0; }, 20000))
      << MatchTable::LogTail();
  const auto& round = gm.Round().Score().score;
  EXPECT_EQ(gm.Match.Totals(), (std::array<int, 2>{149 + round[0], 135 + round[1]}));
  EXPECT_EQ(scores->OurTeamTotalScore(), gm.Match.Total(0));  // seat 0 is the local seat
  EXPECT_EQ(scores->TheirTeamTotalScore(), gm.Match.Total(1));
  EXPECT_TRUE(scores->IsOpen());
  EXPECT_TRUE(gm.GameOver);
  EXPECT_EQ(table.Applied("RPC_SetGameFinished"), 1);
}
