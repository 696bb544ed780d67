/*
 * Requests the ranking at every opening and spreads the answer over widgets built beforehand,
 * podium first, then list. Each filled item also receives the shared profile screen it opens.
 * Closing hands that screen the session's profile, or null without a Bundle.
 */
#include "accounts/LeaderboardMenu.h"

#include "accounts/LeaderboardItem.h"
#include "accounts/ProfileMenu.h"
#include "accounts/WinnerItem.h"
#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

void LeaderboardMenu::OnMenuOpened() {
  UpdateUI();
}

void LeaderboardMenu::OnMenuClosed() {
  if (ProfileMenu) ProfileMenu->PlayerProfile(Bundle::S ? Bundle::S->PlayerProfile() : nullptr);
}

void LeaderboardMenu::UpdateUI() {
  if (!BackendManager::S) return;
  BackendManager::S->GetLeaderoard(
      kCount,
      WhileAlive(*this, [](LeaderboardMenu& menu,
                           std::vector<PlayerProfilePtr> leaderboard) { menu.Fill(leaderboard); }),
      [](const Error& error) {
        // Touches no member of the menu, so it needs no WhileAlive and can report the failure even
        // after the menu is gone.
        if (QuickErrorDialogue::S)
          QuickErrorDialogue::S->ShowMessage("Can not get Leaderboard !\n" + error.message, 3);
      });
}

void LeaderboardMenu::Fill(const std::vector<PlayerProfilePtr>& leaderboard) {
  const size_t places = WinnerItems.size();
  // A place shows itself once it has a player; the rest keep what they show.
  for (size_t i = 0; i < places && i < leaderboard.size(); ++i) {
    WinnerItems[i]->PlayerProfile(leaderboard[i]);
    WinnerItems[i]->ProfileMenu = ProfileMenu;
    WinnerItems[i]->gameObject().SetActive(true);
  }
  // Row j takes entry places + j: with three places, row 0 gets entry 3. Three places and ten rows
  // hold 13 entries, so the last 7 of a full 20 are not shown.
  for (size_t j = 0; j < LeaderboardItems.size() && places + j < leaderboard.size(); ++j) {
    LeaderboardItems[j]->UpdateUI(leaderboard[places + j]);
    LeaderboardItems[j]->ProfileMenu = ProfileMenu;
    LeaderboardItems[j]->gameObject().SetActive(true);
  }
}
