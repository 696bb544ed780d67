// The in-game menu the Escape key and the settings button open: game sounds on or
// off, the language (Arabic or English) and a way back to the table. It reads
// its state from the preferences each time it opens. Offline, the table's time stands
// still while it is open (nobody else is waiting); online it cannot, and it says so.
#pragma once

#include "foundation/ui/Menu.h"

namespace ui {
class Button;
}
namespace Orvane::Localization {
class LocalizedTMP;
}

class InGameMenu : public Menu {
 public:
  ui::Button* GameSoundsSwitch = nullptr;
  Orvane::Localization::LocalizedTMP* GameSoundsLabel = nullptr;  // "Sound On" or "Sound Off"
  ui::Button* ArabicButton = nullptr;
  ui::Button* EnglishButton = nullptr;
  Orvane::Localization::LocalizedTMP* Note = nullptr;  // paused, or playing on online

  static constexpr const char* kPausedNoteKey = "Paused Note";
  static constexpr const char* kOnlineNoteKey = "Online Note";

  // Saves Sound = 1 or 0 and applies it from the next sound on.
  void OnChangeGameSounds(bool enabled);
  void ToggleGameSounds();
  // Saves Language = 1 for English, 0 for Arabic; every localized text re-renders.
  void OnSelectLanguage(bool english);

  void OnMenuOpened() override;
  void OnMenuClosed() override;
  // Whether this menu holds the table's time still now.
  bool Pausing() const { return pausing_; }

 protected:
  void OnDestroy() override;

 private:
  void Refresh();
  void Resume();
  bool pausing_ = false;
  float resumeTimeScale_ = 1;
};
