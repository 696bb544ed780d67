/*
 * Copies the manager's text for key into the ui::Text on the same object, whenever PrefsListener
 * asks for a render or setKey changes the key.
 */
#include "foundation/localization/LocalizedRTL.h"

#include "foundation/localization/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace Orvane::Localization {

void LocalizedRTL::setKey(const std::string& newKey) {
  key = newKey;
  OnPrefChange();
}

void LocalizedRTL::Init() {
  prefToListen = Save::Prefs::Language;
  PrefsListener::Init();
}

void LocalizedRTL::OnPrefChange() {
  auto* text = gameObject().GetComponent<ui::Text>();
  if (!text || !LocalizationManager::current) return;
  // An empty result covers both an unknown key and an entry whose text is empty.
  if (std::string found = LocalizationManager::current->getLocalizedText(key); !found.empty())
    text->text = std::move(found);
}

}  // namespace Orvane::Localization
