/*
 * Saves the chosen sound option and rebuilds the option text from the saved preferences, not from
 * the switch's own index. A step of the switch and a language change both end in
 * SetSelectedOption.
 */
#include "foundation/ui/SoundSwitch.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace {
using Orvane::Save::SavedPrefs;
constexpr int kSoundOn = 1;
}  // namespace

void SoundSwitch::OnChange(int updatedIndex) {
  // Any other index is not stored, so the redraw below shows the earlier saved option again.
  if (updatedIndex == 0 || updatedIndex == kSoundOn)
    SavedPrefs::UpdatePrefs(SavedPrefs::Sound(), updatedIndex);
  SetSelectedOption();
}

void SoundSwitch::SetSelectedOption() {
  if (!selectedOption) return;
  auto& store = prefs::PreferenceStore::Get();
  selectedOption->rightToLeft =
      store.GetInt(SavedPrefs::Language(), 0) == static_cast<int>(Orvane::Save::Language::Arabic);
  // With nothing saved yet, sound counts as on.
  const int saved = store.GetInt(SavedPrefs::Sound(), kSoundOn);
  // A stored number outside the list leaves the text as it was instead of indexing past the
  // options.
  if (saved < 0 || saved >= static_cast<int>(options.size())) return;
  selectedOption->text = LocalizationManager::current
                             ? LocalizationManager::current->getLocalizedText(options[saved])
                             : options[saved];
}

void SoundSwitchPrefListener::Init() {
  switch_ = gameObject().GetComponent<SoundSwitch>();
  prefToListen = Orvane::Save::Prefs::Language;
  PrefsListener::Init();
}

void SoundSwitchPrefListener::OnPrefChange() {
  if (switch_) switch_->SetSelectedOption();
}
