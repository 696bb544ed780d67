// The table's cards and contract as the rules core's plain values, and back.
#pragma once

#include <vector>

#include "match/Card.h"
#include "match/CardData.h"
#include "rules/Contract.h"
#include "rules/Round.h"

class GameManager;

// Inline: the hand's sort and the deck's refill ask for every card's id.
inline rules::CardId IdOf(const CardData& data) {
  return rules::MakeCard(data.CardType, data.CardValue);
}
inline rules::CardId IdOf(const Card* card) {
  return IdOf(card->CardData);
}
rules::Hand HandOf(const std::vector<Card*>& cards);
// The card of `cards` with that id, or none.
Card* CardWith(rules::CardId id, const std::vector<Card*>& cards);
// The cards of `cards` in `hand`, in id order (a run from its top card, four of a kind by suit).
std::vector<Card*> CardsIn(rules::Hand hand, const std::vector<Card*>& cards);

// The round's contract as the match controller holds it.
rules::Contract ContractOf(const GameManager& gm);
