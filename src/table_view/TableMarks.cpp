/*
 * Works out, from the match's turn, its current trick and the local hand, what the table
 * highlights, and hands it to the widgets. Update runs three passes that share no state, so their
 * order is free. The turn and project passes compare with what they last showed and skip widgets
 * already right; the glow is placed anew each frame, so it follows a card that still moves.
 */
#include "table_view/TableMarks.h"

#include <algorithm>

#include "match/Bait.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/TableRules.h"
#include "platform/engine/GameObject.h"
#include "players/Player.h"
#include "rules/Projects.h"
#include "table_view/PlayerUI.h"
#include "table_view/ScoreMenu.h"
#include "table_view/TableLayout.h"
#include "table_view/UI_Manager.h"

namespace L = table_layout;

namespace {

void SetActive(engine::GameObject& object, bool active) {
  if (object.ActiveSelf() != active) object.SetActive(active);
}

// The seat to move, or none while no turn runs (dealing, a trick flying, the score screen).
const Player* SeatToMove() {
  const auto* gm = GameManager::manager;
  const auto* hub = UI_Manager::manager;
  if (!gm || gm->GameOver || !gm->TurnRunning()) return nullptr;
  if (hub && hub->ScoreMenu && hub->ScoreMenu->IsOpen()) return nullptr;
  return gm->CurrentPlayer();
}

}  // namespace

void TableMarks::Update() {
  MarkTurn();
  MarkLedCard();
  LightProjects();
}

void TableMarks::MarkTurn() {
  const auto* hub = UI_Manager::manager;
  if (!hub) return;
  const Player* toMove = SeatToMove();
  ::PlayerUI* const views[kViews] = {hub->PlayerUI, hub->PlayerUI_Up, hub->PlayerUI_Right,
                                     hub->PlayerUI_Left};
  for (int i = 0; i < kViews; ++i) {
    ::PlayerUI* view = views[i];
    const bool marked = view && toMove && view->_player == toMove;
    // marked_ starts all false, so without markedOnce_ a seat that is not to move would not be
    // told so on the first pass.
    if (view && (!markedOnce_ || marked != marked_[i])) view->ShowTurn(marked);
    marked_[i] = marked;
  }
  markedOnce_ = true;
}

void TableMarks::MarkLedCard() {
  if (!LedCardGlow) return;
  const auto* gm = GameManager::manager;
  const Bait* trick = gm ? gm->CurrentBait : nullptr;
  // A closed trick is on its way to a pile: nothing leads any more.
  const bool open = trick && !trick->CardsDic.empty() && trick->State != BaitState::Closed &&
                    trick->CardsDic.size() < Bait::kCardsPerBait;
  SetActive(LedCardGlow->gameObject(), open);
  if (!open) return;
  const engine::Transform& led = trick->CardsDic.front().first->transform();
  engine::Transform& glow = LedCardGlow->gameObject().transform();
  glow.Position(led.Position());
  glow.Rotation(led.Rotation());
  // The card's scale in the world, parents included, sizes the glow: at scale 1 it is 136.8 by
  // 200.64.
  const engine::Vec3 scale = led.LossyScale();
  LedCardGlow->size = {L::kCardSize.x * scale.x * L::kLedGlowScale,
                       L::kCardSize.y * scale.y * L::kLedGlowScale};
}

void TableMarks::LightProjects() {
  const auto* gm = GameManager::manager;
  const Player* local = gm ? gm->LocalPlayer : nullptr;
  int lit = 0;
  if (local && local->MayDeclareProjects()) {
    const rules::HandProjects held =
        rules::FindProjects(HandOf(local->Cards), gm->GameType(), gm->HokomType());
    for (int t = 0; t < kProjectTypeCount; ++t)
      if (!held[t].Empty()) lit |= rules::TypeBit(static_cast<ProjectType>(t));
    // A declared type loses its bit, so its button goes dark though the hand still holds the
    // cards.
    for (ProjectType declared : local->RegisteredProjects) lit &= ~rules::TypeBit(declared);
  }
  // The initial -1 equals no set of types, so the first pass writes the buttons even when nothing
  // is lit.
  if (lit == lit_) return;
  lit_ = lit;
  for (const ProjectButton& p : ProjectButtons) {
    if (!p.button) continue;
    const bool on = lit & rules::TypeBit(p.type);
    p.button->interactable = on;
    if (p.face) p.face->color = on ? L::kProjectLit : engine::Color::White();
  }
}
