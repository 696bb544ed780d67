/*
 * Fills the player's card of the menu screen and starts the scene or match that a button asks for.
 * Start shows the profile the Bundle already holds, and a subscription held from OnEnable to
 * OnDisable sends later profile updates through the same UpdatePlayerData. A photo not yet
 * downloaded arrives later through a callback, which stores it in the profile as well as on
 * screen.
 */
#include "foundation/front/MainMenu.h"

#include <string>

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/helper/WhileAlive.h"
#include "online/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void MainMenu::Start() {
  Init();
  Open();
  UpdatePlayerData(Bundle::S ? Bundle::S->PlayerProfile() : nullptr);
}

void MainMenu::OnEnable() {
  // A token of 0 means "not subscribed", so enabling twice in a row keeps one subscription.
  if (BackendManager::S && !profileUpdates_)
    profileUpdates_ = BackendManager::S->OnUpdatePlayerProfile.Subscribe(
        [this](PlayerProfilePtr profile) { UpdatePlayerData(profile); });
}

void MainMenu::OnDisable() {
  if (BackendManager::S && profileUpdates_)
    BackendManager::S->OnUpdatePlayerProfile.Unsubscribe(profileUpdates_);
  // Cleared even when the backend is already gone; otherwise the next OnEnable would take the old
  // token for a live subscription and skip subscribing.
  profileUpdates_ = 0;
}

// A null profile leaves the card as it is, which is what Start relies on when there is no Bundle
// or no player yet.
void MainMenu::UpdatePlayerData(const PlayerProfilePtr& profile) {
  if (!profile) return;
  if (!profile->ProfilePhoto.IsNone()) {
    if (PlayerImage) PlayerImage->sprite = profile->ProfilePhoto;
  } else if (!profile->profile_photo_url.empty() && BackendManager::S) {
    // The callback holds its own copy of the profile pointer, and WhileAlive ties it to this menu,
    // since the scene may change before the picture arrives.
    BackendManager::S->GetImage(profile->profile_photo_url,
                                WhileAlive(*this,
                                           [profile](MainMenu& menu, engine::Sprite picture) {
                                             // Kept in the profile so that the next update with
                                             // this same profile takes the branch above and needs
                                             // no download.
                                             profile->ProfilePhoto = picture;
                                             if (menu.PlayerImage)
                                               menu.PlayerImage->sprite = picture;
                                           }),
                                [](const Error& error) { engine::Log::Write(error.message); });
  }
  if (PlayerName_RTL) PlayerName_RTL->text = profile->name;
  if (Money_RTL) Money_RTL->text = std::to_string(profile->money);
  if (Jewelry_RTL) Jewelry_RTL->text = std::to_string(profile->jewelery);
}

void MainMenu::OpenLoginScene() {
  gameObject().runtime().LoadScene(LoginSceneBuildIndex);
}

void MainMenu::OpenOfflineGame() {
  engine::Log::Write("Offline Mode");
  // The first argument is the one that differs from the call in OpenOnlineGame.
  if (NetworkManager::S) NetworkManager::S->JoinRoom(false, true, std::nullopt, false);
}

void MainMenu::OpenOnlineGame() {
  if (NetworkManager::S) NetworkManager::S->JoinRoom(true, true, std::nullopt, false);
}

void MainMenu::OpenMapScene() {
  gameObject().runtime().LoadScene(MapSceneBuildIndex);
}
