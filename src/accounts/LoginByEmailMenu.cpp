/*
 * Sends the typed e-mail and password to the backend; the returned profile starts the session and
 * is then stored on the device. A failure goes to the error menu, provided this menu still exists.
 */
#include "accounts/LoginByEmailMenu.h"

#include "accounts/AccountRoads.h"
#include "backend/BackendManager.h"
#include "foundation/front/LoadingMenu.h"
#include "foundation/helper/WhileAlive.h"
#include "platform/engine/Log.h"
#include "platform/ui/InputField.h"

void LoginByEmailMenu::Login() {
  if (!Email_RTL || !Password_RTL || !BackendManager::S) return;
  const std::string password = Password_RTL->text();
  BackendManager::S->LoginByEmail(
      Email_RTL->text(), password,
      [password](PlayerProfilePtr profile) {
        // Set before the save, so that the automatic login of LoginMenu finds a password in the
        // stored profile.
        profile->password = password;
        account_roads::BeginSession(profile);
        profile->SaveLocalPlayerProfile();
        engine::Log::Write(
            profile->ToJson(PlayerProfile::JsonForm::Logged, account_roads::kLogIndent));
      },
      WhileAlive(*this, [](LoginByEmailMenu& menu, const Error& error) {
        account_roads::ShowFailure(menu, menu.LoadingMenu, menu.ErrorMenu, error.message);
      }));
  if (LoadingMenu) LoadingMenu->Open();
}

void LoginByEmailMenu::OnMenuOpened() {
  if (Email_RTL) Email_RTL->ActivateInputField();
}
