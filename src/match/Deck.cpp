#include "match/Deck.h"

#include <algorithm>

#include "economy/Bundle.h"
#include "match/Card.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"
#include "table_view/TableLayout.h"

void Deck::Start() {
  auto* bundle = Bundle::S;
  if (bundle && bundle->CardBackgroundData && !bundle->CardBackgroundData->CardBackground.IsNone())
    FlippedCardSprite = bundle->CardBackgroundData->CardBackground;
  if (!initialized) Init();
}

void Deck::Init() {
  initialized = true;
  for (auto& data : DeckData->Cards) Cards.push_back(CreateCard(data));
}

Card* Deck::CreateCard(const CardData& data) {
  auto& object = gameObject().runtime().CreateObject(
      std::string("Card ") + Name(data.CardType) + " " + Name(data.CardValue), &gameObject());
  auto& image = object.AddComponent<ui::Image>();
  image.size = table_layout::kCardSize;
  image.order = table_layout::kOrderCards;
  auto& card = object.AddComponent<Card>();
  if (!card.Initialized) card.Init();
  card.FlippedSprite = FlippedCardSprite;
  card.Flip();
  card.CardData = data;
  return &card;
}

int Deck::GetRandomCardIndex(rules::RandomStream& stream) const {
  return stream.Range(0, static_cast<int>(Cards.size()));
}

void Deck::Reset() {
  std::vector<CardData> missing = DeckData->Cards;
  for (auto* card : Cards) {
    card->Available(true);
    std::erase_if(missing, [card](const CardData& d) { return d.SameCard(card->CardData); });
  }
  for (auto& data : missing) Cards.push_back(CreateCard(data));
}

void Deck::SetCardBack(const engine::Sprite& back) {
  FlippedCardSprite = back;
  for (auto* card : Cards) card->FlippedSprite = back;
}
