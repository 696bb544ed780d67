/*
 * Adds a level and an optional order number to what a podium place draws; both UpdateUI overloads
 * hand the profile to the inherited setter.
 */
#include "accounts/LeaderboardItem.h"

#include <string>

#include "platform/ui/Text.h"

void LeaderboardItem::Redraw() {
  ShowPlayer();
  if (_playerProfile && Level_Text) Level_Text->text = kLevelText;
}

void LeaderboardItem::UpdateUI(PlayerProfilePtr profile) {
  PlayerProfile(std::move(profile));
}

void LeaderboardItem::UpdateUI(PlayerProfilePtr profile, int order) {
  UpdateUI(std::move(profile));
  if (Order_Text) Order_Text->text = std::to_string(order);
}
