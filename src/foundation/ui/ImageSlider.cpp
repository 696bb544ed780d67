/*
 * Builds a picture slider and shows its current item: the two buttons call Previous and Next, and
 * UpdateUI puts the sprite it is given into the image.
 */
#include "foundation/ui/ImageSlider.h"

#include "foundation/ui/SliderButtons.h"
#include "platform/engine/GameObject.h"

namespace Orvane::UI {
namespace {
constexpr engine::Vec2 kPictureSize{360, 240};
}

void ImageSlider::UpdateUI(engine::Sprite currentItem) {
  if (CurrentValue) CurrentValue->sprite = currentItem;
}

ImageSlider& ImageSlider::Create(engine::Runtime& runtime, engine::GameObject* parent) {
  auto& root = runtime.CreateObject("ImageSlider", parent);
  auto& slider = root.AddComponent<ImageSlider>();
  slider.CurrentValue = &runtime.CreateObject("CurrentValue", &root).AddComponent<ui::Image>();
  slider.CurrentValue->size = kPictureSize;
  slider.CurrentValue->preserveAspect = true;
  // The lambdas refer to the component itself, not to a local of Create, so they work after it
  // returns for as long as the component exists.
  AddSliderButtons(
      runtime, root, [&slider] { slider.Previous(); }, [&slider] { slider.Next(); });
  return slider;
}

}  // namespace Orvane::UI
