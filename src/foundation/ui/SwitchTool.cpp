/*
 * Moves an option index around a list, wrapping at both ends, and lets the derived switch react.
 */
#include "foundation/ui/SwitchTool.h"

#include "foundation/helper/Helper.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

void SwitchTool::Init() {
  if (engine::GameObject* child = gameObject().Find(kSelectedOptionName))
    selectedOption = child->GetComponent<ui::Text>();
  SetSelectedOption();
}

void SwitchTool::Next() {
  Step(1);
}

void SwitchTool::Previous() {
  Step(-1);
}

void SwitchTool::Step(int by) {
  if (options.empty()) return;
  currentOption = Helper::Wrap(currentOption + by, static_cast<int>(options.size()));
  // The raw option string goes in before OnChange, so a derived switch can still replace it, for
  // example with a translation.
  if (selectedOption) selectedOption->text = options[currentOption];
  OnChange(currentOption);
}
