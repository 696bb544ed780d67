// The stakes screen: one stake level at a time (name, entry fee, prize), steps
// through the levels, and starts a quick match at the shown level when the
// player can pay its fee. The fee is taken when the match starts, not here.
#pragma once

#include <vector>

#include "online/LevelInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Runtime.h"

class Menu;
namespace ui {
class Button;
class Text;
}  // namespace ui
namespace Orvane::Localization {
class LocalizedTMP;
}

class PlayOnlineLevelItem : public engine::Component {
 public:
  static constexpr const char* kNotEnoughMoney = "You don't have enough Money !";

  std::vector<LevelInfo> LevelsInfo;
  int CurrentLevel = 0;
  Orvane::Localization::LocalizedTMP* Level_Text = nullptr;
  ui::Text* LevelPrice_Text = nullptr;
  ui::Text* LevelGift_Text = nullptr;
  ui::Text* PlayersCount_Text = nullptr;
  ui::Button* Next_Btn = nullptr;
  ui::Button* Previouse_Btn = nullptr;

  void UpdateUI();
  void NextLevel();
  void PreviouseLevel();
  void StartOnlineGame();

  // The menu "StakesMenu" holding the screen in its panel, with the default levels.
  static PlayOnlineLevelItem& Create(engine::Runtime& runtime,
                                     engine::GameObject* parent = nullptr);

 protected:
  void Start() override { UpdateUI(); }
};
