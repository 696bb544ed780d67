/*
 * Pointer taps and direct calls share Click's check before OnClick fires.
 */
#include "platform/ui/Button.h"

namespace ui {

bool Button::Click() {
  if (!interactable || !IsActiveAndEnabled()) return false;
  OnClick.Invoke();
  return true;
}

}  // namespace ui
