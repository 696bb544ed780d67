// An organiser's league; two infos with the same code are the same league.
#pragma once

#include <string>

struct AdminLeagueInfo {
  std::string title;
  std::string code;
  std::string image;  // absolute URL
  std::string start_date;
  std::string end_date;
};
