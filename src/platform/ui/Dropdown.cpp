/*
 * Keeps a chosen index into the options and builds the option list as child objects each time it
 * opens. A tap toggles between Show and Hide, and a tap on a row goes through the public setter
 * and then closes the list. The list pointer doubles as the open flag, so it must be null whenever
 * no list exists.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace ui {
namespace {
constexpr engine::Vec2 kDropdownSize{400, 80};
// The open list draws above the screen it belongs to.
constexpr int kListOrder = 50;
constexpr engine::Color kListColour{0.12f, 0.12f, 0.14f, 0.97f};
constexpr engine::Color kChosenColour{0.25f, 0.35f, 0.3f, 0.97f};
}  // namespace

void Dropdown::value(int index) {
  SetValue(index, true);
}

void Dropdown::SetValueWithoutNotify(int index) {
  SetValue(index, false);
}

void Dropdown::SetValue(int index, bool notify) {
  // With no options this is 0, not -1, which keeps the clamp's bounds in order. With three
  // options, an index of 7 becomes 2.
  const int last = std::max(0, static_cast<int>(options.size()) - 1);
  index = std::clamp(index, 0, last);
  const bool changed = index != value_;
  value_ = index;
  RefreshShownValue();
  if (changed && notify) OnValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  if (!captionText) return;
  // Options can shrink without the index being clamped again; an index past the end then shows a
  // blank caption.
  captionText->text = value_ < static_cast<int>(options.size()) ? options[value_] : "";
  captionText->rightToLeft = StartsRightToLeft(captionText->text);
}

void Dropdown::Show() {
  if (list_ || !IsActiveAndEnabled()) return;
  auto& runtime = gameObject().runtime();
  list_ = &runtime.CreateObject("Dropdown List", &gameObject());
  for (int i = 0; i < static_cast<int>(options.size()); ++i) {
    auto& row = runtime.CreateObject("Item " + std::to_string(i), list_);
    // The first row sits one height below the dropdown's origin: at height 80 the rows lie at -80,
    // -160, -240.
    row.transform().LocalPosition({0, -size.y * (i + 1), 0});
    auto& background = row.AddComponent<Image>();
    background.size = size;
    background.color = i == value_ ? kChosenColour : kListColour;
    background.order = kListOrder;
    auto& button = row.AddComponent<Button>();
    button.size = size;
    button.order = kListOrder;
    button.OnClick.Subscribe([this, i] {
      // Listeners run while the list is still open; if one closes it, the Hide below returns at
      // once.
      value(i);
      Hide();
    });
    auto& label = runtime.CreateObject("Label", &row).AddComponent<Text>();
    label.size = size;
    label.text = options[i];
    label.rightToLeft = StartsRightToLeft(label.text);
    label.order = kListOrder;
  }
}

void Dropdown::Hide() {
  if (!list_) return;
  gameObject().runtime().Destroy(*list_);
  list_ = nullptr;
}

void Dropdown::OnPointerClick(const PointerEvent&) {
  if (IsExpanded())
    Hide();
  else
    Show();
}

Dropdown& Dropdown::Create(engine::Runtime& runtime, const std::string& name,
                           engine::GameObject* parent) {
  auto& root = runtime.CreateObject(name, parent);
  auto& dropdown = root.AddComponent<Dropdown>();
  dropdown.size = kDropdownSize;
  dropdown.captionText = &runtime.CreateObject("Label", &root).AddComponent<Text>();
  dropdown.captionText->size = kDropdownSize;
  return dropdown;
}

}  // namespace ui
