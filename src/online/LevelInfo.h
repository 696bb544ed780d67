// One stake level of quick matches: its name's translation key, the entry fee
// and the prize paid to a winner, in money. The levels are the data file
// assets/stake_levels.json, cheapest first.
#pragma once

#include <string>
#include <vector>

struct LevelInfo {
  std::string LevelNameKey;
  int Price = 0;
  int Gift = 0;
};

// The levels of a file; a missing or malformed file or entry is skipped with a log line.
std::vector<LevelInfo> LoadLevelsInfo(const std::string& path);
// assets/stake_levels.json, read once.
const std::vector<LevelInfo>& DefaultLevelsInfo();
