// The strong computer, a pure policy over a seat's view and the seat's random stream. A
// card: deals of the hidden hands are sampled from what the seat has seen, each is solved
// with every hand open, and the card with the best total score over the samples is played.
// A bid, a double or a second-round trump: whole rounds under each choice are solved over
// sampled final deals; a choice is worth its mean score less a price on its spread (a match
// is a race that thrown-in deals do not move), and a bid must be worth more than passing. The work
// per decision is counted in samples and search nodes, never in time, so a match repeats exactly
// from its seed; a time cap stops a runaway decision only.
#pragma once

#include <cstdint>

#include "rules/Random.h"
#include "rules/Round.h"

namespace computer {

struct Budget {
  int samples = 48;          // deals per decision (per choice compared, when bidding)
  uint64_t nodes = 2500000;  // search nodes per decision
  double seconds = 2;        // safety net only
};
// The default budget with `think` times its samples and nodes (at least one sample).
Budget ThinkBudget(double think);

// The decision the view asks for.
rules::Action DecideStrong(const rules::SeatView& view, rules::RandomStream& stream,
                           const Budget& budget);

}  // namespace computer
