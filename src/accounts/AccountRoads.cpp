/*
 * Ends a login attempt in one of two ways: a failure is shown for a while, a success stores the
 * profile and moves on to the main menu.
 */
#include "accounts/AccountRoads.h"

#include "economy/Bundle.h"
#include "foundation/front/LoadingMenu.h"
#include "foundation/front/SceneIndex.h"
#include "foundation/helper/Helper.h"
#include "foundation/save/Prefs.h"
#include "foundation/save/SavedPrefs.h"
#include "foundation/ui/MessageBox.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace account_roads {

void ShowFailure(engine::Component& owner, LoadingMenu* loading, MessageBox* errorBox,
                 const std::string& message) {
  if (loading) loading->Close();
  engine::Log::Write(message);
  // The overlay and the log come first, so a screen without an error box still does both.
  if (!errorBox) return;
  errorBox->Open(message);
  Helper::InvokeAfter(owner, kErrorSeconds, [errorBox] { errorBox->Close(); });
}

void BeginSession(const PlayerProfilePtr& profile) {
  if (Bundle::S) Bundle::S->PlayerProfile(profile);
  Orvane::Save::SavedPrefs::UpdatePrefs(Orvane::Save::Prefs::AlreadyRegistered, 1);
  // Requested last, when the profile and the registered mark are already stored.
  engine::Runtime::Current().LoadScene(kMainMenuSceneIndex);
}

}  // namespace account_roads
