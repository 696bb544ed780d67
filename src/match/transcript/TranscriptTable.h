// What a match transcript reads of the table: the card a message is about to
// move and the facts of a round that has just been scored.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "match/MatchEnums.h"

struct TranscriptCard {
  CardType suit = CardType::Bastoni;
  CardValue rank = CardValue::Ace;
};

struct TranscriptRound {
  int dealer = 0;
  GameType contract = GameType::Bas;
  CardType trump = CardType::Bastoni;
  int sheria = -1;  // contract-holding seat, -1 for none
  int doubleFactor = 1;
  bool locked = false;
  std::vector<ProjectType> sheriaProjects;
  std::vector<ProjectType> otherProjects;
  std::array<int, 4> points{};  // each seat's card points, the last trick's 10 included
  std::array<int, 2> totals{};  // match totals: team of seats 0 and 2, then of seats 1 and 3
  int lastWinner = -1;          // seat that won the last trick
};

class TranscriptTable {
 public:
  virtual ~TranscriptTable() = default;
  virtual std::optional<TranscriptCard> DeckCard(int position) const = 0;
  virtual std::optional<TranscriptCard> HandCard(int seat, int position) const = 0;
  // The dealing seat now (read when a round's scoring begins, before the deal passes on).
  virtual int Dealer() const = 0;
  // The round just scored; `dealer` is left to the caller.
  virtual TranscriptRound Round() const = 0;
};
