/*
 * Holding the led suit settles the answer at once; otherwise the whole hand is the start and the
 * trump duties narrow it. A duty that no card can meet is dropped.
 */
#include "rules/LegalCards.h"

namespace rules {

Hand LegalCards(Hand hand, const Trick& trick, int seat, const Contract& contract) {
  const bool hokom = contract.type == GameType::Hokom;
  const Hand trumps = hokom ? hand.OfSuit(contract.trump) : Hand();
  const int partner = PartnerOf(seat);
  if (!trick.Empty()) {
    const Hand suit = hand.OfSuit(trick.Led());
    if (!suit.Empty()) {
      const CardId top = trick.HokomCard();
      const int topValue = top == kNoCard ? 0 : contract.Points(top);
      const bool topByPartner = top != kNoCard && trick.SeatOf(top) == partner;
      if (!hokom || topValue == 0 || topByPartner || trick.Led() != contract.trump) return suit;
      // Against a trump 10 (10 points), a hand with the trump 9, Ace and King must play the 9 (14)
      // or the Ace (11).
      Hand over;
      for (CardId c : suit)
        if (contract.Points(c) >= topValue) over.Add(c);
      return over.Empty() ? suit : over;
    }
  }
  Hand legal = hand;
  const CardId winning = trick.WinningCard(contract.type, contract.trump);
  if (hokom && winning != kNoCard && trick.SeatOf(winning) != partner) {
    Hand must;
    if (contract.IsTrump(winning)) {
      const int winningValue = contract.Points(winning);
      // Strictly higher: over a trump 8 the 7 is no better, both being worth 0, so it creates no
      // duty.
      for (CardId c : trumps)
        if (contract.Points(c) > winningValue) must.Add(c);
    } else {
      must = trumps;
    }
    if (!must.Empty()) legal = must;
  }
  // A hand of trumps alone keeps them, or it would have nothing to lead.
  if (trick.Empty() && contract.LockedLead() && !(hand - hand.OfSuit(contract.trump)).Empty())
    legal = legal - hand.OfSuit(contract.trump);
  return legal;
}

}  // namespace rules
