/*
 * Keeps the computer's level as an integer preference and a settings switch in step with it.
 * OnChange saves and then calls SetSelectedOption, which reads the level back from the store; the
 * listener calls the same method when preferences change.
 */
#include "players/ComputerLevelSetting.h"

#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/Language.h"
#include "foundation/save/SavedPrefs.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kKey = "ComputerLevel";
}  // namespace

computer::Level SavedComputerLevel() {
  const int saved = prefs::PreferenceStore::Get().GetInt(kKey, 0);
  // Any number other than Strong's reads as Standard, so the result is one of the two levels
  // whatever is stored.
  return saved == static_cast<int>(computer::Level::Strong) ? computer::Level::Strong
                                                            : computer::Level::Standard;
}

void SaveComputerLevel(computer::Level level) {
  Orvane::Save::SavedPrefs::UpdatePrefs(kKey, static_cast<int>(level));
}

void ComputerLevelSwitch::OnChange(int updatedIndex) {
  SaveComputerLevel(updatedIndex == static_cast<int>(computer::Level::Strong)
                        ? computer::Level::Strong
                        : computer::Level::Standard);
  SetSelectedOption();
}

void ComputerLevelSwitch::SetSelectedOption() {
  currentOption = static_cast<int>(SavedComputerLevel());
  if (!selectedOption) return;
  selectedOption->rightToLeft =
      prefs::PreferenceStore::Get().GetInt(Orvane::Save::SavedPrefs::Language(), 0) ==
      static_cast<int>(Orvane::Save::Language::Arabic);
  // The level's number is the index into options, so the order of that list must follow the enum.
  // Without a localization manager the key itself is shown.
  const std::string& key = options[currentOption];
  selectedOption->text =
      LocalizationManager::current ? LocalizationManager::current->getLocalizedText(key) : key;
}

void ComputerLevelSwitchListener::OnPrefChange() {
  if (auto* levels = gameObject().GetComponent<ComputerLevelSwitch>()) levels->SetSelectedOption();
}
