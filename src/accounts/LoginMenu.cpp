/*
 * Stores the interface language and starts either a guest session or an e-mail session. The e-mail
 * road has three outcomes: the registration form when no account was registered here, the login
 * form when the stored profile or the backend is absent, and otherwise a login with the stored
 * credentials. The guest flag in Bundle is set or cleared before either road goes on.
 */
#include "accounts/LoginMenu.h"

#include "accounts/AccountRoads.h"
#include "backend/BackendManager.h"
#include "backend/LocalProfileStore.h"
#include "economy/Bundle.h"
#include "foundation/front/LoadingMenu.h"
#include "foundation/front/SceneIndex.h"
#include "foundation/helper/WhileAlive.h"
#include "foundation/save/Language.h"
#include "foundation/save/Prefs.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace {
using Orvane::Save::Language;
using Orvane::Save::Prefs;
}  // namespace

void LoginMenu::SetLanguage(int selectedLanguage) {
  const Language language = selectedLanguage == static_cast<int>(Language::English)
                                ? Language::English
                                : Language::Arabic;
  Orvane::Save::SavedPrefs::UpdatePrefs(Prefs::Language, static_cast<int>(language));
}

void LoginMenu::Guest() {
  // Set before the scene load, so the flag is already in place when the main menu starts.
  if (Bundle::S) Bundle::S->IsGuest(true);
  if (LoadingMenu) LoadingMenu->Open();
  gameObject().runtime().LoadScene(kMainMenuSceneIndex);
}

void LoginMenu::RegisterByEmail() {
  if (Bundle::S) Bundle::S->IsGuest(false);
  // An absent preference reads as 0, so a first run counts as not registered and gets the
  // registration form.
  const bool registered = prefs::PreferenceStore::Get().GetInt(
                              Orvane::Save::ToString(Prefs::AlreadyRegistered), 0) != 0;
  if (!registered) {
    if (RegisterByEmailMenu) RegisterByEmailMenu->Open();
    return;
  }
  // An account was used here but its stored profile is gone: the person logs in by hand.
  std::optional<PlayerProfile> stored = LocalProfileStore::Load();
  if (!stored || !BackendManager::S) {
    if (LoginByEmailMenu) LoginByEmailMenu->Open();
    return;
  }
  BackendManager::S->LoginByEmail(
      stored->email, stored->password,
      [](PlayerProfilePtr profile) { account_roads::BeginSession(profile); },
      WhileAlive(*this, [](LoginMenu& menu, const Error& error) {
        account_roads::ShowFailure(menu, menu.LoadingMenu, menu.ErrorMenu, error.message);
      }));
  if (LoadingMenu) LoadingMenu->Open();
}

void LoginMenu::ResetPlayerProfile() {
  PlayerProfile::DeleteLocalPlayerProfile();
}
