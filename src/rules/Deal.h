// The deck as an ordered list of cards and the deal drawn from it. Cards travel between
// devices as positions in this list, so its order is part of the rules: a refill keeps
// the cards still in the deck in their order and appends the missing ones in deck order.
#pragma once

#include <array>

#include "rules/Cards.h"
#include "rules/Random.h"

namespace rules {

inline constexpr int kFirstBatch = 3;
inline constexpr int kSecondBatch = 2;
inline constexpr int kFinalBatch = 3;
inline constexpr int kFirstDrawCards = kFirstBatch + kSecondBatch;

class Deck {
 public:
  // All 32 cards in deck order.
  static Deck Full();

  int Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  CardId At(int position) const { return cards_[position]; }
  // -1 when the card is not in the deck.
  int PositionOf(CardId card) const;
  CardId TakeAt(int position);
  // Refill between rounds: survivors keep their order, the rest follow in deck order.
  void Refill();

 private:
  std::array<CardId, kCardCount> cards_{};
  int size_ = 0;
};

// Whether the first card (`cardInBatch` 0) of `seat`'s batch is the shown card: under
// Ashkal for the partner of the seat whose turn it is, under San and a confirmed Hokom for
// that seat itself.
bool ShownCardDue(GameType contract, bool hokomConfirmed, int seat, int currentSeat,
                  int cardInBatch);

struct Draw {
  int position = 0;
  bool shownCard = false;  // the shown card goes out: it leaves the deck's face-up place
};

// The deck position dealt next: the shown card when due (or when it is all that is left),
// otherwise a uniform position other than the shown card's.
Draw DrawPosition(int deckSize, int shownPosition, bool shownDue, RandomStream& stream);

}  // namespace rules
