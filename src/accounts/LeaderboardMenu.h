// The leaderboard: the best accounts by the server's ranking, the first places on a
// podium and the next ones in a list. Rows open the shared profile screen, which shows
// the own profile again once the leaderboard closes.
#pragma once

#include <vector>

#include "backend/PlayerProfile.h"
#include "foundation/ui/Menu.h"

class LeaderboardItem;
class ProfileMenu;
class WinnerItem;

class LeaderboardMenu : public Menu {
 public:
  static constexpr int kCount = 20;

  ::ProfileMenu* ProfileMenu = nullptr;
  std::vector<WinnerItem*> WinnerItems;
  std::vector<LeaderboardItem*> LeaderboardItems;

  // Asks the server for the top kCount and fills the rows.
  void UpdateUI();
  // Entry i on podium place i, then the rest in the list rows; rows beyond the list keep
  // what they showed.
  void Fill(const std::vector<PlayerProfilePtr>& leaderboard);

 protected:
  // Every opening shows the current ranking.
  void OnMenuOpened() override;
  // The shared profile screen goes back to the own profile.
  void OnMenuClosed() override;
};

LeaderboardMenu& BuildLeaderboardMenu(engine::Runtime& runtime, ProfileMenu* profileMenu,
                                      engine::GameObject* parent = nullptr);
