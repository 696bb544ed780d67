// The rest of a round solved with every hand open: alpha-beta over the remaining cards on
// bit-set hands, cards of one suit and equal points searched once (they are the same card
// to the rules), the best card of each trick boundary remembered in a transposition table
// keyed by the cards left and the seat to lead. The value is the card points one team
// takes from here on, the last trick's 10 included, with best play on both sides.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "rules/Contract.h"
#include "rules/Scoring.h"
#include "rules/Trick.h"

namespace computer {

// A round's remaining play with every hand seen.
struct OpenDeal {
  std::array<rules::Hand, rules::kSeatCount> hands{};
  rules::Trick trick;  // the cards already in the open trick
  int toPlay = 0;      // the seat to play next
  rules::Contract contract;
};

class DoubleDummy {
 public:
  static constexpr int kTableBits = 18;
  // A table of 2^tableBits positions.
  explicit DoubleDummy(int tableBits = kTableBits);

  // Card points `team` takes from here on with best play on both sides.
  int Solve(const OpenDeal& deal, int team);
  // Whether `team` takes at least `points` from here on (one null-window search).
  bool Reaches(const OpenDeal& deal, int team, int points);
  // How many of the rising `points` `team` reaches from here on, one search each until one
  // fails; the searches share what the table learns of the deal.
  int ReachesHowMany(const OpenDeal& deal, int team, std::initializer_list<int> points);
  // The value of each card the seat to play may play, in `values[card]`; returns those cards.
  rules::Hand SolveEach(const OpenDeal& deal, int team, std::array<int, rules::kCardCount>& values);
  // Whether each card lets `team` reach `points` (1) or not (0), in `values[card]`.
  rules::Hand ReachesEach(const OpenDeal& deal, int team, int points,
                          std::array<int, rules::kCardCount>& values);

  // Searches stop once this many nodes have been searched in all; Aborted() then holds and
  // the values of the aborted search mean nothing.
  void SetNodeLimit(uint64_t limit) { limit_ = limit; }
  uint64_t Nodes() const { return nodes_; }
  bool Aborted() const { return nodes_ > limit_; }
  // The memory the solver holds.
  size_t TableBytes() const { return table_.size() * sizeof(Entry); }

  // The cards the seat to play may play now, as the rules allow them (exposed for tests).
  uint32_t LegalFor(int seat) const;
  void Load(const OpenDeal& deal, int team);

 private:
  struct Entry {
    uint32_t cards = 0;
    uint16_t generation = 0;
    int8_t leader = -1;
    int8_t best = -1;
    uint8_t lower = 0, upper = 0;
  };

  int Search(int alpha, int beta);
  int Exact(int guess);
  // Searches the position after each distinct legal card with `search(points gained)`.
  template <class SearchAfter>
  rules::Hand EachCard(const OpenDeal& deal, int team, std::array<int, rules::kCardCount>& values,
                       SearchAfter search);
  int Ordered(uint32_t legal, int seat, int8_t first, int8_t* moves) const;
  // Whether `card` takes the trick from the card winning it.
  bool Beats(int card, int winner) const;
  void Play(int card);
  void Unplay(int card);

  std::vector<Entry> table_;
  int tableBits_;
  uint16_t generation_ = 0;
  uint64_t nodes_ = 0;
  uint64_t limit_ = UINT64_MAX;

  // The position being searched.
  std::array<uint32_t, rules::kSeatCount> hands_{};
  std::array<int8_t, rules::kCardsPerTrick> trickCards_{};
  std::array<int8_t, rules::kCardsPerTrick> trickSeats_{};
  int count_ = 0, led_ = 0, winning_ = 0, toPlay_ = 0, team_ = 0;
  int trickPoints_ = 0;
  // The contract's tables.
  std::array<uint8_t, rules::kCardCount> points_{};
  std::array<uint32_t, rules::kCardCount> twins_{};  // same suit, same points
  int trump_ = -1;                                   // -1 without trumps
  bool lockedLead_ = false;  // a locked double: no trump lead while another suit is held
  int lockSuit_ = 0;
};

}  // namespace computer
