// Plays one whole match on the rules core with a computer in every seat (the specified one unless
// told): no engine and no scene, so matches run in threads of one process. The same seed gives the
// same match as the table simulator: the same deal, decisions, scores and totals.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "computer/Level.h"

#include "tools/sim/MatchResult.h"

struct FastSettings {
  std::string transcriptDir;                                // empty: keep no transcript file
  std::array<computer::Level, rules::kSeatCount> levels{};  // by seat
  computer::Budget budget;                                  // of the strong computer
};

MatchResult PlayFastMatch(uint64_t seed, const FastSettings& settings);
