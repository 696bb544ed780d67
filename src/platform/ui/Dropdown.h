// A choice among text options. A tap opens the option list (a child
// "Dropdown List" with one button per option, "Item 0", "Item 1" ...); a tap
// on an option selects it and closes the list.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widget.h"

namespace ui {

class Dropdown : public Widget, public PointerHandler {
 public:
  std::vector<std::string> options;
  Text* captionText = nullptr;  // shows the chosen option
  engine::Event<int> OnValueChanged;

  int value() const { return value_; }
  // Clamped into the options; raises OnValueChanged when it changes.
  void value(int index);
  void SetValueWithoutNotify(int index);
  // Shows options[value] in the caption (after the options changed).
  void RefreshShownValue();

  bool IsExpanded() const { return list_ != nullptr; }
  void Show();
  void Hide();

  void OnPointerClick(const PointerEvent&) override;

  // An object `name` with the dropdown and its caption "Label".
  static Dropdown& Create(engine::Runtime& runtime, const std::string& name,
                          engine::GameObject* parent = nullptr);

 protected:
  void OnDisable() override { Hide(); }

 private:
  void SetValue(int index, bool notify);
  int value_ = 0;
  engine::GameObject* list_ = nullptr;
};

}  // namespace ui
