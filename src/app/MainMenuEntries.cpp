#include "app/MainMenuEntries.h"

#include "accounts/AccountsEntries.h"
#include "online/OnlineScreens.h"

namespace app {

// One line per feature: {label key, button name, the panel's builder}.
std::vector<MainMenuEntry> MainMenuEntries() {
  return {
      {"Stakes", "StakesButton", BuildStakesMenu},
      {"VIP rooms", "VipRoomsButton", BuildVipMenu},
      {"Leagues", "LeaguesButton", BuildLeagueMenu},
      {"Profile", "ProfileButton", BuildProfileEntry},
      {"Leaderboard", "LeaderboardButton", BuildLeaderboardEntry},
      {"Friends", "FriendsButton", BuildFriendsEntry},
  };
}

}  // namespace app
