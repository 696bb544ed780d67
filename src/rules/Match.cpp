/*
 * Sums the round scores and marks the match over, for good, at the limit.
 */
#include "rules/Match.h"

namespace rules {

int Match::Winner() const {
  if (totals_[0] == totals_[1]) return -1;
  return totals_[0] > totals_[1] ? 0 : 1;
}

void Match::AddRound(const std::array<int, 2>& score) {
  totals_[0] += score[0];
  totals_[1] += score[1];
  ++rounds_;
  // A tie at 150 also ends it, with Winner at -1.
  if (totals_[0] >= kGameEndScore || totals_[1] >= kGameEndScore) over_ = true;
}

}  // namespace rules
