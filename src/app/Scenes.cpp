/*
 * Ties the game's parts to the keyboard and the first scene, and answers questions about the
 * running table. StartApp creates the services, registers the scenes and wires the keyboard before
 * it enters a scene or joins a room. The questions read the global managers afresh on each call
 * and give null or false while there is no table, so they can be asked in any scene. The objects
 * they return are borrowed.
 */
#include "app/Scenes.h"

#include "accounts/StartScene.h"
#include "app/MainMenuEntries.h"
#include "app/Services.h"
#include "economy/Bundle.h"
#include "foundation/front/MainMenuScene.h"
#include "foundation/front/MapScene.h"
#include "foundation/front/SceneIndex.h"
#include "foundation/localization/LocalizationKeys.h"
#include "foundation/save/Prefs.h"
#include "foundation/save/SavedPrefs.h"
#include "foundation/ui/Menu.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "online/NetworkManager.h"
#include "platform/room/RoomService.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "players/Player.h"
#include "table_view/ScoreMenu.h"
#include "table_view/UI_Manager.h"

namespace app {
namespace {

void ToggleInGameMenu() {
  // Looked up at each press; without a table or its settings menu, Escape does nothing.
  Menu* menu = UI_Manager::manager ? UI_Manager::manager->SettingsMenu : nullptr;
  if (!menu) return;
  if (menu->IsOpen())
    menu->Close();
  else
    menu->Open();
}

void RouteKeyboard(sdl::Input& input) {
  input.onEscape = ToggleInGameMenu;
  // The focused field is looked up for each event, and typing with no focus is dropped.
  input.onText = [](const std::string& utf8) {
    if (auto* field = ui::InputField::Focused()) field->TypeText(utf8);
  };
  input.onEdit = [](ui::EditKey key) {
    if (auto* field = ui::InputField::Focused()) field->Edit(key);
  };
}

// Finding the path is not enough: a button in a closed menu may exist but be inactive. The object,
// its parents and the button itself must all be ready for a tap.
engine::GameObject* Interactable(const engine::Runtime& runtime, const std::string& path) {
  engine::GameObject* o = runtime.Find(path);
  if (!o || !o->ActiveInHierarchy()) return nullptr;
  auto* button = o->GetComponent<ui::Button>();
  return button && button->interactable && button->Enabled() ? o : nullptr;
}

}  // namespace

void StartApp(engine::Runtime& runtime, sdl::Input& input, bool atTable) {
  // Comes first because the offline road below reaches for the Bundle and NetworkManager
  // singletons.
  CreateServices(runtime);
  runtime.RegisterScene(kStartSceneIndex, BuildStartScene);
  // The entries and rows are gathered when the scene is built, not when it is registered.
  runtime.RegisterScene(kMainMenuSceneIndex, [](engine::Runtime& rt) {
    BuildMainMenuScene(rt, MainMenuEntries(), SettingsRows());
  });
  runtime.RegisterScene(kMatchSceneIndex, BuildMatchScene);
  runtime.RegisterScene(kMapSceneIndex, BuildMapScene);
  RouteKeyboard(input);
  if (!atTable) {
    runtime.LoadScene(kStartSceneIndex);
    return;
  }
  // The main menu's offline road, taken at once.
  if (Bundle::S) Bundle::S->IsGuest(true);
  NetworkManager::S->JoinRoom(false, true);
}

bool SetLanguage(const std::string& code) {
  // Other codes are refused before the preference is touched; it holds a number, 0 for "ar" and 1
  // for "en".
  if (code != "ar" && code != "en") return false;
  Orvane::Save::SavedPrefs::UpdatePrefs(Orvane::Save::Prefs::Language, code == "ar" ? 0 : 1);
  return true;
}

engine::GameObject* PlayableCard() {
  GameManager* gm = GameManager::manager;
  // During the bidding the person's cards are draggable but taps and drags are ignored.
  if (!gm || !gm->LocalPlayer || gm->GamePhase() != GamePhase::GamePlay ||
      !gm->LocalPlayer->InPlayTurn())
    return nullptr;
  // Takes the first draggable card in the order of the hand, without weighing its worth.
  for (Card* card : gm->LocalPlayer->Cards)
    if (card->Draggable()) return &card->gameObject();
  return nullptr;
}

engine::GameObject* DecisionButton(const engine::Runtime& runtime) {
  const UI_Manager* hub = UI_Manager::manager;
  if (!hub) return nullptr;
  // The paths must match the object names in the scene; after a renaming the lookup finds nothing
  // and the answer is null.
  const std::string root = "UI_Manager/";
  switch (hub->OpenDecision()) {
    case DecisionKind::Contract:
      // San is tried first, and the passing button is the fallback when San cannot be tapped. Null
      // means that neither can be tapped at this moment.
      if (auto* san = Interactable(runtime, root + "SelectGameTypeDialogue/Panel/San_Button"))
        return san;
      return Interactable(runtime, root + "SelectGameTypeDialogue/Panel/Bas_Button");
    case DecisionKind::HokomType:
      // No passing button is tried here: the first suit that can be tapped, in this order, is the
      // answer.
      for (const char* suit : {LocalizationKeys::Bastoni, LocalizationKeys::Coppe,
                               LocalizationKeys::Spade, LocalizationKeys::Denari})
        if (auto* b = Interactable(runtime, root + "SelectHokomTypeMenu/Panel/" + suit)) return b;
      return nullptr;
    case DecisionKind::Double:
      return Interactable(runtime, root + "SelectDoubleMenu/Panel/Bas_Button");
    case DecisionKind::HokomOpenLocked:
      return Interactable(runtime, root + "SelectHokomOpenLockedMenu/Panel/Open_Button");
    case DecisionKind::None:
      break;
  }
  return nullptr;
}

bool MatchOver() {
  return GameManager::manager && GameManager::manager->GameOver;
}

bool RoundOver() {
  const UI_Manager* hub = UI_Manager::manager;
  // Asks the menu itself, so the answer turns false again once the score screen closes.
  return hub && hub->ScoreMenu && hub->ScoreMenu->IsOpen();
}

}  // namespace app
