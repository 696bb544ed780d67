#include "app/MainMenuEntries.h"

#include "accounts/AccountsEntries.h"

namespace app {

// One line per feature: {label key, button name, the panel's builder}.
std::vector<MainMenuEntry> MainMenuEntries() {
  return {
      {"Profile", "ProfileButton", BuildProfileEntry},
      {"Leaderboard", "LeaderboardButton", BuildLeaderboardEntry},
      {"Friends", "FriendsButton", BuildFriendsEntry},
  };
}

}  // namespace app
