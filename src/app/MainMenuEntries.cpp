#include "app/MainMenuEntries.h"

#include "accounts/AccountsEntries.h"
#include "economy/EconomyScreens.h"
#include "economy/StoreManager.h"
#include "foundation/front/MainMenu.h"
#include "foundation/ui/ScreenKit.h"
#include "online/OnlineScreens.h"
#include "players/ComputerLevelSetting.h"

namespace app {
namespace {

// The main menu shows at once what a grant changed on the device: a guest's grants reach no
// server, so no accepted update announces them.
Menu& BuildStoreEntry(engine::Runtime& rt, engine::GameObject& parent) {
  Menu& store = economy_screens::BuildStoreMenu(rt, parent);
  if (StoreManager::S)
    StoreManager::S->OnPlayerDataChanged.Subscribe([&rt](PlayerProfilePtr profile) {
      if (auto* menu = rt.FindComponent<MainMenu>()) menu->UpdatePlayerData(profile);
    });
  return store;
}

}  // namespace

// One line per feature: {label key, button name, the panel's builder}.
std::vector<MainMenuEntry> MainMenuEntries() {
  return {
      {"Stakes", "StakesButton", BuildStakesMenu},
      {"VIP rooms", "VipRoomsButton", BuildVipMenu},
      {"Leagues", "LeaguesButton", BuildLeagueMenu},
      {"Profile", "ProfileButton", BuildProfileEntry},
      {"Leaderboard", "LeaderboardButton", BuildLeaderboardEntry},
      {"Friends", "FriendsButton", BuildFriendsEntry},
      {"Store", economy_screens::kStoreButton, BuildStoreEntry},
      {"Daily gift", economy_screens::kDailyGiftButton, economy_screens::BuildDailyGifts},
      {"Lucky wheel", economy_screens::kLuckyWheelButton, economy_screens::BuildLuckyWheel},
      {"Scratch card", economy_screens::kScratchCardButton, economy_screens::BuildScratchCard},
  };
}

// One line per setting: {caption key, the control's builder}.
std::vector<SettingsRow> SettingsRows() {
  return {
      {ComputerLevelSwitch::kCaptionKey,
       [](engine::Runtime& rt, engine::GameObject& parent, engine::Vec3 at) {
         constexpr engine::Vec2 kSize{360, 84};
         kit::OptionSwitch<ComputerLevelSwitch>(rt, "ComputerLevelSwitch", &parent, at, kSize,
                                                kit::kOrderPanel + 1)
             .gameObject()
             .AddComponent<ComputerLevelSwitchListener>();
       }},
  };
}

}  // namespace app
