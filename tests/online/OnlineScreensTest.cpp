// The online screens' own rules, offline and without servers: the stakes
// screen's steps and money check, the VIP prize table and who counts as a VIP
// member, the list rows, and which league waiting screen opens.
#include <gtest/gtest.h>

#include "economy/Bundle.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "online/Create_VIP_RoomMenu.h"
#include "online/LeagueMenu.h"
#include "online/LeagueWaitingMenu.h"
#include "online/PlayOnlineLevelItem.h"
#include "online/RoomInfoItem.h"
#include "online/VipMenu.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/room/OfflineRoomService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// A tick is 100 nanoseconds, so a second has 10,000,000 of them and an hour 3600 times as many.
constexpr int64_t kTicksPerHour = 36'000'000'000;

// Builds the screens on a bare runtime with an offline room service and a signed-in player who
// owns 1000. A test creates the screen it needs, calls its handlers directly and reads the result
// from three places: the screen's own fields, the stake kept in the session and the error
// dialogue. The money is changed through the shared profile, which the screens reach through the
// session.
class OnlineScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    room::RoomService::Install(std::make_unique<room::OfflineRoomService>());
    session.IsGuest(false);
    profile->money = 1000;
    // The session keeps the same object, so a later change to profile->money counts without
    // setting the profile again.
    session.PlayerProfile(profile);
    rt.Tick(0.01);
  }
  // An empty string means that no message is open, so comparing with "" checks that nothing was
  // refused.
  std::string Shown() const {
    return dialog.messageBox->IsOpen() ? dialog.messageBox->Message->text : std::string();
  }

  // The dialogue and the session are created in this runtime, so it has to be declared before
  // them.
  engine::Runtime rt;
  QuickErrorDialogue& dialog = QuickErrorDialogue::Create(rt);
  Bundle& session = rt.CreateObject("Bundle").AddComponent<Bundle>();
  PlayerProfilePtr profile = std::make_shared<PlayerProfile>();
};

TEST_F(OnlineScreensTest, StakeLevelsStepWithinTheListAndTheFeeIsChecked) {
  PlayOnlineLevelItem& item = PlayOnlineLevelItem::Create(rt);
  item.LevelsInfo = {{"Stake Beginner", 600, 1000}, {"Stake Amateur", 1000, 1800}};
  // Needed after replacing the list, because the buttons follow the levels only when the screen is
  // refreshed.
  item.UpdateUI();
  EXPECT_FALSE(item.Previouse_Btn->interactable);
  EXPECT_TRUE(item.Next_Btn->interactable);
  item.NextLevel();
  item.NextLevel();  // past the end: stays on the last level
  // Two steps from level 0 in a list of two: the first reaches index 1 and the second changes
  // nothing.
  EXPECT_EQ(item.CurrentLevel, 1);
  EXPECT_FALSE(item.Next_Btn->interactable);
  EXPECT_EQ(item.LevelPrice_Text->text, "1000");
  EXPECT_EQ(item.LevelGift_Text->text, "1800");

  // 1000 against a fee of 1000 is enough. The start copies the level's fee and prize into the
  // session.
  item.StartOnlineGame();  // money exactly the fee
  EXPECT_EQ(session.ChallengeTax, 1000);
  EXPECT_EQ(session.PrizeAmount, 1800);
  EXPECT_EQ(Shown(), "");

  profile->money = 999;
  // Cleared first, or the 1000 left by the accepted start would hide whether the refused one wrote
  // anything.
  session.ChallengeTax = session.PrizeAmount = 0;
  item.StartOnlineGame();
  EXPECT_EQ(Shown(), "You don't have enough Money !");
  EXPECT_EQ(session.ChallengeTax, 0) << "a refused start keeps the session's stake";

  item.LevelsInfo.resize(1);
  // The level was 1, which is outside the shortened list, so it has to be reset before the
  // refresh. With a single level there is nowhere to step.
  item.CurrentLevel = 0;
  item.UpdateUI();
  EXPECT_FALSE(item.Next_Btn->interactable);
  EXPECT_FALSE(item.Previouse_Btn->interactable);
}

TEST_F(OnlineScreensTest, AGuestIsRefusedWhateverItsMoney) {
  PlayOnlineLevelItem& item = PlayOnlineLevelItem::Create(rt);
  session.IsGuest(true);
  // Far more than any fee used here, so the refusal can only come from being a guest, although the
  // message speaks of money.
  session.PlayerProfile()->money = 1'000'000;
  item.StartOnlineGame();
  EXPECT_EQ(Shown(), "You don't have enough Money !");
  EXPECT_EQ(session.ChallengeTax, 0);
}

