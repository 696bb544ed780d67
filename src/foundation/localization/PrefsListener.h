// Base of components that re-render when one preference is written through
// SavedPrefs. It subscribes when it starts (Init) and stays subscribed until
// destroyed, so a disabled listener still re-renders; it also re-renders
// whenever it is enabled.
#pragma once

#include <string>

#include "foundation/save/Prefs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Orvane::Localization {

class PrefsListener : public engine::Component {
 public:
  Save::Prefs prefToListen = Save::Prefs::Language;

  // Subscribes to the change event, then re-renders.
  virtual void Init();
  // Re-renders from the current preference values.
  virtual void OnPrefChange() = 0;

 protected:
  void Start() override { Init(); }
  void OnEnable() override { OnPrefChange(); }
  void OnDestroy() override;

 private:
  void OnChangePrefernces(const std::string& changedKey);
  engine::Event<const std::string&>::Token subscription_ = 0;
};

}  // namespace Orvane::Localization
