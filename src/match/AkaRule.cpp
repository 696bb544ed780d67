#include "match/AkaRule.h"

#include "match/GameManager.h"
#include "match/MatchTexts.h"
#include "players/Player.h"

namespace {
constexpr float kAnnounceSeconds = 0.5f;
}

AkaRule::AkaRule(GameManager& manager, const std::vector<Player*>& players) : manager_(manager) {
  InitConditions();
  manager.E_OnRoundStart.Subscribe([this] { Reset(); });
  OnRuleActivated.Subscribe([this] { SayAka(); });
  for (auto* p : players) p->OnCardPlayed.Subscribe([this](Card* card) { OnCardPlayed(card); });
}

void AkaRule::InitConditions() {
  notHokom_ = std::make_unique<::NotHokomType>(*this);
  strongest_ = std::make_unique<::StrongestCardCondition>(*this);
  NotHokomType = notHokom_.get();
  StrongestCardCondition = strongest_.get();
  conditions = {NotHokomType, StrongestCardCondition};
}

void AkaRule::OnCardPlayed(Card* card) {
  if (manager_.GameType() != GameType::Hokom) return;
  // Both verdicts are taken from this card before the one check, so no verdict
  // left over from an earlier card can take part.
  NotHokomType->Judge(card);
  StrongestCardCondition->Judge(card);
  CheckConditions();
  StrongestCardCondition->Remove(card);
}

void AkaRule::SayAka() {
  if (auto* seat = manager_.CurrentPlayer()) seat->Say(MatchText("Aka"), false, kAnnounceSeconds);
}