TEST_F(OnlineScreensTest, VipPrizesFollowTheFeeTable) {
  struct Case {
    int fee, prize;
  };
  // The prize is looked up and not calculated: the two highest fees share one prize, and a fee
  // outside the table, such as 1000, gives 0.
  const Case kCases[] = {{600, 1000},        {2500, 8500}, {500000, 1860000},
                         {1000000, 1860000}, {1000, 0},    {0, 0}};
  for (const Case& c : kCases)
    EXPECT_EQ(Create_VIP_RoomMenu::GetPrizeAmount(c.fee), c.prize) << c.fee;
}

TEST_F(OnlineScreensTest, VipMembershipCountsTheLastDayButNotANeverVipAccount) {
  struct Case {
    const char* name;
    int64_t expiryFromNowHours;  // 0: never VIP (no date)
    std::string date;
    bool member;
  };
  // The first three cases have the same date text, so the ticks decide: 20 hours past the expiry
  // still counts and 30 hours does not. Without a date an expiry equal to now is no membership,
  // but one 48 hours ahead is.
  const Case kCases[] = {
      {"ends in 10 hours", 10, "2030-01-01T00:00:00", true},
      {"ended 20 hours ago", -20, "2030-01-01T00:00:00", true},
      {"ended 30 hours ago", -30, "2030-01-01T00:00:00", false},
      {"never VIP, expiry set to the login time", 0, "", false},
      {"granted on the device, no date from the server yet", 48, "", true},
  };
  for (const Case& c : kCases) {
    PlayerProfile p;
    p.vipExpirayDate = c.date;
    p.vipExpirayDateTicks = engine::Clock::NowTicks() + c.expiryFromNowHours * kTicksPerHour;
    EXPECT_EQ(VipMenu::IsVipMember(p), c.member) << c.name;
  }
  VipMenu& menu = VipMenu::Create(rt);
  // The player's profile was given no VIP expiry, so the menu refuses and stays closed.
  menu.OpenVipMenu();
  EXPECT_EQ(Shown(), "You are not Vip !");
  EXPECT_FALSE(menu.IsOpen());
}

TEST_F(OnlineScreensTest, RowsShowTheRoomsAndRowsBeyondTheListKeepTheirs) {
  VipMenu& menu = VipMenu::Create(rt);
  auto room = [](const char* code, int tax) {
    RoomInfo r;
    r.room_code = code;
    r.tax = tax;
    // The prize comes from the same table as on the creation screen, so a row's fee and prize fit
    // together.
    r.prize_amount = Create_VIP_RoomMenu::GetPrizeAmount(tax);
    return r;
  };
  menu.SetAvailableRoomsInfo(
      {room("A1", 600), room("B2", 2500), room("C3", 5000), room("D4", 600)});
  // One room after four: the first row is rewritten, while the other three keep their rooms and
  // stay visible.
  menu.SetAvailableRoomsInfo({room("E5", 10000)});
  ASSERT_EQ(menu.RoomInfoItems.size(), 4u);
  EXPECT_EQ(menu.RoomInfoItems[0]->RoomInfo()->room_code, "E5");
  EXPECT_EQ(menu.RoomInfoItems[0]->ChallengeTax_RTL->text, "10000");
  EXPECT_EQ(menu.RoomInfoItems[3]->RoomInfo()->room_code, "D4");
  EXPECT_TRUE(menu.RoomInfoItems[3]->gameObject().ActiveSelf());

  // One short of the 600 that D4 costs. The kept row still checks the fee of its own room, and the
  // refusal leaves the session's stake at 0.
  profile->money = 599;
  menu.RoomInfoItems[3]->JoinRoom();
  EXPECT_EQ(Shown(), "You don't have enough Money !");
  EXPECT_EQ(session.ChallengeTax, 0);
}

TEST_F(OnlineScreensTest, LeavingBeforeTheRoomIsConfirmedSendsNothing) {
  Create_VIP_RoomMenu& menu = Create_VIP_RoomMenu::Create(rt);
  // No room was created or joined before this call, so leaving has to cope with that and keep
  // joinedRoom false.
  menu.LeaveRoom();
  EXPECT_FALSE(menu.joinedRoom);
}

TEST_F(OnlineScreensTest, ALeagueOpensTheWaitingScreenOfItsKindAndAGuestIsRefused) {
  LeagueMenu& menu = LeagueMenu::Create(rt);
  menu.JoinNormalLeague();
  // Lets half a second of game time pass before looking for the waiting screen.
  rt.Tick(0.5);
  EXPECT_TRUE(menu.WaitingMenu_NormalLeague->IsOpen());
  EXPECT_FALSE(menu.WaitingMenu_FastLeague->IsOpen());

  // The fast screen has not been opened so far, so finding it closed after the refusal means that
  // the guest did not get in.
  session.IsGuest(true);
  menu.JoinFastLeague();
  EXPECT_EQ(Shown(), "Please Login to Join League");
  EXPECT_FALSE(menu.WaitingMenu_FastLeague->IsOpen());
}

}  // namespace
