// What one simulated match yields, and its one-line form on a worker's pipe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "match/transcript/MatchTranscript.h"

struct MatchResult {
  uint64_t seed = 0;
  int rounds = 0;
  int thrownIn = 0;
  int hokom = 0, san = 0, ashkal = 0;
  int doubled = 0;  // rounds played with a double factor above 1
  int kappoots = 0;
  int made = 0;     // rounds whose contract team made its contract
  int winner = -1;  // team 0 (seats 0 and 2), 1, or -1 for equal totals
  double virtualSeconds = 0;
  bool failed = false;
  std::string failure;  // reason and the last transcript lines
};

// Counts one scored round into the match's result.
void CountRound(MatchResult& result, const ScoredRound& round);

std::string EncodeResult(const MatchResult& result);
std::optional<MatchResult> DecodeResult(const std::string& line);
