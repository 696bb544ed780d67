// The leaderboard's and the friend list's rows, filled from profiles without a server.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "platform/ui/ScrollList.h"

using namespace testing_accounts;

namespace {

// Ids count from 100 and names from "P0", so the text of a row tells which entry of the list
// filled it: Players(5) ends with id 104, named "P4".
std::vector<PlayerProfilePtr> Players(int n) {
  std::vector<PlayerProfilePtr> list;
  for (int i = 0; i < n; ++i) list.push_back(Profile(100 + i, "P" + std::to_string(i)));
  return list;
}

class ListsTest : public ScreensFixture {
 protected:
  void SetUp() override { BuildScreens(); }
  std::string PodiumName(int i) const { return leaderboard->WinnerItems[i]->Name_Text->text; }
  // Neither helper checks its index, so the first test asserts the sizes 3 and 10 before it reads
  // any place.
  std::string RowName(int j) const { return leaderboard->LeaderboardItems[j]->Name_Text->text; }
};

TEST_F(ListsTest, TwentyPlayersFillThePodiumThenTheTenRows) {
  ASSERT_EQ(leaderboard->WinnerItems.size(), 3u);
  ASSERT_EQ(leaderboard->LeaderboardItems.size(), 10u);
  leaderboard->Fill(Players(20));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(PodiumName(i), "P" + std::to_string(i));
  // The rows carry on where the podium stops. Row 0 shows entry 3 with order 4 and row 9 shows
  // entry 12 with order 13, so the last seven of the twenty players get no place.
  for (int j = 0; j < 10; ++j) {
    EXPECT_EQ(RowName(j), "P" + std::to_string(3 + j));
    EXPECT_EQ(leaderboard->LeaderboardItems[j]->Rate_Text->text, "1");
    EXPECT_EQ(leaderboard->LeaderboardItems[j]->Level_Text->text, "1");
    EXPECT_EQ(leaderboard->LeaderboardItems[j]->Order_Text->text, std::to_string(4 + j));
  }
  EXPECT_EQ(leaderboard->WinnerItems[0]->Rate_Text->text, "1");
}

TEST_F(ListsTest, AShortListLeavesTheOtherPlacesAsTheyWere) {
  leaderboard->Fill(Players(20));
  // The second fill has two entries and overwrites only the first two podium places. "P2" and "P3"
  // below are what the first fill left there.
  leaderboard->Fill({Profile(1, "First"), Profile(2, "Second")});
  EXPECT_EQ(PodiumName(0), "First");
  EXPECT_EQ(PodiumName(1), "Second");
  EXPECT_EQ(PodiumName(2), "P2");
  EXPECT_EQ(RowName(0), "P3");
}

TEST_F(ListsTest, ClosingTheLeaderboardPutsTheOwnProfileBackOnTheSharedScreen) {
  auto own = Profile(7, "Layla");
  // Closing must bring back this very object: the check at the end compares pointers, not names.
  bundle->PlayerProfile(own);
  leaderboard->Fill(Players(5));
  leaderboard->Open();  // no backend here: the rows keep what they show
  // Three of the five players stand on the podium, so row 1 holds entry 3 + 1, which is "P4".
  leaderboard->LeaderboardItems[1]->gameObject().GetComponent<ui::Button>()->Click();
  EXPECT_TRUE(profileMenu->IsOpen());
  EXPECT_EQ(profileMenu->PlayerProfile()->name, "P4");
  EXPECT_EQ(profileMenu->UserName_RTL->text, "P4");
  leaderboard->Close();
  EXPECT_EQ(profileMenu->PlayerProfile(), own);
  EXPECT_EQ(profileMenu->UserName_RTL->text, "Layla");
}

TEST_F(ListsTest, AFriendRowOpensTheProfileAndClosesTheList) {
  auto own = Profile(7, "Layla");
  // These are the ids that Players(2) hands out, so the profile opened from a row counts as a
  // friend's and shows the remove button.
  own->friends_ids = {100, 101};
  bundle->PlayerProfile(own);
  friends->Open();
  friends->DisplayFriends(true);
  friends->CreateFriendsItems(Players(2));
  ASSERT_EQ(friends->Rows().size(), 2u);
  EXPECT_EQ(friends->Rows()[1]->Name_Text->text, "P1");
  friends->Rows()[1]->gameObject().GetComponent<ui::Button>()->Click();
  EXPECT_FALSE(friends->IsOpen());
  EXPECT_TRUE(profileMenu->IsOpen());
  EXPECT_EQ(profileMenu->UserName_RTL->text, "P1");
  EXPECT_TRUE(Shown(profileMenu->RemoveFriendButton));

  // A friend removed meanwhile leaves the list as soon as it is pruned.
  own->RemoveFriend(100);
  friends->SetFriendsFromLocalData();
  // Only id 101 is still in the account's list, so the row of "P0" goes and "P1" moves from index
  // 1 to index 0.
  ASSERT_EQ(friends->Rows().size(), 1u);
  EXPECT_EQ(friends->Rows()[0]->Name_Text->text, "P1");
}

TEST_F(ListsTest, NoFriendsShowsTheEmptyPanel) {
  auto own = Profile(7, "Layla");
  bundle->PlayerProfile(own);
  friends->Open();
  EXPECT_TRUE(friends->NoFriendsMenu->ActiveInHierarchy());
  EXPECT_FALSE(friends->FriendsScroll->gameObject().ActiveSelf());
}

}  // namespace
