// Whole roads of an offline match in virtual time: deal, bidding, play, score, match end.
#include <gtest/gtest.h>

#include "backend/PlayerProfile.h"
#include "economy/Bundle.h"
#include "match/Bait.h"
#include "match/Card.h"
#include "match/Deck.h"
#include "platform/engine/Log.h"
#include "players/Player.h"
#include "table_view/ScoreMenu.h"
#include "table_view/UI_Manager.h"
#include "tests/support/MatchTable.h"

using test_support::MatchTable;

// AiEnabled is not set here, unlike in the next test: the person's seat has to be played for it
// when it does nothing.
TEST(MatchFlow, PersonLeftToAutoPlayFinishesAMatchTo150) {
  MatchTable table({.seed = 7});
  ASSERT_TRUE(table.RunToMatchFinished()) << MatchTable::LogTail();
  auto* scores = UI_Manager::manager->ScoreMenu;
  // Either team may win with this seed, so the higher total is the one that must have reached 150.
  EXPECT_GE(std::max(scores->OurTeamTotalScore(), scores->TheirTeamTotalScore()), 150);
  EXPECT_GE(table.Applied("RPC_FinishRound"), 1);
  EXPECT_EQ(table.Applied("RPC_SetGameFinished"), 1);
}

// Covers both sides of an offline end: the profile stays as it was although the session carries a
// fee and a prize, and the score screen leads on to a fresh match without any input.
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
  // Kept to be compared by address below. Once the scene loads again the manager is another
  // object, so this pointer must not be read after the wait.
  auto* finished = &table.Game();
  EXPECT_TRUE(finished->GameOver);
  EXPECT_EQ(profile->money, 1000);
  EXPECT_EQ(profile->totalMoney, 1000);
  EXPECT_EQ(profile->winCount + profile->loseCount, 0);

  // The score screen's own countdown runs its OK: the match scene loads again.
  ASSERT_TRUE(
      table.RunUntil([&] { return GameManager::manager && GameManager::manager != finished; }, 10));
  // Gives the reloaded scene a second of virtual time before its state is read. From here
  // table.Game() stands for the new manager.
  table.RunFor(1);
  EXPECT_FALSE(table.Game().GameOver);
  EXPECT_EQ(UI_Manager::manager->ScoreMenu->OurTeamTotalScore(), 0);
  ASSERT_TRUE(table.RunToRoundScored()) << MatchTable::LogTail();
}

// Seats run from 0 to 3 and wrap at both ends: 4 becomes 0 and -1 becomes 3.
TEST(TurnEngine, SeatArithmeticWrapsAndDrawingHoldsTurnsBack) {
  MatchTable table;
  auto& gm = table.Game();
  gm.SetCurrentPlayer(4);
  EXPECT_EQ(gm.CurrentPlayerIndex(), 0);
  gm.SetCurrentPlayer(-1);
  EXPECT_EQ(gm.CurrentPlayerIndex(), 3);
  gm.IsDrawing = true;
  // Counted just before the step, as only the change matters. While IsDrawing is set, NextTurn
  // still moves from seat 3 to seat 0 but starts no turn there.
  int starts = table.Applied("RPC_StartPlayerTurn");
  gm.NextTurn();
  EXPECT_EQ(gm.CurrentPlayerIndex(), 0);
  EXPECT_EQ(table.Applied("RPC_StartPlayerTurn"), starts);
  // The partner sits two seats on: 0 + 2 = 2, and 3 + 2 = 5, which wraps to 1.
  EXPECT_EQ(table.Seat(0).GetTeamMate(), &table.Seat(2));
  EXPECT_EQ(table.Seat(3).GetTeamMate(), &table.Seat(1));
}

