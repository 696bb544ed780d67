// A podium place of the leaderboard: a player's name and photo; tapping it opens that
// player on the profile screen.
#pragma once

#include "backend/PlayerProfile.h"
#include "platform/engine/Component.h"

class ProfileMenu;

namespace ui {
class Image;
class Text;
}  // namespace ui

class WinnerItem : public engine::Component {
 public:
  static constexpr const char* kRateText = "1";

  ::ProfileMenu* ProfileMenu = nullptr;
  ui::Image* PlayerPhoto_Image = nullptr;
  ui::Image* VipBorder_Image = nullptr;
  ui::Text* Name_Text = nullptr;
  ui::Text* Rate_Text = nullptr;

  PlayerProfilePtr PlayerProfile() const { return _playerProfile; }
  // Stores the profile and redraws.
  void PlayerProfile(PlayerProfilePtr profile);
  // Shows the row's player on the profile screen.
  void OpenProfile();

 protected:
  virtual void Redraw();
  // Name, photo (when one arrives; none or a failure leaves the picture) and rate.
  void ShowPlayer();

  PlayerProfilePtr _playerProfile;
};
