// The deck: creates the card objects from the deck asset, hands out random
// positions, and refills itself between rounds keeping the survivors' order.
#pragma once

#include <array>
#include <vector>

#include "match/DeckData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handles.h"
#include "rules/Cards.h"
#include "rules/Random.h"

class Card;

class Deck : public engine::Component {
 public:
  const ::DeckData* DeckData = &::DeckData::Default();
  std::vector<Card*> Cards;
  engine::Sprite FlippedCardSprite;
  bool initialized = false;

  void Init();
  Card* CreateCard(const CardData& data);
  int GetRandomCardIndex(rules::RandomStream& stream) const;
  void Reset();
  // A card of a hand that is thrown in: kept, face down, for the next refill instead of
  // being destroyed and made again (the refill is the same either way).
  void Recycle(Card* card);
  // A card of a trick cleared at the round's end: the same, out of sight until the refill.
  void Stow(Card* card);
  // The table's new card back: for the deck and the cards still in it.
  void SetCardBack(const engine::Sprite& back);

 protected:
  void Start() override;

 private:
  // A recycled card of that data made like new, or a new card.
  Card* TakeOrCreate(const CardData& data);
  std::array<Card*, rules::kCardCount> _recycled{};  // by card id
  std::vector<engine::GameObject*> _refilled;        // the last refill's cards
};
