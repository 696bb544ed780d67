/*
 * Controls a card's look and turns the local person's input into plays. A first tap selects the
 * card and a second one plays it, while a drag released higher than it began does both at once.
 * Input is ignored outside the GamePlay phase, and a play also needs the local seat's turn and the
 * card in its hand. Points come from the rules core once rank and contract are known to be in
 * range.
 */
#include "match/Card.h"

#include <algorithm>

#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Tween.h"
#include "players/Player.h"

namespace {
constexpr float kSelectDuration = 0.2f;
constexpr float kDragZ = 100;
}  // namespace

void Card::Start() {
  // Deck runs Init right after adding the component; a second run here would turn a card already
  // shown face down again.
  if (!Initialized) Init();
}

void Card::Init() {
  Initialized = true;
  Image = gameObject().GetComponent<ui::Image>();
  Flip();
}

void Card::Flip() {
  if (Image) Image->sprite = FlippedSprite;
  IsFlipped = true;
}

void Card::ResetLook(const engine::Sprite& back) {
  FlippedSprite = back;
  // The fields and colour are set directly. Available(true) would not clear the grey of a
  // face-down card, and Selected(false) would start tweens that shrink and lower it.
  _available = true;
  _selected = false;
  if (Image) Image->color = engine::Color::White();
  Flip();
}

void Card::Show() {
  if (Image) Image->sprite = CardData.Sprite;
  IsFlipped = false;
}

void Card::Selected(bool selected) {
  _selected = selected;
  auto& t = transform();
  float sign = selected ? 1.f : -1.f;
  // The goal is worked out from the current scale, not a stored rest size: from 1 selecting aims
  // at 1.2, and deselecting from there returns to 1. Repeating the same value would add the step
  // again.
  float scale = t.LocalScale().x + sign * SelectedScalar;
  engine::tween::Scale(gameObject(), {scale, scale, scale}, kSelectDuration);
  auto p = t.Position();
  p.y += sign * SelectedUpDistance;
  engine::tween::Move(gameObject(), p, kSelectDuration);
}

// True also means the manager exists, so the input handlers use it without a null check after this
// one.
bool Card::InPlay() {
  return GameManager::manager && GameManager::manager->GamePhase() == GamePhase::GamePlay;
}

bool Card::Draggable() const {
  auto* gm = GameManager::manager;
  if (!_available || !gm || !gm->LocalPlayer || gm->CurrentPlayer() != gm->LocalPlayer ||
      !gm->LocalPlayer->InPlayTurn())
    return false;
  auto& hand = gm->LocalPlayer->Cards;
  return std::find(hand.begin(), hand.end(), this) != hand.end() && !gm->LocalPlayer->HasPlayed;
}

void Card::OnClicked() {
  auto* gm = GameManager::manager;
  if (!InPlay() || !_available || !gm->LocalPlayer || gm->CurrentPlayer() != gm->LocalPlayer ||
      !gm->LocalPlayer->InPlayTurn())
    return;
  auto* local = gm->LocalPlayer;
  // Only cards of the own hand answer; a tap on a card in a trick or another hand is ignored.
  if (std::find(local->Cards.begin(), local->Cards.end(), this) == local->Cards.end()) return;
  if (local->SelectedCard() == this)
    local->OnPlayCard();
  else
    local->SelectedCard(this);
}

void Card::OnBeginDrag(const ui::PointerEvent& pointer) {
  if (!InPlay()) return;
  startPosition = transform().Position();
  startLocalPosition = transform().LocalPosition();
  startMousePosition = {pointer.position.x, pointer.position.y, 0};
}

void Card::OnDrag(const ui::PointerEvent& pointer) {
  if (!InPlay()) return;
  currentPos = {pointer.position.x, pointer.position.y, kDragZ};
  transform().Position(currentPos);
}

void Card::OnEndDrag(const ui::PointerEvent& pointer) {
  if (!InPlay()) return;
  // Only the pointer's height counts: from y 200 to 260 plays the card, while ending at 200 or
  // lower puts it back. Draggable is asked only here, so a card follows the pointer even when it
  // may not be played.
  if (pointer.position.y > startMousePosition.y && Draggable()) {
    auto* local = GameManager::manager->LocalPlayer;
    local->SelectedCard(this);
    local->OnPlayCard();
  } else {
    CancelDrag();
  }
}

void Card::CancelDrag() {
  transform().Position(startPosition);
  // Written last, so the place relative to the parent wins if the parent moved during the drag.
  transform().LocalPosition(startLocalPosition);
}

int Card::CalculateValue(::GameType gameType, CardType hokomType) const {
  return CalculateValue(CardData, gameType, hokomType);
}

int Card::CalculateValue(const ::CardData& card, ::GameType gameType, CardType hokomType) {
  auto rank = static_cast<int>(card.CardValue);
  auto contract = static_cast<int>(gameType);
  // Ranks beyond the deck and unknown contracts are worth nothing.
  if (rank < 0 || rank >= kDeckRankCount || contract < static_cast<int>(::GameType::Hokom) ||
      contract > static_cast<int>(::GameType::Bas))
    return 0;
  return rules::CardPoints(rules::MakeCard(card.CardType, card.CardValue), gameType, hokomType);
}
