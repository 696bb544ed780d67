// A table rule: a list of conditions that must all hold; it fires (raising
// OnRuleActivated) when checked with every condition valid.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Event.h"

class Condition;

class GameRule {
 public:
  virtual ~GameRule();
  GameRule(const GameRule&) = delete;
  GameRule& operator=(const GameRule&) = delete;

  std::vector<Condition*> conditions;
  bool SingleActivation = false;
  engine::Event<> OnRuleActivated;

  bool Activated() const { return _activated; }
  virtual bool CheckConditions();
  void Reset();

 protected:
  GameRule() = default;
  // Concrete rules create their conditions here and list them in `conditions`.
  virtual void InitConditions() = 0;

 private:
  bool _activated = false;
};
