// Whole roads of an offline match in virtual time: deal, bidding, play, score, match end.
#include <gtest/gtest.h>

#include "backend/PlayerProfile.h"
#include "economy/Bundle.h"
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

TEST(MatchFlow, OfflineMatchEndsWithoutMoneyAndTheScoreScreenStartsANewMatch) {
  MatchTable table({.seed = 3});
  table.Person().AiEnabled = true;
  // A signed-in player with stakes in the session: offline nothing is taken or paid.
  auto& session = table.Runtime().CreateObject("Bundle").AddComponent<Bundle>();
  auto profile = std::make_shared<PlayerProfile>();
  profile->money = 1000;
  profile->totalMoney = 1000;
  session.PlayerProfile(profile);
  session.ChallengeTax = 100;
  session.PrizeAmount = 500;
  ASSERT_TRUE(table.RunToMatchFinished()) << MatchTable::LogTail();
  auto* finished = &table.Game();
  EXPECT_TRUE(finished->GameOver);
  EXPECT_EQ(profile->money, 1000);
  EXPECT_EQ(profile->totalMoney, 1000);
  EXPECT_EQ(profile->winCount + profile->loseCount, 0);

  // The score screen's own countdown runs its OK: the match scene loads again.
  ASSERT_TRUE(
      table.RunUntil([&] { return GameManager::manager && GameManager::manager != finished; }, 10));
  table.RunFor(1);
  EXPECT_FALSE(table.Game().GameOver);
  EXPECT_EQ(UI_Manager::manager->ScoreMenu->OurTeamTotalScore, 0);
  ASSERT_TRUE(table.RunToRoundScored()) << MatchTable::LogTail();
}
