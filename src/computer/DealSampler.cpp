/*
 * Deals the unseen cards at random to the seats that still need them. ForPlay and ForFinalDraw
 * sort what a seat knows into known_, need_, barred_ and pool_, and Draw then fills copies of the
 * known hands, so one sampler can give many deals. A card belongs either to a known hand or to the
 * pool, never to both.
 */
#include "computer/DealSampler.h"

#include <algorithm>

namespace computer {
using namespace rules;

namespace {
// A greedy deal can paint itself into a corner under many voids; it starts again.
constexpr int kAttempts = 32;

Hand Declared(const SeatProjects& p) {
  Hand cards;
  for (int i = 0; i < p.registeredCount; ++i)
    cards = cards | p.cards[static_cast<int>(p.registered[i])];
  return cards;
}
}  // namespace

std::array<int, kSeatCount> CardsHeld(const SeatView& v) {
  std::array<int, kSeatCount> held{};
  if (v.shownCard != kNoCard) {
    held.fill(kFirstDrawCards);
    return held;
  }
  // The open trick's cards are among those played, so they are taken off first. With 10 played and
  // 2 on the table, (10 - 2) / 4 = 2 tricks are done: each seat holds 6, and the two that have
  // already played hold 5.
  const int tricksDone = (v.played.Count() - v.trick.Count()) / kCardsPerTrick;
  held.fill(kHandSize - tricksDone);
  for (int i = 0; i < v.trick.Count(); ++i) --held[v.trick.SeatAt(i)];
  return held;
}

DealSampler DealSampler::ForPlay(const SeatView& v) {
  DealSampler d;
  const auto held = CardsHeld(v);
  Hand seen = v.hand | v.played;
  for (int s = 0; s < kSeatCount; ++s) {
    if (s == v.seat) continue;
    Hand known = Declared(v.declared[s]);
    if (v.shownTo == s && v.dealtShown != kNoCard) known.Add(v.dealtShown);
    // Cards already played, or in the viewer's own hand, are no longer unseen cards of that seat.
    known = known - seen;
    d.known_[s] = known;
  }
  // Known cards must leave the pool too, or Draw could deal them a second time.
  for (int s = 0; s < kSeatCount; ++s) seen = seen | d.known_[s];
  d.known_[v.seat] = v.hand;
  for (int s = 0; s < kSeatCount; ++s) {
    d.need_[s] = s == v.seat ? 0 : std::max(0, held[s] - d.known_[s].Count());
    // One card of a suit in lacks bars the seat from the whole suit.
    Hand barred;
    for (int suit = 0; suit < kSuitCount; ++suit)
      if (!(v.lacks[s] & Hand::Suit(static_cast<CardType>(suit))).Empty())
        barred = barred | Hand::Suit(static_cast<CardType>(suit));
    d.barred_[s] = barred;
  }
  d.pool_ = Hand::All() - seen;
  return d;
}

DealSampler DealSampler::ForFinalDraw(const SeatView& v, int shownTo) {
  DealSampler d;
  const CardId shown = v.shownCard != kNoCard ? v.shownCard : v.dealtShown;
  d.known_[v.seat] = v.hand;
  if (shown != kNoCard) d.known_[shownTo].Add(shown);
  // The needs add up to the pool. With five cards in the own hand and the shown card going to
  // another seat, they are 3, 7, 8 and 8, together 26 = 32 - 5 - 1.
  for (int s = 0; s < kSeatCount; ++s) d.need_[s] = kHandSize - d.known_[s].Count();
  d.pool_ = Hand::All() - v.hand;
  if (shown != kNoCard) d.pool_.Remove(shown);
  return d;
}

Hands DealSampler::Draw(RandomStream& stream) const {
  CardId order[kCardCount];
  int n = 0;
  for (CardId c : pool_) order[n++] = c;
  // Cards fewer seats may take are dealt first.
  auto choices = [this](CardId c) {
    // Counts by the needs at the start, not those left during the deal. A card only one seat may
    // take gives 1 and goes before a card open to three.
    int count = 0;
    for (int s = 0; s < kSeatCount; ++s) count += need_[s] > 0 && !barred_[s].Has(c);
    return count;
  };
  bool barred = false;
  for (int s = 0; s < kSeatCount; ++s) barred |= need_[s] > 0 && !barred_[s].Empty();
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    // A full shuffle comes first, and the stable sort keeps its order among cards with equally
    // many choices.
    for (int i = n - 1; i > 0; --i) std::swap(order[i], order[stream.Range(0, i + 1)]);
    if (barred)
      std::stable_sort(order, order + n,
                       [&](CardId a, CardId b) { return choices(a) < choices(b); });
    Hands hands = known_;
    auto need = need_;
    bool stuck = false;
    for (int i = 0; i < n && !stuck; ++i) {
      const CardId c = order[i];
      int total = 0;
      for (int s = 0; s < kSeatCount; ++s)
        if (!barred_[s].Has(c) || attempt == kAttempts - 1) total += need[s];
      if (total == 0) {
        stuck = true;
        break;
      }
      // A seat's chance is its share of the cards still needed. With needs 2, 1 and 3, r runs from
      // 0 to 5: 0 and 1 pick the first seat, 2 the second, 3 to 5 the third.
      int r = stream.Range(0, total);
      for (int s = 0; s < kSeatCount; ++s) {
        // The last attempt ignores the bars, so they alone cannot keep a deal from being
        // completed.
        if (barred_[s].Has(c) && attempt != kAttempts - 1) continue;
        if (r < need[s]) {
          hands[s].Add(c);
          --need[s];
          break;
        }
        r -= need[s];
      }
    }
    if (!stuck) return hands;
  }
  return known_;
}

}  // namespace computer
