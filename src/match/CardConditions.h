// The conditions the table rules judge a played card with.
#pragma once

#include <vector>

#include "match/CardData.h"
#include "match/Condition.h"

class Card;

// The card is not a trump of the match.
class NotHokomType : public ConditionOf<Card*> {
 public:
  using ConditionOf::ConditionOf;
  bool Validate(Card* const& card) override;
};

// The card is one given card; stays valid once seen.
class CardPlayed : public ConditionOf<Card*> {
 public:
  explicit CardPlayed(GameRule& rule) : ConditionOf(rule, true) {}
  ::CardData cardData;
  bool Validate(Card* const& card) override;
};

// The card is the highest rank still unplayed in its suit (rank order, not trick strength).
class StrongestCardCondition : public ConditionOf<Card*> {
 public:
  explicit StrongestCardCondition(GameRule& rule);
  std::vector<CardValue> BastoniCards, CoppeCards, SpadeCards, DenariCards;

  void Process(Card* const& card) override;
  void Reset() override;
  bool Validate(Card* const& card) override;
  // Forgets the card's rank in its suit.
  void Remove(const Card* card);

 private:
  std::vector<CardValue>& ListOf(CardType type);
  void Refill();
};
