#include "app/Scenes.h"

#include "app/PreviewTable.h"
#include "foundation/localization/LocalizationManager.h"
#include "foundation/save/Prefs.h"
#include "foundation/save/SavedPrefs.h"

namespace app {

void StartTable(engine::Runtime& runtime, sdl::Input& input) {
  runtime.DontDestroyOnLoad(LocalizationManager::Create(runtime).gameObject());
  runtime.RegisterScene(kMatchScene, BuildPreviewTable);
  runtime.LoadScene(kMatchScene);
}

bool SetLanguage(const std::string& code) {
  if (code != "ar" && code != "en") return false;
  Orvane::Save::SavedPrefs::UpdatePrefs(Orvane::Save::Prefs::Language, code == "ar" ? 0 : 1);
  return true;
}

}  // namespace app
