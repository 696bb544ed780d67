// The table's computer as specified: it bids rarely and partly at random, doubles by fixed
// percentages, follows by winning the trick when it can and else throwing its lowest card,
// and leads the shown suit or its partner's longest suit. A pure policy: a seat's view
// and a random stream in, a decision out. The partner's longest suit is the one thing it
// reads beyond the view, as specified, and the caller passes it in.
#pragma once

#include "rules/Random.h"
#include "rules/Round.h"

namespace computer {

// True when the hand holds more than 3 Aces and 10s.
bool HasGoodSanCards(rules::Hand hand);
// At least 4 cards of the longest suit, which is the shown suit in the first circuit and
// another suit later.
bool HasGoodHokomCards(rules::Hand hand, int currentDraw, rules::CardType shownSuit);

// The contract bid (Bas to pass); draws three numbers on every call.
rules::GameType ChooseContract(const rules::SeatView& view, rules::RandomStream& stream);
// A double (with its lock state under Hokom) or a pass.
rules::Action ChooseDouble(const rules::SeatView& view, rules::RandomStream& stream);
// The trump of a second-round Hokom: the longest suit other than the shown one.
rules::CardType ChooseHokomType(const rules::SeatView& view);
rules::CardId ChooseCard(const rules::SeatView& view, rules::CardType partnerSuit);

// The decision the view asks for.
rules::Action Decide(const rules::SeatView& view, rules::RandomStream& stream,
                     rules::CardType partnerSuit);

}  // namespace computer
