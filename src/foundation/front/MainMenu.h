// The main menu screen: the player's photo, name, money and jewelry, and the
// roads out of it (an offline or online match, the login scene, the map). It
// follows every accepted profile update while it is enabled.
#pragma once

#include "backend/PlayerProfile.h"
#include "foundation/front/SceneIndex.h"
#include "foundation/ui/Menu.h"
#include "platform/engine/Event.h"

namespace ui {
class Image;
class Text;
}  // namespace ui

class MainMenu : public Menu {
 public:
  ui::Image* PlayerImage = nullptr;
  ui::Text* PlayerName_RTL = nullptr;
  ui::Text* Money_RTL = nullptr;
  ui::Text* Jewelry_RTL = nullptr;
  int LoginSceneBuildIndex = kStartSceneIndex;
  int MapSceneBuildIndex = kMapSceneIndex;

  // Shows the profile's photo (downloading it when only its address is known), name,
  // money and jewelry.
  void UpdatePlayerData(const PlayerProfilePtr& profile);
  void OpenLoginScene();
  void OpenOfflineGame();
  void OpenOnlineGame();
  void OpenMapScene();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Event<PlayerProfilePtr>::Token profileUpdates_ = 0;
};