TEST(TurnEngine, WithSeatThreeDealingSeatZeroBidsAndLeadsFirst) {
  MatchTable table({.seed = 5, .captureLog = false});
  table.Person().AiEnabled = true;
  auto& gm = table.Game();
  int firstBidder = -1, firstLeader = -1;
  bool seatThreeDeals = false;
  // Watches the messages instead of stepping the table, since the first turn of a phase could be
  // over by the time the test looked.
  table.OnMessage = [&](const room::RoomMessage& m) {
    // The flag falls again when another seat deals, so turns from other rounds are not recorded.
    if (m.name == "RPC_SetDrawMaker") seatThreeDeals = std::get<int>(m.args[0]) == 3;
    if (!seatThreeDeals || m.name != "RPC_StartPlayerTurn") return;
    int seat = std::get<int>(m.args[0]);
    // The value -1 means not seen yet, which keeps the first seat and ignores the later turns of
    // the phase.
    if (gm.GamePhase() == GamePhase::DrawCards && firstBidder < 0) firstBidder = seat;
    if (gm.GamePhase() == GamePhase::GamePlay && firstLeader < 0) firstLeader = seat;
  };
  ASSERT_TRUE(table.RunUntil([&] { return firstLeader >= 0; }, 6000)) << "no round dealt by seat 3";
  EXPECT_EQ(firstBidder, 0);
  EXPECT_EQ(firstLeader, 0);
}

TEST(TableLooks, BackgroundMessagesPickCatalogueEntriesAndIgnoreOthers) {
  MatchTable table;
  auto& gm = table.Game();
  // Index 2 is picked below, so the catalogue needs at least three entries.
  ASSERT_GE(gm.CardBackgroundStore.CardBackgrounds.size(), 3u);
  auto before = gm.Deck->FlippedCardSprite;
  gm.SetCardBackground(-1);
  gm.SetCardBackground(99);
  EXPECT_EQ(gm.Deck->FlippedCardSprite, before);
  // The index counts from 0 while the file names count from 1, so 2 gives back_3. Cards already in
  // the deck take the new back as well.
  gm.SetCardBackground(2);
  EXPECT_EQ(gm.Deck->FlippedCardSprite.name, "cards/backs/back_3.png");
  EXPECT_EQ(gm.Deck->Cards.front()->FlippedSprite.name, "cards/backs/back_3.png");
  gm.SetTableBackground(0);
  EXPECT_EQ(gm.TableBackground->sprite.name, "tables/table_1.png");
}

namespace {
// An online device's settlement, with no backend to send the profile to.
struct SettlingTable {
  // Declared first and so destroyed last: the destructor below puts the room service back offline
  // while the table still exists.
  MatchTable table;
  Bundle* session = nullptr;
  std::shared_ptr<PlayerProfile> profile = std::make_shared<PlayerProfile>();
  SettlingTable() {
    session = &table.Runtime().CreateObject("Bundle").AddComponent<Bundle>();
    profile->money = profile->totalMoney = 1000;
    session->PlayerProfile(profile);
    // More than the 1000 the profile holds, so taking the fee has to lead below zero.
    session->ChallengeTax = 1500;
    session->PrizeAmount = 800;
    room::RoomService::Get().OfflineMode(false);
  }
  // The room service is shared by the whole process. Without this, later tests would run as online
  // devices.
  ~SettlingTable() { room::RoomService::Get().OfflineMode(true); }
  void Totals(int ours, int theirs) { table.Game().Match.SetTotals({ours, theirs}); }
};
}  // namespace

// The money goes 1000 - 1500 = -500, then + 800 = 300. The fee leaves totalMoney alone, so that
// ends at 1000 + 800 = 1800. The league point is given for the AdminLeague flag, which the
// settlement clears.
TEST(Settlement, OnlineFeeAndPrizeForAnAccount) {
  SettlingTable t;
  t.table.Game().RemoveChallengeTax();
  EXPECT_EQ(t.profile->money, -500) << "the fee is taken without a check";
  t.session->AdminLeague = true;
  t.Totals(152, 90);
  t.table.Game().SetPrize();
  EXPECT_EQ(t.profile->money, 300);
  EXPECT_EQ(t.profile->totalMoney, 1800);
  EXPECT_EQ(t.profile->winCount, 1);
  EXPECT_EQ(t.profile->league_points, 1);
  EXPECT_FALSE(t.session->AdminLeague);
}

// No fee is taken here, so one prize makes 1000 + 800 = 1800; a second payment would show as 2600.
TEST(Settlement, AnEndAppliedTwicePaysOnceAndLeavingAfterItIsNoWithdrawal) {
  SettlingTable t;
  t.Totals(160, 40);
  t.table.Game().RPC_SetGameFinished();
  t.table.Game().RPC_SetGameFinished();
  EXPECT_EQ(t.profile->money, 1800);
  EXPECT_EQ(t.profile->winCount, 1);
  t.table.Game().GoToMainMenu();
  EXPECT_EQ(t.profile->withdrawCount, 0);
}

