/*
 * Keeps a single live manager in current and answers key lookups from its table in the stored
 * language. Awake claims the pointer and loads the table, Start then re-stores the language for
 * the listeners, and OnDestroy releases the pointer.
 */
#include "foundation/localization/LocalizationManager.h"

#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

using Orvane::Save::Prefs;
using Orvane::Save::SavedPrefs;

LocalizationManager* LocalizationManager::current = nullptr;

int LocalizationManager::currentLanguage() const {
  auto& store = prefs::PreferenceStore::Get();
  const std::string key = SavedPrefs::Language();
  // HasKey tells a stored Not_SET from a missing key: a stored 2 is returned as 2, while a missing
  // key becomes 0.
  if (store.HasKey(key))
    return store.GetInt(key, static_cast<int>(Orvane::Save::Language::Not_SET));
  SavedPrefs::UpdatePrefs(Prefs::Language, static_cast<int>(Orvane::Save::Language::Arabic));
  return static_cast<int>(Orvane::Save::Language::Arabic);
}

std::string LocalizationManager::getLocalizedText(std::string_view key) const {
  for (const auto& item : translation.items) {
    // The language is read only after a key matches, so looking up an unknown key never stores the
    // default.
    if (item.key == key) return currentLanguage() != 0 ? item.en : item.ar;
  }
  return "";
}

LocalizationManager& LocalizationManager::Create(engine::Runtime& runtime) {
  return runtime.CreateObject("LocalizationManager").AddComponent<LocalizationManager>();
}

void LocalizationManager::Awake() {
  if (current && current != this) {
    gameObject().runtime().Destroy(gameObject());
    return;
  }
  current = this;
  if (!gameObject().Parent()) gameObject().runtime().DontDestroyOnLoad(gameObject());
  if (translation.items.empty()) translation = Translation::LoadDefault();
}

void LocalizationManager::Start() {
  if (current != this) return;
  SavedPrefs::UpdatePrefs(SavedPrefs::Language(), currentLanguage());
}

void LocalizationManager::OnDestroy() {
  // A duplicate being destroyed must leave the first manager's pointer alone.
  if (current == this) current = nullptr;
}
