// The profile screen's redraw and controls, without a server.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "economy/StoreMenu.h"
#include "platform/engine/Clock.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"

using namespace testing_accounts;

namespace {

// An hour in the clock's ticks, the unit in which the VIP expiry is set against NowTicks.
constexpr int64_t kHour = 3600 * engine::Clock::kTicksPerSecond;

class ProfileMenuTest : public ScreensFixture {
 protected:
  // The bundle and the tests share one profile object, so a change made through own is a change to
  // the account. The tests redraw with PlayerProfile or UpdateUI before they read the texts and
  // buttons that depend on it.
  void SetUp() override {
    BuildScreens();
    own = Profile(7, "Layla");
    bundle->PlayerProfile(own);
  }
  PlayerProfilePtr own;
};

TEST_F(ProfileMenuTest, RatesAreShareOfGamesInSevenDigitsAndZeroWithoutGames) {
  struct Case {
    int wins, losses;
    const char* win;
    const char* loss;
  };
  // Two wins in three games are 66.66667% in seven digits. The loss share ends in 4 because 1/3
  // times 100 in single precision lies just above 33.333335; in double precision the same seven
  // digits would read 33.33333. The row without games expects "0%" twice, so a division of zero by
  // zero must not reach the text.
  const Case kCases[] = {{2, 1, "66.66667%", "33.33334%"},
                         {0, 0, "0%", "0%"},
                         {3, 0, "100%", "0%"},
                         {1, 1, "50%", "50%"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.wins) + "/" + std::to_string(c.losses));
    own->winCount = c.wins;
    own->loseCount = c.losses;
    profileMenu->PlayerProfile(own);
    EXPECT_EQ(profileMenu->WinRate_RTL->text, c.win);
    EXPECT_EQ(profileMenu->LoseRate_RTL->text, c.loss);
  }
}

TEST_F(ProfileMenuTest, VipStaysUntilAWholeDayPastTheExpiry) {
  struct Case {
    int64_t expiryFromNow;
    const char* shown;
  };
  const int64_t now = engine::Clock::NowTicks();
  // The two past expiries lie on either side of a whole day: 20 hours ago still counts as VIP, 25
  // hours ago does not.
  const Case kCases[] = {{10 * 24 * kHour, "VIP"}, {-20 * kHour, "VIP"}, {-25 * kHour, "NOT VIP"}};
  for (const Case& c : kCases) {
    own->vipExpirayDateTicks = now + c.expiryFromNow;
    profileMenu->PlayerProfile(own);
    EXPECT_EQ(profileMenu->VIP_TMP->text, c.shown);
  }
  own->vipExpirayDateTicks = 0;  // never VIP
  profileMenu->PlayerProfile(own);
  EXPECT_EQ(profileMenu->VIP_TMP->text, "NOT VIP");
}

TEST_F(ProfileMenuTest, WithoutAProfileTheGuestScreenShowsDefaults) {
  // The money is drawn once as 900 first, so the "0" expected after the null profile can't be a
  // value that was there all along.
  own->money = 900;
  profileMenu->PlayerProfile(own);
  profileMenu->PlayerProfile(nullptr);
  EXPECT_EQ(profileMenu->UserName_RTL->text, "Guest");
  EXPECT_EQ(profileMenu->MoneyAmount_TMP->text, "0");
  EXPECT_EQ(profileMenu->JeweleryAmount_TMP->text, "0");
  EXPECT_EQ(profileMenu->VIP_TMP->text, "NOT VIP");
  EXPECT_EQ(profileMenu->ProfilePhoto->sprite, profileMenu->DefaultProfilePhoto);
  for (ui::Image* slot : profileMenu->Images)
    EXPECT_EQ(slot->sprite, profileMenu->DefaultImagePhoto);
}

TEST_F(ProfileMenuTest, StoreShortcutsOnlyOnTheOwnProfileOfAScreenWithAStore) {
  // Adds up three bools, so 0 means that no shortcut shows and 3 that all do; a sum between them
  // fails either check.
  auto shortcuts = [this] {
    return Shown(profileMenu->MoneyStoreButton) + Shown(profileMenu->JewleryStoreButton) +
           Shown(profileMenu->VipStoreButton);
  };
  profileMenu->Open();
  profileMenu->PlayerProfile(own);
  EXPECT_EQ(shortcuts(), 0) << "no store in this scene";

  auto& store = Menu::Build<StoreMenu>(runtime, "StoreMenu");
  profileMenu->StoreMenu = &store;
  // The redraw comes after the store is assigned, and the shortcuts are counted again only then.
  profileMenu->UpdateUI();
  EXPECT_EQ(shortcuts(), 3);
  profileMenu->PlayerProfile(Profile(8, "Omar"));
  EXPECT_EQ(shortcuts(), 0) << "another player's profile";

  profileMenu->PlayerProfile(own);
  // The shortcut swaps the screens: the store opens on the jewelry tab and the profile closes.
  // Opening the profile again below must do the reverse.
  profileMenu->JewleryStoreButton->Click();
  EXPECT_EQ(store.CurrentTabIndex(), StoreMenu::kJewelryTab);
  EXPECT_FALSE(profileMenu->IsOpen());
  EXPECT_TRUE(store.IsOpen());
  profileMenu->Open();
  EXPECT_FALSE(store.IsOpen()) << "opening the profile closes the store";
}

