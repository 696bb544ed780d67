/*
 * Runs a rule's conditions in list order, stopping at the first invalid one; an empty list counts
 * as fulfilled.
 */
#include "match/GameRule.h"

#include "match/Condition.h"

GameRule::~GameRule() = default;

bool GameRule::CheckConditions() {
  if (SingleActivation && _activated) return false;
  _activated = true;
  for (auto* c : conditions) {
    if (!c->IsValid()) {
      _activated = false;
      break;
    }
  }
  if (!_activated) return false;
  OnRuleActivated.Invoke();
  return true;
}

void GameRule::Reset() {
  for (auto* c : conditions) c->Reset();
}
