// The facade through which most preferences are written. Each write stores
// the value first, then raises OnChangePrefernces with the key, so a handler
// that reads the key sees the new value. Writes that go straight to the
// preference store raise nothing.
#pragma once

#include <string>

#include "foundation/save/Prefs.h"
#include "platform/engine/Event.h"

namespace Orvane::Save {

class SavedPrefs {
 public:
  static engine::Event<const std::string&> OnChangePrefernces;

  static void UpdatePrefs(const std::string& key, int value);
  static void UpdatePrefs(Prefs key, const std::string& value);
  static void UpdatePrefs(Prefs key, int value);
  static void UpdatePrefs(Prefs key, float value);

  // Key texts.
  static std::string Language() { return ToString(Prefs::Language); }
  static std::string Sound() { return ToString(Prefs::Sound); }
  static std::string IsLoggedInToFacebook() { return ToString(Prefs::IsLoggedInToFacebook); }
};

}  // namespace Orvane::Save
