// The in-game menu the Escape key and the settings button open: game sounds on or
// off, the language (Arabic or English) and a way back to the table. It reads
// its state from the preferences each time it opens.
#pragma once

#include "foundation/ui/Menu.h"

namespace ui {
class Button;
}
namespace Orvane::Localization {
class LocalizedTMP;
}

class SettingsMenu : public Menu {
 public:
  ui::Button* GameSoundsSwitch = nullptr;
  Orvane::Localization::LocalizedTMP* GameSoundsLabel = nullptr;  // "Sound On" or "Sound Off"
  ui::Button* ArabicButton = nullptr;
  ui::Button* EnglishButton = nullptr;

  // Saves Sound = 1 or 0 and applies it from the next sound on.
  void OnChangeGameSounds(bool enabled);
  void ToggleGameSounds();
  // Saves Language = 1 for English, 0 for Arabic; every localized text re-renders.
  void OnSelectLanguage(bool english);

  void OnMenuOpened() override;

 private:
  void Refresh();
};
