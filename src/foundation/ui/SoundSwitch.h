// The sound as an option switch: options are translation keys, 0 off and 1 on.
// A change saves Sound (the session's sound follows at the next start); the
// shown option is the saved one, in the current language.
#pragma once

#include "foundation/localization/PrefsListener.h"
#include "foundation/ui/SwitchTool.h"

class SoundSwitch : public SwitchTool {
 public:
  SoundSwitch() { options = {"Sound Off", "Sound On"}; }

  void OnChange(int updatedIndex) override;
  void SetSelectedOption() override;
};

// Keeps the SoundSwitch on its object in the current language.
class SoundSwitchPrefListener : public Orvane::Localization::PrefsListener {
 public:
  void Init() override;
  void OnPrefChange() override;

 private:
  SoundSwitch* switch_ = nullptr;
};
