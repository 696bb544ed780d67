// Plays one whole match on the rules core with the specified computer in all four seats:
// no engine and no scene, so matches run in threads of one process. The same seed gives
// the same match as the table simulator: the same deal, decisions, scores and totals.
#pragma once

#include <cstdint>
#include <string>

#include "tools/sim/MatchResult.h"

struct FastSettings {
  std::string transcriptDir;  // empty: keep no transcript file
};

MatchResult PlayFastMatch(uint64_t seed, const FastSettings& settings);
