/*
 * Builds a number slider and shows its current item: the two buttons call Previous and Next, and
 * UpdateUI writes the integer it is given into the text.
 */
#include "foundation/ui/NumberSlider.h"

#include <string>

#include "foundation/ui/SliderButtons.h"
#include "platform/engine/GameObject.h"

namespace Orvane::UI {
namespace {
constexpr engine::Vec2 kValueSize{360, 90};
}

void NumberSlider::UpdateUI(int currentItem) {
  if (CurrentValue) CurrentValue->text = std::to_string(currentItem);
}

NumberSlider& NumberSlider::Create(engine::Runtime& runtime, engine::GameObject* parent) {
  auto& root = runtime.CreateObject("NumberSlider", parent);
  auto& slider = root.AddComponent<NumberSlider>();
  slider.CurrentValue = &runtime.CreateObject("CurrentValue", &root).AddComponent<ui::Text>();
  slider.CurrentValue->size = kValueSize;
  // The captured reference names the component, which must exist for as long as the buttons can be
  // clicked.
  AddSliderButtons(
      runtime, root, [&slider] { slider.Previous(); }, [&slider] { slider.Next(); });
  return slider;
}

}  // namespace Orvane::UI
