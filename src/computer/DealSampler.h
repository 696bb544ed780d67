// Deals of the cards a seat cannot see, consistent with everything it has seen: its own
// hand, the cards played, the suits a seat has shown it lacks, the cards of declared
// projects and the shown card's way. Draws come from the seat's own stream only.
#pragma once

#include <array>

#include "rules/Random.h"
#include "rules/Round.h"

namespace computer {

using Hands = std::array<rules::Hand, rules::kSeatCount>;

// How many cards each seat holds now, from the cards played (play) or the first draw.
std::array<int, rules::kSeatCount> CardsHeld(const rules::SeatView& view);

class DealSampler {
 public:
  // The hands of the play as they stand now.
  static DealSampler ForPlay(const rules::SeatView& view);
  // Every seat's eight cards after the final draw, the shown card going to `shownTo`.
  static DealSampler ForFinalDraw(const rules::SeatView& view, int shownTo);

  // One deal; the seat's own hand (and every known card) is always where it is.
  Hands Draw(rules::RandomStream& stream) const;

 private:
  Hands known_{};
  std::array<int, rules::kSeatCount> need_{};  // cards still to give each seat
  std::array<rules::Hand, rules::kSeatCount> barred_{};
  rules::Hand pool_;
};

}  // namespace computer
