/*
 * Keeps one on/off flag and mirrors it in the object's picture; the tap handler added in Start
 * flips it, and listeners hear of the new state after the picture has changed.
 */
#include "foundation/ui/SwitchButton.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void SwitchButton::IsEnabled(bool enabled) {
  _isEnabled = enabled;
  UpdateUI();
}

void SwitchButton::ToggleSwitch() {
  IsEnabled(!_isEnabled);
  OnStateChanged.Invoke(_isEnabled);
}

void SwitchButton::UpdateUI() {
  if (auto* image = gameObject().GetComponent<ui::Image>())
    image->sprite = _isEnabled ? Enabled_Sprite : Disabled_Sprite;
}

void SwitchButton::Start() {
  UpdateUI();
  if (auto* button = gameObject().GetComponent<ui::Button>())
    button->OnClick.Subscribe([this] { ToggleSwitch(); });
}

void SwitchButton::OnDestroy() {
  // The handler captures this component, so it must not outlive it.
  if (auto* button = gameObject().GetComponent<ui::Button>()) button->OnClick.Clear();
}
