/*
 * Changes the sound and language preferences during a match and stops time while the menu is open
 * offline. The preferences are the source of truth: each change is saved first, then Refresh
 * redraws the label and buttons from what was saved. Pausing is a pair: OnMenuOpened saves the
 * time scale and sets it to 0, and Resume puts it back on closing or destruction.
 */
#include "table_view/SettingsMenu.h"

#include "economy/Bundle.h"
#include "foundation/localization/LocalizedTMP.h"
#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/room/RoomService.h"
#include "platform/ui/Button.h"

namespace {

using Orvane::Save::Prefs;
using Orvane::Save::SavedPrefs;

constexpr int kSoundOn = 1;
constexpr const char* kSoundOnKey = "Sound On";
constexpr const char* kSoundOffKey = "Sound Off";

// A preference never saved counts as on; a saved value other than 1 counts as off.
bool SoundSaved() {
  return prefs::PreferenceStore::Get().GetInt(SavedPrefs::Sound(), kSoundOn) == kSoundOn;
}

bool EnglishSaved() {
  return prefs::PreferenceStore::Get().GetInt(SavedPrefs::Language(), 0) ==
         static_cast<int>(Orvane::Save::Language::English);
}

}  // namespace

void InGameMenu::OnChangeGameSounds(bool enabled) {
  SavedPrefs::UpdatePrefs(Prefs::Sound, enabled ? kSoundOn : 0);
  // The preference alone does not silence a running game: SoundManager looks at this flag when it
  // plays.
  if (Bundle::S) Bundle::S->SoundEnabled = enabled;
  Refresh();
}

void InGameMenu::ToggleGameSounds() {
  OnChangeGameSounds(!SoundSaved());
}

void InGameMenu::OnSelectLanguage(bool english) {
  SavedPrefs::UpdatePrefs(
      Prefs::Language,
      static_cast<int>(english ? Orvane::Save::Language::English : Orvane::Save::Language::Arabic));
  Refresh();
}

void InGameMenu::OnMenuOpened() {
  const bool offline = room::RoomService::Get().OfflineMode();
  // Without the pausing_ test, a second opening before a close would save the stopped scale of 0,
  // and resuming would leave time standing still.
  if (offline && !pausing_) {
    auto& runtime = gameObject().runtime();
    resumeTimeScale_ = runtime.timeScale;
    runtime.timeScale = 0;
    pausing_ = true;
  }
  if (Note) Note->setKey(offline ? kPausedNoteKey : kOnlineNoteKey);
  Refresh();
}

void InGameMenu::OnMenuClosed() {
  Resume();
}

// A menu destroyed while open would otherwise leave the time scale at 0.
void InGameMenu::OnDestroy() {
  Resume();
}

// Can be called repeatedly: closing and then destroying the menu restores the scale once, and a
// menu that never paused leaves it alone.
void InGameMenu::Resume() {
  if (!pausing_) return;
  pausing_ = false;
  gameObject().runtime().timeScale = resumeTimeScale_;
}

// The chosen language's button is the one that cannot be tapped again.
void InGameMenu::Refresh() {
  if (GameSoundsLabel) GameSoundsLabel->setKey(SoundSaved() ? kSoundOnKey : kSoundOffKey);
  const bool english = EnglishSaved();
  if (ArabicButton) ArabicButton->interactable = english;
  if (EnglishButton) EnglishButton->interactable = !english;
}
