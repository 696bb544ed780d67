// A Slider of integers shown in decimal in CurrentValue.
#pragma once

#include "foundation/ui/Slider.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"

namespace Orvane::UI {

class NumberSlider : public Slider<int> {
 public:
  ui::Text* CurrentValue = nullptr;

  void UpdateUI(int currentItem) override;

  // "NumberSlider" with the text "CurrentValue" and the buttons "Previous" and "Next".
  static NumberSlider& Create(engine::Runtime& runtime, engine::GameObject* parent = nullptr);
};

}  // namespace Orvane::UI
