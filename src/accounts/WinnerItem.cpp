/*
 * Fills a row from its player profile: storing a profile runs the virtual Redraw and so
 * ShowPlayer, which sets the texts at once and the picture when the photo callback delivers it.
 * Tapping hands the stored profile to the profile screen before opening it.
 */
#include "accounts/WinnerItem.h"

#include "accounts/ProfileMenu.h"
#include "foundation/helper/WhileAlive.h"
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
  // A null profile leaves the previous player's texts and picture standing.
  if (!_playerProfile) return;
  if (Name_Text) Name_Text->text = _playerProfile->name;
  if (Rate_Text) Rate_Text->text = kRateText;
  // The photo may arrive after the row is gone or shows another player.
  _playerProfile->GetProfilePhoto(
      WhileAlive(*this,
                 [shown = _playerProfile](WinnerItem& row, const engine::Sprite& photo) {
                   if (row._playerProfile == shown && row.PlayerPhoto_Image)
                     row.PlayerPhoto_Image->sprite = photo;
                 }),
      {}, {});
}

void WinnerItem::OpenProfile() {
  if (!ProfileMenu) return;
  ProfileMenu->PlayerProfile(_playerProfile);
  ProfileMenu->Open();
}
