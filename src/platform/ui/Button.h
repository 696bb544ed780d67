// A tappable widget. Taps on a button that is not interactable change nothing.
#pragma once

#include "platform/engine/Event.h"
#include "platform/ui/Widget.h"

namespace ui {

class Button : public Widget, public PointerHandler {
 public:
  bool interactable = true;
  engine::Event<> OnClick;

  // Raises OnClick when interactable and active; returns whether it did.
  bool Click();
  void OnPointerClick(const PointerEvent&) override { Click(); }
};

}  // namespace ui
