// A VIP room as the backend lists it.
#pragma once

#include <string>
#include <vector>

#include "backend/PlayerProfile.h"

struct RoomInfo {
  std::string room_code;
  int prize_amount = 0;
  int tax = 0;
  int card_cover = 0;   // card-back index
  int table_cover = 0;  // table-background index
  std::vector<PlayerProfilePtr> player_profiles_json;

  const std::vector<PlayerProfilePtr>& Players() const { return player_profiles_json; }
  void Players(std::vector<PlayerProfilePtr> players) { player_profiles_json = std::move(players); }
};
