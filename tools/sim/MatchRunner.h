// Plays one complete offline match with the real match scene in virtual time,
// under a watchdog: a match that runs past a virtual day, or a table on which
// no room message arrives for several virtual minutes, is a failure, not a hang.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "computer/Level.h"

#include "tools/sim/MatchResult.h"

struct MatchSettings {
  bool allComputer = false;
  std::string transcriptDir;  // empty: keep no transcript file
  double matchLimitSeconds = 24 * 3600.0;
  double stallSeconds = 300;
  std::array<computer::Level, 4> levels{};  // by seat
  computer::Budget budget;                  // of the strong computer
};

MatchResult PlayMatch(uint64_t seed, const MatchSettings& settings);
