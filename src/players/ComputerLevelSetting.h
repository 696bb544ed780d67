// The level of the computer's seats, a saved setting: "Standard" (the default) or "Strong".
#pragma once

#include "computer/Level.h"
#include "foundation/localization/PrefsListener.h"
#include "foundation/ui/SwitchTool.h"

// The saved level.
computer::Level SavedComputerLevel();
void SaveComputerLevel(computer::Level level);

// The settings screen's switch between the levels; it saves the one shown.
class ComputerLevelSwitch : public SwitchTool {
 public:
  static constexpr const char* kCaptionKey = "Computer level";
  ComputerLevelSwitch() { options = {"Standard", "Strong"}; }

  void OnChange(int updatedIndex) override;
  // Shows the saved level in the current language.
  void SetSelectedOption() override;
};

// Keeps the switch on its object in the current language.
class ComputerLevelSwitchListener : public Orvane::Localization::PrefsListener {
 public:
  void OnPrefChange() override;
};
