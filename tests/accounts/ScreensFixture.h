// The account screens built in a runtime with the session state and the quick error box,
// on storage of their own, and a gallery picker that records what it was asked.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BackendFixture.h"
#include "accounts/FriendsMenu.h"
#include "accounts/LeaderboardItem.h"
#include "accounts/LeaderboardMenu.h"
#include "accounts/ProfileMenu.h"
#include "accounts/WinnerItem.h"
#include "foundation/ui/QuickErrorDialogue.h"
#include "platform/gallery/GalleryPicker.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace testing_accounts {

struct RecordingPicker : gallery::GalleryPicker {
  int picks = 0;
  void PickImage(int, const gallery::PickerTexts&, OnPicked, OnFailed) override { ++picks; }
};

inline PlayerProfilePtr Profile(int id, const std::string& name) {
  auto p = std::make_shared<PlayerProfile>();
  p->id = id;
  p->name = name;
  return p;
}

class ScreensFixture : public testing_backend::BackendFixture {
 protected:
  void BuildScreens() {
    if (!bundle) bundle = &runtime.CreateObject("Bundle").AddComponent<Bundle>();
    errors = &QuickErrorDialogue::Create(runtime);
    profileMenu = &BuildProfileMenu(runtime);
    leaderboard = &BuildLeaderboardMenu(runtime, profileMenu);
    friends = &BuildFriendsMenu(runtime, profileMenu);
    runtime.Tick(0);  // the screens start
  }
  // Removes the screens, as leaving the scene does.
  void Destroy() {
    for (engine::Component* c :
         std::initializer_list<engine::Component*>{profileMenu, leaderboard, friends, errors})
      runtime.Destroy(c->gameObject());
    runtime.Tick(0);
  }
  ~ScreensFixture() override { gallery::GalleryPicker::Install(nullptr); }

  static bool Shown(const ui::Button* b) { return b && b->gameObject().ActiveSelf(); }
  std::string ErrorText() const {
    return errors->messageBox && errors->messageBox->IsOpen() ? errors->messageBox->Message->text
                                                              : "";
  }

  QuickErrorDialogue* errors = nullptr;
  ProfileMenu* profileMenu = nullptr;
  LeaderboardMenu* leaderboard = nullptr;
  FriendsMenu* friends = nullptr;
};

}  // namespace testing_accounts
