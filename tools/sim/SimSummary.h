// Statistics over the played matches, printed as text or as one JSON object.
#pragma once

#include <iosfwd>
#include <vector>

#include "tools/sim/MatchResult.h"

class SimSummary {
 public:
  void Add(const MatchResult& result);
  int Matches() const { return matches_; }
  const std::vector<MatchResult>& Failures() const { return failures_; }

  void PrintText(std::ostream& out, double wallSeconds) const;
  void PrintJson(std::ostream& out, double wallSeconds) const;

 private:
  int matches_ = 0;
  long rounds_ = 0, thrownIn_ = 0;
  long hokom_ = 0, san_ = 0, ashkal_ = 0;
  long doubled_ = 0, kappoots_ = 0;
  long wins_[2] = {0, 0};
  long ties_ = 0;
  std::vector<MatchResult> failures_;
};
