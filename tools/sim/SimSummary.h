// Statistics over the played matches, printed as text or as one JSON object.
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <vector>

#include "tools/sim/MatchResult.h"

class SimSummary {
 public:
  void Add(const MatchResult& result);
  // The computer's level of each team (team 0 is seats 0 and 2), shown beside its wins.
  void SetLevels(const std::array<std::string, 2>& levels) { levels_ = levels; }
  int Matches() const { return matches_; }
  const std::vector<MatchResult>& Failures() const { return failures_; }

  void PrintText(std::ostream& out, double wallSeconds) const;
  void PrintJson(std::ostream& out, double wallSeconds) const;

 private:
  int matches_ = 0;
  long rounds_ = 0, thrownIn_ = 0;
  long hokom_ = 0, san_ = 0, ashkal_ = 0;
  long doubled_ = 0, kappoots_ = 0, made_ = 0;
  long wins_[2] = {0, 0};
  long ties_ = 0;
  std::vector<MatchResult> failures_;
  std::array<std::string, 2> levels_{"standard", "standard"};
};
