#include "table_view/TableMarks.h"

#include <algorithm>

#include "match/Bait.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "platform/engine/GameObject.h"
#include "players/Player.h"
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
  for (::PlayerUI* view :
       {hub->PlayerUI, hub->PlayerUI_Up, hub->PlayerUI_Right, hub->PlayerUI_Left})
    if (view) view->ShowTurn(view->_player && view->_player == toMove);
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
  const engine::Vec3 scale = led.LossyScale();
  LedCardGlow->size = {L::kCardSize.x * scale.x * L::kLedGlowScale,
                       L::kCardSize.y * scale.y * L::kLedGlowScale};
}

void TableMarks::LightProjects() {
  const auto* gm = GameManager::manager;
  const Player* local = gm ? gm->LocalPlayer : nullptr;
  const bool mayDeclare = local && local->MayDeclareProjects();
  const ProjectMap held = mayDeclare ? local->GetAvailableProjects() : ProjectMap{};
  for (const ProjectButton& p : ProjectButtons) {
    if (!p.button) continue;
    const auto it = held.find(p.type);
    const bool declared =
        local && std::find(local->RegisteredProjects.begin(), local->RegisteredProjects.end(),
                           p.type) != local->RegisteredProjects.end();
    const bool lit = it != held.end() && !it->second.empty() && !declared;
    p.button->interactable = lit;
    if (auto* face = p.button->gameObject().GetComponent<ui::Image>())
      face->color = lit ? L::kProjectLit : engine::Color::White();
  }
}
