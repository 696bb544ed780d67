// The table scene's hub: the four seat views, the decision menus, the score screen, the
// summary panel and the in-game buttons (chat, emoji, ready-made messages, projects).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "table_view/DecisionSupport.h"

class Menu;
class MiniMenu;
class PlayerProfile;
class PlayerUI;
class ScoreMenu;
class SelectDoubleMenu;
class SelectGameTypeMenu;
class SelectHokomOpenLockedMenu;
class SelectHokomTypeMenu;
struct MessagesStore;

namespace ui {
class InputField;
}

class UI_Manager : public engine::Component {
 public:
  static UI_Manager* manager;

  ::PlayerUI* PlayerUI = nullptr;
  ::PlayerUI* PlayerUI_Up = nullptr;
  ::PlayerUI* PlayerUI_Right = nullptr;
  ::PlayerUI* PlayerUI_Left = nullptr;
  SelectGameTypeMenu* SelectGameTypeDialogue = nullptr;
  ::SelectHokomTypeMenu* SelectHokomTypeMenu = nullptr;
  ::SelectDoubleMenu* SelectDoubleMenu = nullptr;
  ::SelectHokomOpenLockedMenu* SelectHokomOpenLockedMenu = nullptr;
  ::ScoreMenu* ScoreMenu = nullptr;
  ::MiniMenu* MiniMenu = nullptr;
  Menu* ProfileMenu = nullptr;
  Menu* SettingsMenu = nullptr;
  ui::Button* ChatButton = nullptr;
  ui::Button* EmojiButton = nullptr;
  ui::Text* P_400_RTL = nullptr;
  ui::Text* P_100_RTL = nullptr;
  ui::Text* P_50_RTL = nullptr;
  ui::Text* P_Sara_RTL = nullptr;
  ui::Text* P_Blot_RTL = nullptr;
  ui::InputField* ChatMessageInputField = nullptr;
  engine::GameObject* EmojiPanel = nullptr;
  const ::MessagesStore* MessagesStore = nullptr;
  std::vector<engine::GameObject*> Messages_1_PredefinedText, Messages_2_PredefinedText,
      Messages_3_PredefinedText, Messages_4_PredefinedText, Messages_5_PredefinedText,
      Messages_6_PredefinedText;
  // Hands a profile to the profile screen and refreshes it; set by the scene.
  std::function<void(std::shared_ptr<PlayerProfile>)> ShowProfileInProfileMenu;

  void CloseAllSelectGameMenues();
  void SelectProject_400();
  void SelectProject_100();
  void SelectProject_50();
  void SelectProject_Sara();
  void SelectProject_Blot();
  void ClearProjectsUI();

  // The decision the open menus ask of the local person (the innermost one), or None.
  DecisionKind OpenDecision() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void WireEmojiPanel();
  void ShowOwnedMessagePackages();
};
