// The settings screen: game sounds and general sounds as on/off switches, and
// the language as a drop-down list (0 Arabic, 1 English). It reads its state
// from the preferences when it starts, and listens to its switches while enabled.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/ui/Menu.h"
#include "platform/engine/Event.h"

class SwitchButton;
namespace ui {
class Dropdown;
}

class SettingsMenu : public Menu {
 public:
  SwitchButton* GameSoundsSwitch = nullptr;
  SwitchButton* GeneralSoundsSwitch = nullptr;
  ui::Dropdown* LanguageDropDown = nullptr;

  // Saves Sound = 1 or 0; the session's sound follows from the next sound on.
  void OnChangeGameSounds(bool enabled);
  void OnChangeGeneralSounds(bool enabled) {}
  void OnChangeLanguage(bool enabled) {}
  // Saves Language = 1 when the list shows English, else 0; every localized text re-renders.
  void OnSelectLanguage();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Listen();  // to the switches, once
  engine::Event<bool>::Token gameSounds_ = 0, generalSounds_ = 0;
};

// One more row of the settings screen: a caption, and the control its builder puts
// at `at` under `parent` (for example a kit::OptionSwitch).
struct SettingsRow {
  std::string captionKey;
  std::function<void(engine::Runtime&, engine::GameObject& parent, engine::Vec3 at)> build;
};

// The panel "SettingsMenu" under `parent`: "GameSoundsSwitch", "GeneralSoundsSwitch",
// "LanguageDropDown", then `rows`, each under its caption.
SettingsMenu& BuildSettingsMenu(engine::Runtime& runtime, engine::GameObject* parent,
                                const std::vector<SettingsRow>& rows = {});