TEST_F(ProfileMenuTest, FriendControlsFollowWhoIsShown) {
  // Friendship is read from the account's list, not from the profile on show: Profile(8) is made
  // without any friends of its own and still counts as a friend.
  own->friends_ids = {8};
  struct Case {
    const char* name;
    PlayerProfilePtr shown;
    bool add, remove;
  };
  const Case kCases[] = {{"own profile", own, false, false},
                         {"a friend", Profile(8, "Omar"), false, true},
                         {"a stranger", Profile(9, "Sara"), true, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    profileMenu->PlayerProfile(c.shown);
    EXPECT_EQ(Shown(profileMenu->AddFriendButton), c.add);
    EXPECT_EQ(Shown(profileMenu->RemoveFriendButton), c.remove);
  }
  // With no account in the bundle there is no list to look in, so the same id 8 that was a friend
  // above is now offered as one to add.
  bundle->PlayerProfile(nullptr);
  profileMenu->PlayerProfile(Profile(8, "Omar"));
  EXPECT_FALSE(profileMenu->IsFriend);
  EXPECT_TRUE(Shown(profileMenu->AddFriendButton));
  EXPECT_FALSE(Shown(profileMenu->RemoveFriendButton));
}

TEST_F(ProfileMenuTest, OnlyEmptySlotsOfTheOwnProfileStartThePicker) {
  // This picker counts the requests and drops both callbacks, so no picture ever arrives and picks
  // is exactly the number of times the picker was started.
  RecordingPicker picker;
  gallery::GalleryPicker::Install(&picker);
  // Two links take slots 0 and 1 and leave slot 2 free, so clicking every slot must start the
  // picker once.
  own->images_urls = {"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png"};
  profileMenu->PlayerProfile(own);
  profileMenu->Open();
  EXPECT_EQ(profileMenu->Images[2]->sprite, profileMenu->DefaultImagePhoto);
  EXPECT_FALSE(profileMenu->UploadAvailable(0));
  EXPECT_FALSE(profileMenu->UploadAvailable(1));
  EXPECT_TRUE(profileMenu->UploadAvailable(2));
  for (ui::Image* slot : profileMenu->Images)
    slot->gameObject().GetComponent<ui::Button>()->Click();
  EXPECT_EQ(picker.picks, 1) << "only slot 2 is empty";

  auto other = Profile(8, "Omar");
  profileMenu->PlayerProfile(other);
  // Called directly, without a button. Omar has no pictures, so his slot 0 is empty, and the count
  // can stay at 1 only because the profile is not the account's own.
  profileMenu->UploadImage(0);
  EXPECT_EQ(picker.picks, 1) << "a picture goes to the own account only";
}

TEST_F(ProfileMenuTest, FirstPressOfTheNameChangeOpensTheFieldForOwnersOnly) {
  profileMenu->PlayerProfile(own);
  // The account doesn't own the name change yet, so this press must leave the field closed.
  profileMenu->ChangePlayerName();
  EXPECT_FALSE(profileMenu->UserName_InputField->gameObject().ActiveSelf());
  EXPECT_FALSE(profileMenu->EditPlayerNameButton->interactable);

  own->AddProduct(Product::ChangeName);
  profileMenu->UpdateUI();
  EXPECT_TRUE(profileMenu->EditPlayerNameButton->interactable);
  // The first press with the product only opens the field; a later press, with the field open,
  // takes its text as the new name.
  profileMenu->ChangePlayerName();
  EXPECT_TRUE(profileMenu->UserName_InputField->gameObject().ActiveSelf());
  EXPECT_EQ(own->name, "Layla") << "nothing is changed or sent yet";

  // Three spaces count as an empty name: the press is refused with a message in the error box and
  // the name stays "Layla".
  profileMenu->UserName_InputField->text("   ");
  profileMenu->ChangePlayerName();
  EXPECT_EQ(own->name, "Layla");
  EXPECT_EQ(ErrorText(), "The name can not be empty");

  profileMenu->PlayerProfile(Profile(8, "Omar"));
  EXPECT_FALSE(Shown(profileMenu->EditPlayerNameButton)) << "not on another player's profile";
}

TEST_F(ProfileMenuTest, TabsShowOneAtATimeAndOpeningShowsTheProfileTab) {
  profileMenu->Open();
  profileMenu->OpenStaticsTab();
  EXPECT_FALSE(profileMenu->ProfileTab->ActiveSelf());
  EXPECT_TRUE(profileMenu->StaticsTab->ActiveSelf());
  // The screen is closed with the statics tab in front, so the checks after reopening show that
  // Open goes back to the profile tab instead of keeping the last one.
  profileMenu->Close();
  profileMenu->Open();
  EXPECT_TRUE(profileMenu->ProfileTab->ActiveSelf());
  EXPECT_FALSE(profileMenu->StaticsTab->ActiveSelf());
}

}  // namespace
