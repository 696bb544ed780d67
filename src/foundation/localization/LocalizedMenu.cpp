/*
 * Subscribes in Start, renders once at that point, and gives the token back in OnDestroy; a token
 * of 0 means there is no subscription to remove.
 */
#include "foundation/localization/LocalizedMenu.h"

#include "foundation/save/SavedPrefs.h"

namespace Orvane::Localization {

void LocalizedMenu::Start() {
  subscription_ =
      Save::SavedPrefs::OnChangePrefernces.Subscribe([this](const std::string&) { UpdateUI(); });
  UpdateUI();
}

void LocalizedMenu::OnDestroy() {
  if (subscription_) Save::SavedPrefs::OnChangePrefernces.Unsubscribe(subscription_);
  subscription_ = 0;
}

}  // namespace Orvane::Localization
