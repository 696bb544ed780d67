/*
 * Checks the score screen: its rows, how the contract is judged, the match result, and what
 * happens when its time is up. AddScore fills the rows from its arguments but takes the contract
 * from the round and the totals from gm->Match, so a test sets those first. Open starts a
 * countdown of AutoStartRoundDuration; at its end the master's screen starts the next round, or a
 * new table when an offline match is over. Tests that outlive the table remember its id, since the
 * old table is destroyed then.
 */
#include <gtest/gtest.h>

#include "foundation/localization/LocalizedTMP.h"
#include "platform/ui/Button.h"
#include "rules/Match.h"
#include "table_view/ScoreLine.h"
#include "table_view/ScoreMenu.h"
#include "table_view/TableAssets.h"
#include "tests/table_view/TableFixture.h"

namespace {

// View number of the game manager; the device owning this view is the master, so giving it to
// another actor takes that role from this one.
constexpr int kGameManagerView = 1;
constexpr int kOtherActor = 2;
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};

class ScoreMenuTest : public TableFixture {
 protected:
  ScoreMenu& Screen() { return *hub->ScoreMenu; }
  static std::pair<std::string, std::string> Row(const ScoreLine* line) {
    return {line->Ours->text, line->Thiers->text};
  }
  // Title holds a key; the words on screen are in the Text on the same object, so the two are
  // checked separately.
  std::string TitleText() { return Screen().Title->gameObject().GetComponent<ui::Text>()->text; }
  std::string OkText() {
    return Screen().OK_ButtonText->gameObject().GetComponent<ui::Text>()->text;
  }
};

