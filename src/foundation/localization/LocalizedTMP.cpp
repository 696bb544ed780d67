/*
 * Renders in two steps: ApplyDirection finds the text component and sets its reading direction,
 * then OnPrefChange fills in the looked-up text. A subclass can reuse the first step and supply
 * its own text.
 */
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
  // A text added after this component is still found; once found, it stays with the object.
  if (!text_) text_ = gameObject().GetComponent<ui::Text>();
  ui::Text* text = text_;
  if (!text) return nullptr;
  // Built on the first call and shared by all instances, which spares a string per render; it
  // relies on the key staying the same.
  static const std::string kLanguageKey = Save::SavedPrefs::Language();
  const int language = prefs::PreferenceStore::Get().GetInt(
      kLanguageKey, static_cast<int>(Save::Language::Not_SET));
  // With nothing stored, the default 2 is not Arabic (0), so the text runs left to right.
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
