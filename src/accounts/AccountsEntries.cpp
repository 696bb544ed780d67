/*
 * Builds the three entries around one profile screen: the first entry to be built creates it, and
 * the others find it by name under the same panels. The leaderboard and the friends receive that
 * screen as the one their rows open.
 */
#include "accounts/AccountsEntries.h"

#include "accounts/FriendsMenu.h"
#include "accounts/LeaderboardMenu.h"
#include "accounts/ProfileMenu.h"
#include "economy/StoreMenu.h"
#include "platform/engine/Component.h"

namespace {

// Gives the profile screen the store screen of the same panels once the whole scene is
// built, whichever entry came first.
class StoreLink : public engine::Component {
 protected:
  void Start() override {
    auto* menu = gameObject().GetComponent<ProfileMenu>();
    engine::GameObject* panels = gameObject().Parent();
    // Without a parent or a store screen, the menu's StoreMenu stays as it was.
    engine::GameObject* store = panels ? panels->Find("StoreMenu") : nullptr;
    if (menu && store) menu->StoreMenu = store->GetComponent<StoreMenu>();
  }
};

ProfileMenu& SharedProfileMenu(engine::Runtime& rt, engine::GameObject& panels) {
  // This name must stay the one BuildProfileMenu uses, or each entry would get its own screen.
  if (engine::GameObject* built = panels.Find("ProfileMenu"))
    if (auto* menu = built->GetComponent<ProfileMenu>()) return *menu;
  ProfileMenu& menu = BuildProfileMenu(rt, &panels);
  menu.gameObject().AddComponent<StoreLink>();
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