TEST_F(ScoreMenuTest, RowsShowTheRoundAndTheResultIsJudgedForTheContractTeam) {
  struct Case {
    const char* what;
    int holder;
    int ourScore, theirScore;
    const char* result;
    engine::Color colour;
  };
  // Seats 0 and 2 are ours, 1 and 3 theirs. The holder's team makes the contract with at least the
  // other team's score, so 8 to 8 is enough, and 16 to 0 for us is a failed contract, in red, when
  // seat 1 held it.
  const Case cases[] = {
      {"ours made it", 0, 10, 6, "Contract made", kGreen},
      {"ours made it on equal scores", 2, 8, 8, "Contract made", kGreen},
      {"ours failed", 0, 0, 16, "Contract failed", kRed},
      {"theirs failed", 1, 16, 0, "Contract failed", kRed},
      {"theirs made it", 3, 6, 10, "Contract made", kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gm->RoundForTests().MutableContract().holder = c.holder;
    Screen().AddScore(52, 90, false, 2, 0, 62, 100, c.ourScore, c.theirScore);
    EXPECT_EQ(Screen().Result_Text->text, c.result);
    EXPECT_EQ(Screen().Result_Text->color, c.colour);
  }
  using P = std::pair<std::string, std::string>;
  // The rows keep the last call's numbers, so the score reads 6 to 10. The third argument, false,
  // gives the 10 ground points to the other team; true gives them to ours.
  EXPECT_EQ(Row(Screen().BaitsLine), (P{"52", "90"}));
  EXPECT_EQ(Row(Screen().GroundLine), (P{"0", "10"}));
  EXPECT_EQ(Row(Screen().ProjectsLine), (P{"2", "0"}));
  EXPECT_EQ(Row(Screen().PointsLine), (P{"62", "100"}));
  EXPECT_EQ(Row(Screen().ScoreLine), (P{"6", "10"}));
  Screen().AddScore(0, 0, true, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(Row(Screen().GroundLine), (P{"10", "0"}));
}

TEST_F(ScoreMenuTest, TitleAndLogoFollowTheContract) {
  gm->RoundForTests().MutableContract().holder = 0;
  gm->RoundForTests().MutableContract().type = GameType::Hokom;
  gm->RoundForTests().MutableContract().trump = CardType::Denari;
  Screen().AddScore(0, 0, true, 0, 0, 0, 0, 8, 8);
  EXPECT_EQ(Screen().Title->key, "Hokom");
  EXPECT_TRUE(Screen().LogoImage->gameObject().ActiveSelf());
  EXPECT_EQ(Screen().LogoImage->sprite.name, table_assets::kSuitLogos[3]);

  // Ashkal has no trump suit to show, so the logo must go even though the Hokom round before left
  // it visible.
  gm->RoundForTests().MutableContract().type = GameType::Ashkal;
  Screen().AddScore(0, 0, true, 0, 0, 0, 0, 13, 13);
  EXPECT_EQ(Screen().Title->key, "Ashkal");
  EXPECT_EQ(TitleText(), "Ashkal");
  EXPECT_FALSE(Screen().LogoImage->gameObject().ActiveSelf());
}

TEST_F(ScoreMenuTest, ShowsTheMatchTotalsAndItsEnd) {
  gm->RoundForTests().MutableContract().holder = 0;
  gm->RoundForTests().MutableContract().type = GameType::Hokom;
  gm->Match.AddRound({149, 149});
  Screen().AddScore(0, 0, true, 0, 0, 0, 0, 0, 0);
  // The arguments were all 0, so 149 can only come from gm->Match.
  EXPECT_EQ(Screen().OurTeamTotalScore(), 149);
  EXPECT_NE(Screen().Title->key, "Game Over");
  EXPECT_FALSE(Screen().MatchResult_Text->gameObject().ActiveSelf());

  // 149 + 7 = 156 ends the match, and Game Over replaces the contract's title and logo although
  // the round was a Hokom.
  gm->Match.AddRound({7, 0});
  Screen().AddScore(60, 92, false, 0, 0, 70, 92, 16, 0);
  EXPECT_EQ(Screen().OurTeamTotalScore(), 156);
  EXPECT_EQ(Screen().TheirTeamTotalScore(), 149);
  EXPECT_EQ(Screen().Title->key, "Game Over");
  EXPECT_EQ(TitleText(), "Game Over");
  EXPECT_EQ(OkText(), "New Game");
  EXPECT_FALSE(Screen().LogoImage->gameObject().ActiveSelf());
  // The screen names the winner and the final totals for as long as it is shown.
  Screen().Open();
  rt.RunFor(gm->AutoStartRoundDuration - 0.1);
  ASSERT_TRUE(Screen().IsOpen());
  EXPECT_TRUE(Screen().MatchResult_Text->gameObject().ActiveInHierarchy());
  EXPECT_EQ(Screen().MatchResult_Text->text, "Your team wins the match, 156 to 149");
}

TEST_F(ScoreMenuTest, TheMatchResultNamesTheWinnerAndTheTotalsInTheLanguage) {
  struct Case {
    const char* what;
    int team0, team1;
    int localTeam;
    int language;
    const char* result;
  };
  // The winner's total comes first whichever side it is: team 0's 163 against the local team 1's
  // 90. At 150 each, the local team 0 is not named the winner.
  const Case cases[] = {
      {"ours ahead", 156, 120, 0, kEnglish, "Your team wins the match, 156 to 120"},
      {"theirs ahead", 163, 90, 1, kEnglish, "The other team wins the match, 163 to 90"},
      {"a tie is settled as the other team's", 150, 150, 0, kEnglish,
       "The other team wins the match, 150 to 150"},
      {"in Arabic", 149, 151, 1, 0, "فريقك فاز بالمباراة 151 مقابل 149"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Orvane::Save::SavedPrefs::UpdatePrefs(Orvane::Save::Prefs::Language, c.language);
    rules::Match match;
    match.SetTotals({c.team0, c.team1});
    EXPECT_EQ(ScoreMenu::MatchResult(match, c.localTeam), c.result);
  }
}

TEST_F(ScoreMenuTest, LeftAloneTheScreenStartsTheNextRoundAfterItsTime) {
  Screen().Open();
  EXPECT_EQ(Heard("effects"), std::vector<std::string>{"sounds/effects/ScoreMenuOpen.wav"});
  rt.RunFor(gm->AutoStartRoundDuration - 0.1);
  EXPECT_TRUE(Screen().IsOpen());
  EXPECT_EQ(Count("RPC_StartNewRound"), 0);
  rt.RunFor(0.15);
  EXPECT_EQ(Count("RPC_StartNewRound"), 1);
  EXPECT_FALSE(Screen().IsOpen());
}

// Only the master starts the next round; a device that becomes the master while its
// screen is still open starts it at its next countdown.
TEST_F(ScoreMenuTest, OnlyTheMastersOkStartsTheNextRound) {
  room::RoomService::Get().TransferOwnership(kGameManagerView, kOtherActor);
  Screen().Open();
  rt.RunFor(gm->AutoStartRoundDuration + 0.5);
  EXPECT_EQ(Count("RPC_StartNewRound"), 0);
  EXPECT_TRUE(Screen().IsOpen());

  room::RoomService::Get().TransferOwnership(kGameManagerView,
                                             room::OfflineRoomService::kLocalActor);
  // The countdown begins again after an end without effect, so one full duration is enough for the
  // new master's screen to start the round.
  rt.RunUntil([&] { return !Screen().IsOpen(); }, gm->AutoStartRoundDuration + 0.1);
  EXPECT_EQ(Count("RPC_StartNewRound"), 1);
  EXPECT_FALSE(Screen().IsOpen());
}

TEST_F(ScoreMenuTest, AFinishedOfflineMatchStartsANewOneByItself) {
  const long oldTable = gm->gameObject().Id();
  gm->GameOver = true;
  Screen().Open();
  rt.RunFor(gm->AutoStartRoundDuration + 0.1);
  EXPECT_EQ(rt.Alive(oldTable), nullptr);
  // A finished match gives a new table with its own manager instead of another round on the old
  // one.
  ASSERT_NE(GameManager::manager, nullptr);
  EXPECT_FALSE(GameManager::manager->GameOver);
  EXPECT_EQ(Count("RPC_StartNewRound"), 0);
}

// A tap arrives between frames; the reload it asks for must not destroy the
// button while its click is still running.
TEST_F(ScoreMenuTest, NewGameTappedBetweenFramesReloadsAfterTheTap) {
  const long oldTable = gm->gameObject().Id();
  gm->GameOver = true;
  Screen().Open();
  rt.Tick(0);
  engine::GameObject* ok = rt.Find("UI_Manager/ScoreMenu/Panel/OK_Button");
  ASSERT_NE(ok, nullptr);
  ok->GetComponent<ui::Button>()->Click();
  // The click only asks for the reload: the table still exists here and goes once time runs again.
  EXPECT_NE(rt.Alive(oldTable), nullptr);
  rt.RunFor(0.1);
  EXPECT_EQ(rt.Alive(oldTable), nullptr);
  ASSERT_NE(GameManager::manager, nullptr);
  EXPECT_FALSE(GameManager::manager->GameOver);
}

}  // namespace
