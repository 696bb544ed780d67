// The table's side of the account screens: a seat's photo opens that player's profile, and
// the chat packages of the product catalogue reach the table, shown as the account owns them.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "economy/MessagesStore.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "platform/room/RoomService.h"
#include "players/Player.h"
#include "table_view/PlayerUI.h"
#include "table_view/UI_Manager.h"

using namespace testing_accounts;

namespace {

// Built on BackendFixture rather than ScreensFixture, because here the match scene brings its own
// profile screen, which the tests reach through UI_Manager.
class TableProfileTest : public testing_backend::BackendFixture {
 protected:
  // The order matters: offline mode, the polling on each frame and the account in the bundle are
  // all in place before the scene is built. Half a second of running then lets the scene start
  // before the manager is read.
  UI_Manager& Table(PlayerProfilePtr own) {
    room::RoomService::Get().OfflineMode(true);
    runtime.OnBeginFrame.Subscribe([] { room::RoomService::Get().Poll(); });
    bundle = &runtime.CreateObject("Bundle").AddComponent<Bundle>();
    bundle->PlayerProfile(own);
    BuildMatchScene(runtime);
    runtime.RunFor(0.5);
    return *UI_Manager::manager;
  }
};

TEST_F(TableProfileTest, OwnedChatPackagesOfTheCatalogueShowAtTheTable) {
  auto own = Profile(7, "Layla");
  own->AddProduct(Product::Messages_2);
  UI_Manager& hub = Table(own);
  ASSERT_TRUE(hub.MessagesStore);
  ASSERT_EQ(hub.MessagesStore->MessagesPackages.size(), 6u);
  // Kept in package order, so index i stands for package i + 1 and the owned Messages_2 is index
  // 1.
  const std::vector<engine::GameObject*>* lists[] = {
      &hub.Messages_1_PredefinedText, &hub.Messages_2_PredefinedText,
      &hub.Messages_3_PredefinedText, &hub.Messages_4_PredefinedText,
      &hub.Messages_5_PredefinedText, &hub.Messages_6_PredefinedText};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("package " + std::to_string(i + 1));
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(lists[i]->empty());
    for (engine::GameObject* message : *lists[i]) EXPECT_EQ(message->ActiveSelf(), i == 1);
  }
}

TEST_F(TableProfileTest, ASeatsPhotoOpensItsPlayersProfile) {
  UI_Manager& hub = Table(Profile(7, "Layla"));
  ASSERT_TRUE(hub.ProfileMenu);
  PlayerUI* view = hub.PlayerUI_Up;
  ASSERT_TRUE(view && view->_player);
  // The seat gets id 42 while the account has id 7 and no friends, so the screen must treat Omar
  // as a stranger: the add button shows and the money shortcut doesn't.
  view->_player->PlayerProfile(Profile(42, "Omar"));
  ASSERT_TRUE(view->PlayerPhoto->gameObject().GetComponent<ui::Button>()->Click());
  // The hub's pointer is cast to ProfileMenu to reach the name and the buttons. The cast is
  // unchecked and relies on the scene having put that type there.
  auto* profile = static_cast<ProfileMenu*>(hub.ProfileMenu);
  EXPECT_TRUE(profile->IsOpen());
  EXPECT_EQ(profile->UserName_RTL->text, "Omar");
  EXPECT_TRUE(profile->AddFriendButton->gameObject().ActiveSelf());
  EXPECT_FALSE(profile->MoneyStoreButton->gameObject().ActiveSelf()) << "no store at the table";
}

}  // namespace
