#include "accounts/AccountsEntries.h"

#include "accounts/FriendsMenu.h"
#include "accounts/LeaderboardMenu.h"
#include "accounts/ProfileMenu.h"
#include "economy/StoreMenu.h"

namespace {

ProfileMenu& SharedProfileMenu(engine::Runtime& rt, engine::GameObject& panels) {
  if (engine::GameObject* built = panels.Find("ProfileMenu"))
    if (auto* menu = built->GetComponent<ProfileMenu>()) return *menu;
  ProfileMenu& menu = BuildProfileMenu(rt, &panels);
  if (engine::GameObject* store = panels.Find("StoreMenu"))
    menu.StoreMenu = store->GetComponent<StoreMenu>();
  return menu;
}

}  // namespace

Menu& BuildProfileEntry(engine::Runtime& rt, engine::GameObject& panels) {
  return SharedProfileMenu(rt, panels);
}

Menu& BuildLeaderboardEntry(engine::Runtime& rt, engine::GameObject& panels) {
  return BuildLeaderboardMenu(rt, &SharedProfileMenu(rt, panels), &panels);
}

Menu& BuildFriendsEntry(engine::Runtime& rt, engine::GameObject& panels) {
  return BuildFriendsMenu(rt, &SharedProfileMenu(rt, panels), &panels);
}
