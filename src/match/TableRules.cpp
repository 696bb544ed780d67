/*
 * Translates between the table's Card pointers and the rules core's id sets, with IdOf as the link
 * in both directions.
 */
#include "match/TableRules.h"

#include "match/Bait.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "players/Player.h"

// Entries must not be null, as IdOf reads through each pointer.
rules::Hand HandOf(const std::vector<Card*>& cards) {
  rules::Hand hand;
  for (const Card* c : cards) hand.Add(IdOf(c));
  return hand;
}

Card* CardWith(rules::CardId id, const std::vector<Card*>& cards) {
  for (Card* c : cards)
    if (IdOf(c) == id) return c;
  return nullptr;
}

// Walks the hand rather than the list, which gives the id order; ids with no card in the list are
// skipped.
std::vector<Card*> CardsIn(rules::Hand hand, const std::vector<Card*>& cards) {
  std::vector<Card*> out;
  for (rules::CardId id : hand)
    if (Card* c = CardWith(id, cards)) out.push_back(c);
  return out;
}

rules::Contract ContractOf(const GameManager& gm) {
  return gm.Round().GetContract();
}
