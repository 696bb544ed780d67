// An on/off switch: a tap on the button of its object flips it, shows the
// picture of its state and announces the new state.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handles.h"

class SwitchButton : public engine::Component {
 public:
  engine::Event<bool> OnStateChanged;
  engine::Sprite Enabled_Sprite;
  engine::Sprite Disabled_Sprite;

  bool IsEnabled() const { return _isEnabled; }
  // Stores the state and shows it (nothing is announced).
  void IsEnabled(bool enabled);
  void ToggleSwitch();
  // The button's picture: Enabled_Sprite when on, Disabled_Sprite when off.
  void UpdateUI();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool _isEnabled = true;
};
