/*
 * Builds two square text buttons as children of a slider object, one on each side of its origin,
 * and hooks each to the action the caller hands over.
 */
#include "foundation/ui/SliderButtons.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Orvane::UI {
namespace {
constexpr float kButtonOffset = 260;
constexpr engine::Vec2 kButtonSize{90, 90};

void AddButton(engine::Runtime& runtime, engine::GameObject& slider, const char* name,
               const char* label, float x, std::function<void()> action) {
  auto& object = runtime.CreateObject(name, &slider);
  // The place is relative to the slider, so the pair moves with it: "<" sits at x = -260 and ">"
  // at x = 260.
  object.transform().LocalPosition({x, 0, 0});
  auto& button = object.AddComponent<ui::Button>();
  button.size = kButtonSize;
  button.OnClick.Subscribe(std::move(action));
  auto& text = runtime.CreateObject("Label", &object).AddComponent<ui::Text>();
  text.size = kButtonSize;
  text.text = label;
}
}  // namespace

void AddSliderButtons(engine::Runtime& runtime, engine::GameObject& slider,
                      std::function<void()> previous, std::function<void()> next) {
  AddButton(runtime, slider, "Previous", "<", -kButtonOffset, std::move(previous));
  AddButton(runtime, slider, "Next", ">", kButtonOffset, std::move(next));
}

}  // namespace Orvane::UI
