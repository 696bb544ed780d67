#include "foundation/localization/LocalizedTMP.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace Orvane::Localization {

void LocalizedTMP::setKey(const std::string& newKey) {
  key = newKey;
  OnPrefChange();
}

void LocalizedTMP::Init() {
  prefToListen = Save::Prefs::Language;
  PrefsListener::Init();
}

ui::Text* LocalizedTMP::ApplyDirection() {
  auto* text = gameObject().GetComponent<ui::Text>();
  if (!text) return nullptr;
  const int language = prefs::PreferenceStore::Get().GetInt(
      Save::SavedPrefs::Language(), static_cast<int>(Save::Language::Not_SET));
  text->rightToLeft = language == static_cast<int>(Save::Language::Arabic);
  return text;
}

void LocalizedTMP::OnPrefChange() {
  auto* text = ApplyDirection();
  if (!text || !LocalizationManager::current) return;
  if (std::string found = LocalizationManager::current->getLocalizedText(key); !found.empty())
    text->text = std::move(found);
}

}  // namespace Orvane::Localization
