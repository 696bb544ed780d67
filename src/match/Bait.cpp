#include "match/Bait.h"

#include "match/Card.h"
#include "match/GameManager.h"
#include "match/TableRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Tween.h"
#include "players/Player.h"

namespace {
constexpr float kMoveDuration = 0.4f;
constexpr float kRotateDuration = 0.5f;
constexpr float kLandedScale = 0.7f;
constexpr float kMaxLandingAngle = 30;
// A card stops short of the centre by this share of its way, on its player's side.
constexpr float kShortOfCentre = 0.1f;
}  // namespace

GameType Bait::CurrentGameType() {
  return GameManager::manager ? GameManager::manager->GameType() : GameType::Bas;
}

CardType Bait::CurrentHokomType() {
  return GameManager::manager ? GameManager::manager->HokomType() : CardType::Bastoni;
}

void Bait::AddCard(Card* card, Player* player, std::function<void()> onAnimationFinish) {
  if (static_cast<int>(CardsDic.size()) >= kCardsPerBait || !card) return;
  if (CardsDic.empty()) {
    BaitType = card->CardData.CardType;
    State = BaitState::Open;
  }
  CardsDic.emplace_back(card, player);
  HokomCard = CardOf(Rules().HokomCard());
  bool last = static_cast<int>(CardsDic.size()) == kCardsPerBait;
  // Taken as the fourth card arrives, in message order; how soon its animations end
  // differs between devices.
  if (last) {
    State = BaitState::Closed;
    if (GameManager::manager) GameManager::manager->OnTrickFull(*this);
  }

  auto& cardObject = card->gameObject();
  auto world = cardObject.transform().Position();
  cardObject.SetParent(&gameObject());
  cardObject.transform().Position(world);
  auto centre = transform().Position();
  auto target = centre - (centre - world) * kShortOfCentre;
  engine::tween::Move(cardObject, target, kMoveDuration);
  engine::tween::Scale(cardObject, {kLandedScale, kLandedScale, kLandedScale}, kMoveDuration);
  float angle = engine::Random::Range(-kMaxLandingAngle, kMaxLandingAngle);
  engine::tween::Rotate(
      cardObject, {0, 0, angle}, kRotateDuration,
      [this, player, onAnimationFinish, last] { OnCardLanded(player, onAnimationFinish, last); },
      engine::Space::Local);
}

void Bait::OnCardLanded(Player* player, const std::function<void()>& onAnimationFinish, bool last) {
  if (onAnimationFinish) onAnimationFinish();
  // Each card's own place decides, so cards landing after the fourth was added
  // still end their turns; the fourth shows the scored trick going to its winner.
  if (!last) {
    if (player) player->OnTurnEnd(true);
    return;
  }
  if (_winner) _winner->AddBait(this);
}

rules::Trick Bait::Rules(GameType gameType, CardType hokomType) const {
  rules::Trick trick;
  auto* gm = GameManager::manager;
  for (auto& [card, player] : CardsDic)
    trick.Add(IdOf(card), gm ? gm->GetPlayerIndex(player) : -1, gameType, hokomType);
  return trick;
}

Card* Bait::CardOf(rules::CardId id) const {
  for (auto& [card, _] : CardsDic)
    if (IdOf(card) == id) return card;
  return nullptr;
}

Player* Bait::PlayerOf(const Card* card) const {
  for (auto& [c, p] : CardsDic)
    if (c == card) return p;
  return nullptr;
}

void Bait::SetResult(Player* winner, int value) {
  State = BaitState::Closed;
  _winner = winner;
  _value = value;
}
