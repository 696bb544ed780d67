/*
 * Keeps the deck packed in its first size_ slots and chooses what is dealt from it. DrawPosition
 * only names a position; the deck itself changes in TakeAt and Refill.
 */
#include "rules/Deal.h"

namespace rules {

Deck Deck::Full() {
  Deck d;
  for (int c = 0; c < kCardCount; ++c) d.cards_[c] = static_cast<CardId>(c);
  d.size_ = kCardCount;
  return d;
}

int Deck::PositionOf(CardId card) const {
  for (int i = 0; i < size_; ++i)
    if (cards_[i] == card) return i;
  return -1;
}

CardId Deck::TakeAt(int position) {
  CardId card = cards_[position];
  // Closing the gap keeps the order but moves later cards down by one, so a position found earlier
  // may now name another card.
  for (int i = position + 1; i < size_; ++i) cards_[i - 1] = cards_[i];
  --size_;
  return card;
}

void Deck::Refill() {
  Hand present;
  for (int i = 0; i < size_; ++i) present.Add(cards_[i]);
  // A deck of 5, 2 becomes 5, 2, 0, 1, 3, 4, 6 and so on.
  for (CardId c : Hand::All() - present) cards_[size_++] = c;
}

bool ShownCardDue(GameType contract, bool hokomConfirmed, int seat, int currentSeat,
                  int cardInBatch) {
  if (cardInBatch != 0) return false;
  switch (contract) {
    case GameType::Ashkal:
      return seat == PartnerOf(currentSeat);
    case GameType::San:
      return seat == SeatWrap(currentSeat);
    case GameType::Hokom:
      return seat == SeatWrap(currentSeat) && hokomConfirmed;
    case GameType::Bas:
      break;
  }
  return false;
}

Draw DrawPosition(int deckSize, int shownPosition, bool shownDue, RandomStream& stream) {
  // A lone shown card has to go out here, since the redraw below could never find another
  // position.
  if (shownPosition >= 0 && (shownDue || deckSize == 1)) return {shownPosition, true};
  int position = stream.Range(0, deckSize);
  while (shownPosition >= 0 && position == shownPosition) position = stream.Range(0, deckSize);
  return {position, false};
}

}  // namespace rules
