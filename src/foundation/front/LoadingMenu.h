// The launch-time loading screen, and the overlay shown while the login screens
// wait for the server. At launch it counts down its loading time with a filling
// bar; then it asks the privacy-policy question once per install and, with the
// policy accepted, shows the next screen (the login screen) or, with none set,
// the main menu.
#pragma once

#include "foundation/ui/Menu.h"

namespace ui {
class Image;
}

class LoadingMenu : public Menu {
 public:
  float dummyLoadingDuration = 5;
  Menu* AcceptPrivacyPolicyMenu = nullptr;
  float timer = 0;
  bool startLoading = false;
  // The screen shown when the loading ends with the policy accepted; none loads scene 1.
  Menu* NextMenu = nullptr;
  ui::Image* ProgressBar = nullptr;  // filled to timer / dummyLoadingDuration

  void StartLoading();
  // Declining quits; accepting remembers it and goes on.
  void AcceptPrivacyPolicy(bool accept);

  void Update() override;

 private:
  void LoadingDone();
  void GoOn();
};

// The panel "AcceptPrivacyPolicyMenu" (the policy text, Accept and Decline) and the
// overlay "LoadingMenu" (a caption and the bar), both under `parent`, wired together.
LoadingMenu& BuildLoadingMenu(engine::Runtime& runtime, engine::GameObject* parent);
