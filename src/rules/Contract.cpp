/*
 * Answers from its arguments alone and keeps no state; InDoublingBranch leaves the no-trump
 * contracts to SanDoubleOpen.
 */
#include "rules/Contract.h"

namespace rules {

bool MayBid(GameType bid, int seat, int dealer, int currentDraw, const Contract& contract) {
  switch (bid) {
    case GameType::Hokom:
      return contract.type == GameType::Bas || contract.holder == SeatWrap(seat);
    case GameType::Ashkal:
      // With dealer 0 the second seat allowed is 3, because SeatWrap brings -1 back into 0..3.
      return SeatWrap(seat) == SeatWrap(dealer) || SeatWrap(seat) == SeatWrap(dealer - 1);
    case GameType::Bas:
      // The holder of a Hokom must confirm it or change the contract from the second draw on.
      return !(currentDraw >= 2 && contract.type == GameType::Hokom &&
               contract.holder == SeatWrap(seat));
    case GameType::San:
      return true;
  }
  return false;
}

bool SanDoubleOpen(const Contract& contract, const std::array<int, 2>& totals) {
  // Without this check a holder of -1 would wrap to seat 3 and be read as team 1.
  if (contract.holder < 0) return false;
  int team = TeamOf(contract.holder);
  // Totals of 101 and 100 open the double; 100 and 90 do not.
  return totals[team] > kSanDoubleScore && totals[1 - team] <= kSanDoubleScore;
}

bool InDoublingBranch(const Contract& contract, const std::array<int, 2>& totals) {
  if (contract.type == GameType::Hokom) return contract.confirmed;
  return NoTrump(contract.type) && SanDoubleOpen(contract, totals);
}

}  // namespace rules
