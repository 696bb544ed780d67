// Base of a menu that re-renders as a whole on every preference change,
// whatever the key, and whenever it is enabled.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Orvane::Localization {

class LocalizedMenu : public engine::Component {
 public:
  virtual void UpdateUI() = 0;

 protected:
  void Start() override;
  void OnEnable() override { UpdateUI(); }
  // Unsubscribes, so that a destroyed menu is never called.
  void OnDestroy() override;

 private:
  engine::Event<const std::string&>::Token subscription_ = 0;
};

}  // namespace Orvane::Localization
