/*
 * Sends the typed name, e-mail and password to the backend; the new profile starts the session, is
 * logged and is then stored. Failures go to the error menu while this menu exists.
 */
#include "accounts/RegiterByEmailMenu.h"

#include "accounts/AccountRoads.h"
#include "backend/BackendManager.h"
#include "foundation/front/LoadingMenu.h"
#include "foundation/helper/WhileAlive.h"
#include "platform/engine/Log.h"
#include "platform/ui/InputField.h"

void RegiterByEmailMenu::Register() {
  if (!Username_RTL || !Email_RTL || !Password_RTL || !BackendManager::S) return;
  // Copied now and captured by value, so the answer uses the password that was sent even if the
  // field changes meanwhile.
  const std::string password = Password_RTL->text();
  BackendManager::S->Register(
      Username_RTL->text(), Email_RTL->text(), password,
      [password](PlayerProfilePtr profile) {
        // Set before the save, so that a later automatic login has it to send.
        profile->password = password;
        account_roads::BeginSession(profile);
        engine::Log::Write(
            profile->ToJson(PlayerProfile::JsonForm::Logged, account_roads::kLogIndent));
        profile->SaveLocalPlayerProfile();
      },
      WhileAlive(*this, [](RegiterByEmailMenu& menu, const Error& error) {
        account_roads::ShowFailure(menu, menu.LoadingMenu, menu.ErrorMenu, error.message);
      }));
  if (LoadingMenu) LoadingMenu->Open();
}

void RegiterByEmailMenu::DeletePlayerProfileJson() {
  PlayerProfile::DeleteLocalPlayerProfile();
}

void RegiterByEmailMenu::OnMenuOpened() {
  if (Username_RTL) Username_RTL->ActivateInputField();
}
