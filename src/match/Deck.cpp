/*
 * Makes one card object per entry of the deck asset and reuses those objects between deals.
 * Recycle and Stow park a card in a slot under its id, and Reset fills the gaps in Cards from
 * these slots, creating an object only where a slot is empty. Cards must therefore be handed back
 * before Reset to be reused.
 */
#include "match/Deck.h"

#include <utility>

#include "economy/Bundle.h"
#include "match/Card.h"
#include "match/TableRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Image.h"
#include "table_view/TableLayout.h"

void Deck::Start() {
  auto* bundle = Bundle::S;
  if (bundle && bundle->CardBackgroundData && !bundle->CardBackgroundData->CardBackground.IsNone())
    FlippedCardSprite = bundle->CardBackgroundData->CardBackground;
  // Runs after the back is chosen, because CreateCard copies FlippedCardSprite into each card.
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
  // Init already flipped the card, but before it had its back picture, so it is flipped again.
  card.Flip();
  card.CardData = data;
  return &card;
}

int Deck::GetRandomCardIndex(rules::RandomStream& stream) const {
  return stream.Range(0, static_cast<int>(Cards.size()));
}

void Deck::Reset() {
  rules::Hand present;
  for (auto* card : Cards) {
    card->Available(true);
    present.Add(IdOf(card->CardData));
  }
  _refilled.clear();
  for (auto& data : DeckData->Cards) {
    if (present.Has(IdOf(data))) continue;
    Card* card = TakeOrCreate(data);
    Cards.push_back(card);
    _refilled.push_back(&card->gameObject());
  }
  // The refilled cards lie under the survivors, in the asset's order.
  gameObject().SetLastChildren(_refilled);
}

void Deck::Recycle(Card* card) {
  // A tween still running would go on moving the card after it is back under the deck.
  gameObject().runtime().KillTweensOf(card->gameObject());
  card->gameObject().SetParent(&gameObject());
  // The card is only parked here; it joins Cards again in Reset.
  _recycled[IdOf(card->CardData)] = card;
}

void Deck::Stow(Card* card) {
  Recycle(card);
  card->gameObject().SetActive(false);
}

Card* Deck::TakeOrCreate(const CardData& data) {
  // Emptying the slot while taking the card keeps one object from being handed out twice.
  Card* card = std::exchange(_recycled[IdOf(data)], nullptr);
  if (!card) return CreateCard(data);
  auto& t = card->transform();
  // Clears the pose left from play, such as the tilt and the 0.7 scale of a card that landed in a
  // trick.
  t.LocalPosition({});
  t.LocalRotation({});
  t.LocalScale(engine::Vec3::One());
  card->ResetLook(FlippedCardSprite);
  if (!card->gameObject().ActiveSelf()) card->gameObject().SetActive(true);
  return card;
}

void Deck::SetCardBack(const engine::Sprite& back) {
  FlippedCardSprite = back;
  // Only the stored back changes; the picture follows at the card's next Flip. Parked cards get
  // the new back from ResetLook when they are taken.
  for (auto* card : Cards) card->FlippedSprite = back;
}