TEST(Settlement, LeavingAMatchStillPlayedIsAWithdrawal) {
  SettlingTable t;
  t.table.Game().GoToMainMenu();
  EXPECT_EQ(t.profile->withdrawCount, 1);
  // Leaving costs no money by itself: the fee was not taken in this test and nothing is deducted
  // here.
  EXPECT_EQ(t.profile->money, 1000);
}

TEST(Settlement, EqualTotalsAreALossAndGuestsSettleNothing) {
  SettlingTable t;
  t.session->AdminLeague = true;
  // Neither side is ahead, and that counts as a loss: no prize is paid and the league point is
  // taken away.
  t.Totals(150, 150);
  t.table.Game().SetPrize();
  EXPECT_EQ(t.profile->loseCount, 1);
  EXPECT_EQ(t.profile->winCount, 0);
  EXPECT_EQ(t.profile->league_points, -1);
  EXPECT_EQ(t.profile->money, 1000);

  auto guest = std::make_shared<PlayerProfile>();
  guest->money = 50;
  // The guest gets a new profile, so its counts start at zero. Neither the fee of 1500 nor a clear
  // win of 160 to 10 may touch it.
  t.session->IsGuest(true);
  t.session->PlayerProfile(guest);
  t.table.Game().RemoveChallengeTax();
  t.Totals(160, 10);
  t.table.Game().SetPrize();
  EXPECT_EQ(guest->money, 50);
  EXPECT_EQ(guest->winCount, 0);
}

// A device that runs behind may get the next lead before its own copy of the full trick
// has closed: the lead opens the next trick instead of being dropped from the table.
namespace {
// The seed of a deal whose first trick is not won by its last card (that seat's turn is
// still open when the trick fills).
uint64_t SeedWithAnEarlierWinner() {
  // Tries seeds 1 to 49, each on a table of its own. A result of 0 means that none fitted, and the
  // test asserts against it.
  for (uint64_t seed = 1; seed < 50; ++seed) {
    MatchTable::Options options;
    options.seed = seed;
    MatchTable probe(options);
    auto& gm = probe.Game();
    if (!probe.RunUntil(
            [&] {
              return gm.CurrentBait && gm.CurrentBait->CardsDic.size() == Bait::kCardsPerBait;
            },
            20000))
      continue;
    auto* full = gm.CurrentBait;
    // A winner whose HasPlayed is still set laid the last card and its turn has not closed, so it
    // could not lead yet. Such a seed is passed over.
    if (!full->Winner()->HasPlayed) return seed;
  }
  return 0;
}
}  // namespace

TEST(TrickCycle, ALeadArrivingBeforeTheFullTrickClosesOpensTheNextTrick) {
  MatchTable::Options options;
  // The test relies on a seed replaying the same deal, so this table reaches the full trick the
  // probe found.
  options.seed = SeedWithAnEarlierWinner();
  ASSERT_NE(options.seed, 0u);
  MatchTable table(options);
  auto& gm = table.Game();
  ASSERT_TRUE(table.RunUntil(
      [&] { return gm.CurrentBait && gm.CurrentBait->CardsDic.size() == Bait::kCardsPerBait; },
      20000))
      << MatchTable::LogTail();
  // Kept because CurrentBait moves on to the next trick, while the full one is checked again at
  // the end.
  auto* full = gm.CurrentBait;
  auto* leader = full->Winner();
  ASSERT_NE(leader, nullptr);
  auto* lead = leader->Cards.front();
  // Called straight on the seat with the full trick still open, as a message that arrives early
  // would be. Index 0 is the front card remembered above.
  leader->RPC_PlayCard(0);
  ASSERT_NE(gm.CurrentBait, full);
  EXPECT_EQ(gm.CurrentBait->PlayerOf(lead), leader);
  // Now the first trick closes. That must neither add the lead to the full trick nor clear the new
  // one.
  ASSERT_TRUE(table.RunUntil([&] { return gm.LastWinner != nullptr; }, 5));
  EXPECT_EQ(gm.LastWinner, leader);
  EXPECT_EQ(full->CardsDic.size(), static_cast<size_t>(Bait::kCardsPerBait));
  ASSERT_NE(gm.CurrentBait, nullptr);
  EXPECT_EQ(gm.CurrentBait->CardsDic.size(), 1u) << "the lead stays in the next trick";
  EXPECT_EQ(gm.CurrentBait->PlayerOf(lead), leader);
}
