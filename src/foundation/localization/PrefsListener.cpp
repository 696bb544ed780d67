/*
 * Filters the shared change event down to the one key in prefToListen and passes matches on to
 * OnPrefChange.
 */
#include "foundation/localization/PrefsListener.h"

#include "foundation/save/SavedPrefs.h"

namespace Orvane::Localization {

void PrefsListener::Init() {
  // A second Init replaces the first subscription; otherwise the old token would be lost and could
  // no longer be unsubscribed in OnDestroy.
  if (subscription_) Save::SavedPrefs::OnChangePrefernces.Unsubscribe(subscription_);
  subscription_ = Save::SavedPrefs::OnChangePrefernces.Subscribe(
      [this](const std::string& key) { OnChangePrefernces(key); });
  OnPrefChange();
}

void PrefsListener::OnChangePrefernces(const std::string& changedKey) {
  if (changedKey == Save::ToString(prefToListen)) OnPrefChange();
}

void PrefsListener::OnDestroy() {
  if (subscription_) Save::SavedPrefs::OnChangePrefernces.Unsubscribe(subscription_);
  subscription_ = 0;
}

}  // namespace Orvane::Localization
