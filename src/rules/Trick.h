// One trick: up to four cards in the order played, each with its seat. The winner is the
// highest-valued trump, else the highest-valued card of the led suit; among equal values
// the one played first.
#pragma once

#include <array>

#include "rules/Cards.h"

namespace rules {

class Trick {
 public:
  // Ignored once four cards are in.
  void Add(CardId card, int seat, GameType type, CardType trump);

  int Count() const { return count_; }
  bool Empty() const { return count_ == 0; }
  bool Full() const { return count_ == kCardsPerTrick; }
  CardType Led() const { return led_; }
  CardId CardAt(int i) const { return cards_[i]; }
  int SeatAt(int i) const { return seats_[i]; }
  // Under Hokom the highest trump played so far (an equal value lets the newer card in).
  CardId HokomCard() const { return hokomCard_; }
  // The seat that played `card` here, or -1.
  int SeatOf(CardId card) const;
  Hand Cards() const;
  bool operator==(const Trick&) const = default;

  // The card winning so far, kNoCard while empty.
  CardId WinningCard(GameType type, CardType trump) const;
  int Winner(GameType type, CardType trump) const { return SeatOf(WinningCard(type, trump)); }
  int Points(GameType type, CardType trump) const;

 private:
  std::array<CardId, kCardsPerTrick> cards_{};
  std::array<int8_t, kCardsPerTrick> seats_{};
  int count_ = 0;
  CardType led_ = CardType::Bastoni;
  CardId hokomCard_ = kNoCard;
};

}  // namespace rules
