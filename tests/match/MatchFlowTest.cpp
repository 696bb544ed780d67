// Whole roads of an offline match in virtual time: deal, bidding, play, score, match end.
#include <gtest/gtest.h>

#include "match/Card.h"
#include "match/Deck.h"
#include "platform/engine/Log.h"
#include "players/Player.h"
#include "table_view/ScoreMenu.h"
#include "table_view/UI_Manager.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

TEST(MatchFlow, PersonLeftToAutoPlayFinishesAMatchTo150) {
  MatchTable table({.seed = 7});
  ASSERT_TRUE(table.RunToMatchFinished()) << MatchTable::LogTail();
  auto* scores = UI_Manager::manager->ScoreMenu;
  EXPECT_GE(std::max(scores->OurTeamTotalScore, scores->TheirTeamTotalScore), 150);
  EXPECT_GE(table.Applied("RPC_FinishRound"), 1);
  EXPECT_EQ(table.Applied("RPC_SetGameFinished"), 1);
}
