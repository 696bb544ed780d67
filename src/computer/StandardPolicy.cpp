/*
 * Turns a seat's view into one action, switching on the decision it asks for. Bids and doubles
 * combine tests of the hand with rolls from the stream, so the order of the draws is part of the
 * result; trump and card choices draw nothing. Card play rests on one sort key: the strongest card
 * has the smallest key, the lowest the largest. Nothing is kept between calls.
 */
#include "computer/StandardPolicy.h"

namespace computer {
using namespace rules;

namespace {
constexpr int kPickCount = 4;
constexpr float kPercent = 100;
constexpr float kPassBelow = 98;
constexpr float kHokomBelow = 5;
constexpr int kGoodSanCards = 3;
constexpr int kGoodHokomSuit = 4;
constexpr int kSanDoubleFrom = 70;
constexpr int kLockedBelow = 70;
constexpr int kKeepLockAbove = 2;

// The roll a Hokom double must reach, rising with the factor already standing: 85 at factor 2, 97
// at 5. An undoubled contract (factor 1) falls to the default, 80.
int HokomDoubleThreshold(int factor) {
  switch (factor) {
    case 2:
      return 85;
    case 3:
      return 90;
    case 4:
      return 95;
    case 5:
      return 97;
    default:
      return 80;
  }
}

// Candidates are sorted trumps first, then by points, highest first; equal points keep
// rank order (Ace first), then the hand's suit order. A smaller key sorts earlier.
int SortKey(CardId c, const Contract& contract) {
  // The weights keep the criteria apart: a trump worth 0 points starts at 10000 and a plain card
  // worth 11 at 18900, so the trump still sorts first.
  return (contract.IsTrump(c) ? 0 : 1) * 10000 + (100 - contract.Points(c)) * 100 +
         RankNumber(c) * 10 + static_cast<int>(SuitOf(c));
}

CardId Strongest(Hand cards, const Contract& contract) {
  CardId best = kNoCard;
  for (CardId c : cards)
    if (best == kNoCard || SortKey(c, contract) < SortKey(best, contract)) best = c;
  return best;
}

// The weakest candidate of the hand's longest suit, else the weakest candidate: the
// computer discards from its longest suit.
CardId Lowest(Hand cards, Hand hand, const Contract& contract) {
  // The longest suit is measured on the whole hand, not on the candidates, so it may hold no
  // candidate at all.
  Hand ds = cards.OfSuit(DominantSuit(hand));
  if (ds.Empty()) ds = cards;
  CardId worst = kNoCard;
  for (CardId c : ds)
    if (worst == kNoCard || SortKey(c, contract) > SortKey(worst, contract)) worst = c;
  return worst;
}
}  // namespace

bool HasGoodSanCards(Hand hand) {
  int count = 0;
  for (CardId c : hand) count += RankOf(c) == CardValue::Ace || RankOf(c) == CardValue::_10;
  return count > kGoodSanCards;
}

bool HasGoodHokomCards(Hand hand, int currentDraw, CardType shownSuit) {
  const CardType dominant = DominantSuit(hand);
  if (hand.CountOf(dominant) < kGoodHokomSuit) return false;
  const bool shown = dominant == shownSuit;
  return currentDraw == 1 ? shown : !shown;
}

GameType ChooseContract(const SeatView& v, RandomStream& stream) {
  auto pick = static_cast<GameType>(stream.Range(0, kPickCount));
  if (NoTrump(pick) && !HasGoodSanCards(v.hand)) pick = GameType::Bas;
  // The computer keeps to the contracts the menu would offer a person in its seat.
  if (!MayBid(pick, v.seat, v.dealer, v.currentDraw, v.contract)) pick = GameType::Bas;
  // The roll stands left of the || so that it is drawn even when the contract is already doubled;
  // swapping the operands would shift every later number of the stream.
  const bool pass = stream.Range(0.f, kPercent) < kPassBelow || v.contract.doubleFactor > 1;
  const float r = stream.Range(0.f, kPercent);
  if (r < kHokomBelow && v.contract.type == GameType::Bas &&
      HasGoodHokomCards(v.hand, v.currentDraw, v.shownSuit))
    return GameType::Hokom;
  // A seat already holding a Hokom repeats it before the pass roll is looked at, so that roll
  // cannot make it drop its own bid.
  if (v.contract.holder == v.seat && v.contract.type == GameType::Hokom) return GameType::Hokom;
  if (pass || pick == GameType::Bas) return GameType::Bas;
  return pick;
}

Action ChooseDouble(const SeatView& v, RandomStream& stream) {
  const Contract& c = v.contract;
  if (NoTrump(c.type)) {
    if (stream.Range(0, static_cast<int>(kPercent)) >= kSanDoubleFrom)
      return Action::Double(c.lock);
    return Action::Pass(Decision::Double);
  }
  if (c.type != GameType::Hokom) return Action::Pass(Decision::Double);
  const int threshold = HokomDoubleThreshold(c.doubleFactor);
  if (HasGoodHokomCards(v.hand, v.currentDraw, v.shownSuit) &&
      stream.Range(0, static_cast<int>(kPercent)) >= threshold) {
    // Drawn even when the standing lock is kept. Up to factor 2 the roll picks the lock, Locked
    // below 70; from factor 3 on the lock stays as it is.
    const int r = stream.Range(0, static_cast<int>(kPercent));
    const auto lock =
        c.doubleFactor > kKeepLockAbove
            ? c.lock
            : (r < kLockedBelow ? HokomOpenLockedState::Locked : HokomOpenLockedState::Open);
    return Action::Double(lock);
  }
  return Action::Pass(Decision::Double);
}

CardType ChooseHokomType(const SeatView& v) {
  CardType best = v.shownSuit;
  int bestCount = 0;
  for (int s = 0; s < kSuitCount; ++s) {
    const auto suit = static_cast<CardType>(s);
    if (suit == v.shownSuit) continue;
    const int count = v.hand.CountOf(suit);
    // While best is still the shown suit, the first other suit is taken even with no cards in it,
    // so the shown suit is never returned. Equal counts keep the earlier suit.
    if (best == v.shownSuit || count > bestCount) best = suit, bestCount = count;
  }
  return best;
}

CardId ChooseCard(const SeatView& v, CardType partnerSuit) {
  const Contract& c = v.contract;
  const Hand hand = v.hand;
  Hand avail = v.legal.Empty() ? hand : v.legal;
  const bool hokom = c.type == GameType::Hokom;
  if (!v.trick.Empty()) {
    const CardId winning = v.trick.WinningCard(c.type, c.trump);
    const int winningValue = winning == kNoCard ? 0 : c.Points(winning);
    const bool winningTrump = winning != kNoCard && c.IsTrump(winning);
    const Hand suitCards = hand.OfSuit(v.trick.Led());
    const Hand trumps = hokom ? hand.OfSuit(c.trump) : Hand();
    const bool trumpLed = v.trick.Led() == c.trump;
    if (!suitCards.Empty()) {
      const CardId strongest = Strongest(suitCards, c);
      // Winning is judged by points and must be strict: equal points count as losing, and the
      // lowest card goes instead. Under Hokom a plain suit cannot beat a trump already winning the
      // trick.
      const bool canWin =
          c.Points(strongest) > winningValue && (!hokom || trumpLed || !winningTrump);
      return canWin ? strongest : Lowest(suitCards, hand, c);
    }
    if (hokom && !trumpLed && !trumps.Empty()) {
      // No trump is winning yet, so the cheapest one is enough.
      if (!winningTrump) return Lowest(trumps, hand, c);
      const CardId strongest = Strongest(trumps, c);
      // Overtrumps only with more points than the winning trump; otherwise falls through to a
      // discard from the legal cards.
      if (c.Points(strongest) > winningValue) return strongest;
    }
    return Lowest(avail, hand, c);
  }
  if (c.HolderTeam(v.seat)) {
    const Hand shown = hand.OfSuit(v.shownSuit);
    if (!shown.Empty()) return Strongest(shown, c);
  } else {
    const Hand all = avail;
    // The holder's opponents avoid leading the shown suit, unless it is all they may play.
    avail = avail - Hand::Suit(v.shownSuit);
    if (avail.Empty()) return Strongest(all, c);
  }
  const Hand own = hand.OfSuit(partnerSuit);
  // The holder's team gets here only when it has no card of the shown suit. Without the partner's
  // suit either, the pick is from all available cards, trumps first.
  return Strongest(own.Empty() ? avail : own, c);
}

Action Decide(const SeatView& v, RandomStream& stream, CardType partnerSuit) {
  switch (v.decision) {
    case Decision::Contract:
      return Action::Bid(ChooseContract(v, stream));
    case Decision::Double:
      return ChooseDouble(v, stream);
    case Decision::HokomType:
      return Action::Trump(ChooseHokomType(v));
    case Decision::Card:
      return Action::Play(ChooseCard(v, partnerSuit));
    case Decision::None:
      break;
  }
  return {};
}

}  // namespace computer
