// The friend list: a row per account in the session profile's friends, from the server,
// pruned at once from the local friend ids while the server's answer is on its way.
// Rows open the profile screen and close this one.
#pragma once

#include <vector>

#include "backend/PlayerProfile.h"
#include "foundation/ui/Menu.h"

class LeaderboardItem;
class ProfileMenu;

namespace ui {
class ScrollList;
}

class FriendsMenu : public Menu {
 public:
  ::ProfileMenu* ProfileMenu = nullptr;
  engine::GameObject* NoFriendsMenu = nullptr;
  ui::ScrollList* FriendsScroll = nullptr;
  engine::GameObject* FriendsContainer = nullptr;
  // Builds one friend row under `parent`, its button bound to the row's OpenProfile.
  std::function<LeaderboardItem&(engine::GameObject& parent)> FriendItemTemplate;

  void UpdateUI();
  void DisplayFriends(bool displayFriends);
  void SetFriendsFromLocalData();
  void CreateFriendsItems(const std::vector<PlayerProfilePtr>& friends);

  // The rows as they stand (removed rows go at the end of the frame).
  std::vector<LeaderboardItem*> Rows() const;

 protected:
  void OnMenuOpened() override;
};

FriendsMenu& BuildFriendsMenu(engine::Runtime& runtime, ProfileMenu* profileMenu,
                              engine::GameObject* parent = nullptr);
