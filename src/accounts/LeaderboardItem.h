// A list row of the leaderboard and of the friend list: a podium place with a level
// and, where the list numbers its rows, an order number.
#pragma once

#include "accounts/WinnerItem.h"

class LeaderboardItem : public WinnerItem {
 public:
  static constexpr const char* kLevelText = "1";

  ui::Text* Level_Text = nullptr;
  ui::Text* Order_Text = nullptr;

  void UpdateUI(PlayerProfilePtr profile);
  void UpdateUI(PlayerProfilePtr profile, int order);

 protected:
  void Redraw() override;
};
