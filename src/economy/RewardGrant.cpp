/*
 * Changes the session's profile in memory first and then sends it, returning true without waiting
 * for the backend's answer. Money raises both money and totalMoney, jewelry only its own balance.
 */
#include "economy/RewardGrant.h"

#include "backend/BackendManager.h"
#include "economy/Bundle.h"
#include "foundation/ui/QuickErrorDialogue.h"

bool GrantReward(Currency currency, int amount, const std::string& failureText) {
  auto profile = Bundle::S ? Bundle::S->PlayerProfile() : nullptr;
  if (!profile || Bundle::S->IsGuest()) return false;
  if (currency == Currency::Money) {
    profile->money += amount;
    profile->totalMoney += amount;
  } else {
    profile->jewelery += amount;
  }
  // The text is captured by value because the callback may run after this call has returned.
  if (BackendManager::S)
    BackendManager::S->UpdatePlayerProfile(
        profile->access_token, profile, nullptr, [failureText](const Error& error) {
          if (QuickErrorDialogue::S)
            QuickErrorDialogue::S->ShowMessage(failureText.empty() ? error.message : failureText);
        });
  return true;
}
