// A left/right option switch: a list of options, the current one, and the text
// child "SelectedOption" that shows it. Derived switches say what a change does
// and how the option is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace ui {
class Text;
}

class SwitchTool : public engine::Component {
 public:
  static constexpr const char* kSelectedOptionName = "SelectedOption";

  std::vector<std::string> options;
  int currentOption = 0;
  ui::Text* selectedOption = nullptr;

  virtual void OnChange(int updatedIndex) = 0;
  virtual void SetSelectedOption() = 0;

  // Finds the option text and shows the current option.
  void Init();
  // The next option (wrapping to the first), shown, then OnChange.
  void Next();
  // The previous option (wrapping to the last), shown, then OnChange.
  void Previous();

 protected:
  void Start() override { Init(); }

 private:
  void Step(int by);
};
