/*
 * Keeps the cards of a trick in playing order and works out its winner and worth from them on
 * demand. Add also maintains the led suit and the highest trump as cards arrive, so these two need
 * no scan. The contract and trump are not stored, so a caller must pass the same ones throughout a
 * trick.
 */
#include "rules/Trick.h"

namespace rules {

void Trick::Add(CardId card, int seat, GameType type, CardType trump) {
  if (Full()) return;
  if (count_ == 0) led_ = SuitOf(card);
  if (type == GameType::Hokom && SuitOf(card) == trump &&
      (hokomCard_ == kNoCard ||
       CardPoints(card, type, trump) >= CardPoints(hokomCard_, type, trump)))
    hokomCard_ = card;
  cards_[count_] = card;
  seats_[count_] = static_cast<int8_t>(seat);
  ++count_;
}

int Trick::SeatOf(CardId card) const {
  for (int i = 0; i < count_; ++i)
    if (cards_[i] == card) return seats_[i];
  return -1;
}

Hand Trick::Cards() const {
  Hand h;
  for (int i = 0; i < count_; ++i) h.Add(cards_[i]);
  return h;
}

CardId Trick::WinningCard(GameType type, CardType trump) const {
  if (count_ == 0) return kNoCard;
  bool anyTrump = false;
  if (type == GameType::Hokom)
    for (int i = 0; i < count_; ++i) anyTrump |= SuitOf(cards_[i]) == trump;
  // A single trump under Hokom shuts out the led suit; other cards cannot win whatever their
  // value.
  CardType winningSuit = anyTrump ? trump : led_;
  CardId best = kNoCard;
  int bestValue = 0;
  for (int i = 0; i < count_; ++i) {
    if (SuitOf(cards_[i]) != winningSuit) continue;
    int value = CardPoints(cards_[i], type, trump);
    // Testing for kNoCard lets a first card worth 0 win, since 0 > 0 fails.
    if (best == kNoCard || value > bestValue) best = cards_[i], bestValue = value;
  }
  return best;
}

int Trick::Points(GameType type, CardType trump) const {
  int sum = 0;
  for (int i = 0; i < count_; ++i) sum += CardPoints(cards_[i], type, trump);
  return sum;
}

}  // namespace rules
