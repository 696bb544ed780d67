#include "accounts/WinnerItem.h"

#include "accounts/ProfileMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void WinnerItem::PlayerProfile(PlayerProfilePtr profile) {
  _playerProfile = std::move(profile);
  Redraw();
}

void WinnerItem::Redraw() {
  ShowPlayer();
}

void WinnerItem::ShowPlayer() {
  if (!_playerProfile) return;
  if (Name_Text) Name_Text->text = _playerProfile->name;
  if (Rate_Text) Rate_Text->text = kRateText;
  // The photo may arrive after the row is gone or shows another player.
  const long id = gameObject().Id();
  engine::Runtime* runtime = &gameObject().runtime();
  PlayerProfilePtr shown = _playerProfile;
  _playerProfile->GetProfilePhoto(
      [this, id, runtime, shown](const engine::Sprite& photo) {
        if (runtime->Alive(id) && _playerProfile == shown && PlayerPhoto_Image)
          PlayerPhoto_Image->sprite = photo;
      },
      {}, {});
}

void WinnerItem::OpenProfile() {
  if (!ProfileMenu) return;
  ProfileMenu->PlayerProfile(_playerProfile);
  ProfileMenu->Open();
}
