// A Slider of pictures shown in CurrentValue.
#pragma once

#include "foundation/ui/Slider.h"
#include "platform/engine/Handles.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"

namespace Orvane::UI {

class ImageSlider : public Slider<engine::Sprite> {
 public:
  ui::Image* CurrentValue = nullptr;

  void UpdateUI(engine::Sprite currentItem) override;

  // "ImageSlider" with the picture "CurrentValue" and the buttons "Previous" and "Next".
  static ImageSlider& Create(engine::Runtime& runtime, engine::GameObject* parent = nullptr);
};

}  // namespace Orvane::UI
