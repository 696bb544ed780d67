// The league room a player was placed in.
#pragma once

#include <string>

struct JoinLeagueData {
  std::string room_code;
  bool league_started = false;
};
