/*
 * Fills the friend list in two steps each time the menu opens. Rows already there are first pruned
 * against the session's friend ids, then the server's answer replaces them all. The list and the
 * no-friends text are alternatives, switched by DisplayFriends; an empty answer or an error leads
 * to the text.
 */
#include "accounts/FriendsMenu.h"

#include <algorithm>

#include "accounts/LeaderboardItem.h"
#include "accounts/ProfileMenu.h"
#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollList.h"

void FriendsMenu::OnMenuOpened() {
  UpdateUI();
}

std::vector<LeaderboardItem*> FriendsMenu::Rows() const {
  std::vector<LeaderboardItem*> rows;
  if (!FriendsScroll) return rows;
  for (engine::GameObject* row : FriendsScroll->Rows())
    if (auto* item = row->GetComponentInChildren<LeaderboardItem>()) rows.push_back(item);
  return rows;
}

void FriendsMenu::DisplayFriends(bool displayFriends) {
  if (NoFriendsMenu) NoFriendsMenu->SetActive(!displayFriends);
  if (FriendsScroll) FriendsScroll->gameObject().SetActive(displayFriends);
}

void FriendsMenu::UpdateUI() {
  PlayerProfilePtr session = Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
  if (!session || session->friends_ids.empty()) {
    DisplayFriends(false);
    return;
  }
  SetFriendsFromLocalData();
  // Without a backend the pruned rows are all there is, and the visible state stays unchanged.
  if (!BackendManager::S) return;
  BackendManager::S->GetFriends(
      session->access_token,
      WhileAlive(*this,
                 [](FriendsMenu& menu, std::vector<PlayerProfilePtr> friends) {
                   menu.DisplayFriends(!friends.empty());
                   if (!friends.empty()) menu.CreateFriendsItems(friends);
                 }),
      WhileAlive(*this, [](FriendsMenu& menu, const Error&) { menu.DisplayFriends(false); }));
}

void FriendsMenu::SetFriendsFromLocalData() {
  if (!FriendsScroll || FriendsScroll->RowCount() == 0) return;
  const std::vector<LeaderboardItem*> rows = Rows();
  // A first row without a profile is the placeholder the screen starts with.
  if (rows.empty() || !rows.front()->PlayerProfile()) {
    FriendsScroll->Clear();
    return;
  }
  PlayerProfilePtr session = Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
  for (LeaderboardItem* row : rows) {
    PlayerProfilePtr p = row->PlayerProfile();
    // The row to remove is the item's parent, not the item's own object. The loop runs over the
    // copy from Rows(), so removals do not disturb it. Without a session every row goes.
    if (!session || !p || !session->HasFriend(p->id))
      FriendsScroll->RemoveRow(*row->gameObject().Parent());
  }
}

void FriendsMenu::CreateFriendsItems(const std::vector<PlayerProfilePtr>& friends) {
  if (!FriendsScroll || !FriendItemTemplate) return;
  FriendsScroll->Clear();
  for (const PlayerProfilePtr& friendProfile : friends) {
    LeaderboardItem& item = FriendItemTemplate(FriendsScroll->AddRow("FriendItem"));
    item.PlayerProfile(friendProfile);
    item.ProfileMenu = ProfileMenu;
    // Adds to the handler the template already bound, so one tap opens the profile and closes this
    // menu.
    if (auto* button = item.gameObject().GetComponent<ui::Button>())
      button->OnClick.Subscribe([this] { Close(); });
  }
}
