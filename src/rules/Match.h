// The match: both teams' totals, the dealer's rotation, and its end after the round in
// which a team reaches 150 bonts (won by the higher total).
#pragma once

#include <array>

#include "rules/Scoring.h"

namespace rules {

inline constexpr int kGameEndScore = 150;

class Match {
 public:
  const std::array<int, 2>& Totals() const { return totals_; }
  int Total(int team) const { return totals_[team]; }
  int Dealer() const { return dealer_; }
  bool Over() const { return over_; }
  int Rounds() const { return rounds_; }
  // The winning team, -1 while the totals are equal.
  int Winner() const;

  // Adds a scored round's bonts; the match ends when a total reaches 150.
  void AddRound(const std::array<int, 2>& score);
  // The next seat deals (after every round, played or thrown in).
  void NextDealer() { dealer_ = SeatWrap(dealer_ + 1); }
  void SetDealer(int seat) { dealer_ = SeatWrap(seat); }
  // For tables that set the totals directly (a test's position).
  void SetTotals(const std::array<int, 2>& totals) { totals_ = totals; }

 private:
  std::array<int, 2> totals_{};
  int dealer_ = 0;
  int rounds_ = 0;
  bool over_ = false;
};

}  // namespace rules
