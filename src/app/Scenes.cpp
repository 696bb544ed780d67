#include "app/Scenes.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/Prefs.h"
#include "foundation/save/SavedPrefs.h"
#include "foundation/ui/Menu.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/MatchScene.h"
#include "platform/room/RoomService.h"
#include "platform/ui/InputField.h"
#include "players/Player.h"
#include "table_view/UI_Manager.h"

namespace app {
namespace {

void ToggleInGameMenu() {
  Menu* menu = UI_Manager::manager ? UI_Manager::manager->SettingsMenu : nullptr;
  if (!menu) return;
  if (menu->IsOpen())
    menu->Close();
  else
    menu->Open();
}

void RouteKeyboard(sdl::Input& input) {
  input.onEscape = ToggleInGameMenu;
  input.onText = [](const std::string& utf8) {
    if (auto* field = ui::InputField::Focused()) field->TypeText(utf8);
  };
  input.onBackspace = [] {
    if (auto* field = ui::InputField::Focused()) field->Backspace();
  };
  input.onSubmit = [] {
    if (auto* field = ui::InputField::Focused()) field->Submit();
  };
}

}  // namespace

void StartTable(engine::Runtime& runtime, sdl::Input& input) {
  runtime.DontDestroyOnLoad(LocalizationManager::Create(runtime).gameObject());
  // An offline match: the room is local, and its callbacks come when the service is pumped.
  room::RoomService::Get().OfflineMode(true);
  runtime.OnBeginFrame.Subscribe([] { room::RoomService::Get().Poll(); });
  runtime.RegisterScene(kMatchSceneIndex, BuildMatchScene);
  runtime.LoadScene(kMatchSceneIndex);
  RouteKeyboard(input);
}

bool SetLanguage(const std::string& code) {
  if (code != "ar" && code != "en") return false;
  Orvane::Save::SavedPrefs::UpdatePrefs(Orvane::Save::Prefs::Language, code == "ar" ? 0 : 1);
  return true;
}

engine::GameObject* PlayableCard() {
  GameManager* gm = GameManager::manager;
  // During the bidding the person's cards are draggable but taps and drags are ignored.
  if (!gm || !gm->LocalPlayer || gm->GamePhase() != GamePhase::GamePlay) return nullptr;
  for (Card* card : gm->LocalPlayer->Cards)
    if (card->Draggable()) return &card->gameObject();
  return nullptr;
}

}  // namespace app
