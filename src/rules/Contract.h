// The round's contract and what the bidding allows: which bids a seat may make, and the
// score condition under which a no-trump contract may be doubled.
#pragma once

#include <array>

#include "rules/Cards.h"

namespace rules {

inline constexpr int kMaxDoubleFactor = 5;  // the whole-match double
inline constexpr int kSanDoubleScore = 100;
inline constexpr int kHokomThaniDraw = 3;  // the circuit in which a second-round Hokom is confirmed

struct Contract {
  GameType type = GameType::Bas;
  CardType trump = CardType::Bastoni;
  int holder = -1;  // the seat holding the contract (the last doubler after a double)
  bool confirmed = false;
  bool thani = false;  // a Hokom first bid in the second circuit
  int doubleFactor = 1;
  HokomOpenLockedState lock = HokomOpenLockedState::Open;

  bool IsTrump(CardId card) const { return type == GameType::Hokom && SuitOf(card) == trump; }
  int Points(CardId card) const { return CardPoints(card, type, trump); }
  bool HolderTeam(int seat) const { return holder >= 0 && TeamOf(seat) == TeamOf(holder); }
  // A doubled, locked Hokom: the leader may not lead a trump while holding another suit.
  bool LockedLead() const { return doubleFactor > 1 && lock == HokomOpenLockedState::Locked; }
  bool operator==(const Contract&) const = default;
};

// Whether the contract menu offers `bid` to `seat` in circuit `currentDraw`.
bool MayBid(GameType bid, int seat, int dealer, int currentDraw, const Contract& contract);

// A no-trump contract may be doubled only while its team is above 100 and the other not.
bool SanDoubleOpen(const Contract& contract, const std::array<int, 2>& totals);

// Bidding turns of the holder's opponents are doubling decisions: under a confirmed Hokom,
// or under a no-trump contract open to doubling.
bool InDoublingBranch(const Contract& contract, const std::array<int, 2>& totals);

}  // namespace rules
