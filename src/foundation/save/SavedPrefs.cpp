/*
 * Turns enum keys into their text, so that the store and the listeners get the same key string
 * whichever overload was used. The enum overload for int hands over to the string-key one and does
 * not raise the event itself, or listeners would hear of one write twice.
 */
#include "foundation/save/SavedPrefs.h"

#include "platform/prefs/PreferenceStore.h"

namespace Orvane::Save {

engine::Event<const std::string&> SavedPrefs::OnChangePrefernces;

void SavedPrefs::UpdatePrefs(const std::string& key, int value) {
  prefs::PreferenceStore::Get().SetInt(key, value);
  OnChangePrefernces.Invoke(key);
}

void SavedPrefs::UpdatePrefs(Prefs key, const std::string& value) {
  const std::string name = ToString(key);
  prefs::PreferenceStore::Get().SetString(name, value);
  OnChangePrefernces.Invoke(name);
}

void SavedPrefs::UpdatePrefs(Prefs key, int value) {
  UpdatePrefs(ToString(key), value);
}

void SavedPrefs::UpdatePrefs(Prefs key, float value) {
  const std::string name = ToString(key);
  prefs::PreferenceStore::Get().SetFloat(name, value);
  OnChangePrefernces.Invoke(name);
}

}  // namespace Orvane::Save
