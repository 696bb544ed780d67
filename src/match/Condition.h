// A condition of a table rule, and its form that judges one object (a card).
#pragma once

#include "match/GameRule.h"

class Condition {
 public:
  explicit Condition(GameRule& rule, bool lockValid = false)
      : gameRule(rule), lockValid(lockValid) {}
  virtual ~Condition() = default;

  GameRule& gameRule;
  // Once valid, stays valid until reset.
  const bool lockValid;

  bool IsValid() const { return _isValid; }
  virtual void Reset() { _isValid = false; }

 protected:
  void SetValid(bool valid) { _isValid = valid; }

 private:
  bool _isValid = false;
};

template <typename T>
class ConditionOf : public Condition {
 public:
  using Condition::Condition;

  // Judges `obj` and, when valid, lets the rule check all its conditions.
  virtual void Process(const T& obj) {
    if (!Judge(obj)) return;
    if (IsValid()) gameRule.CheckConditions();
  }
  // Judges `obj` without checking the rule; false when a locked verdict was kept.
  bool Judge(const T& obj) {
    if (lockValid && IsValid()) return false;
    SetValid(Validate(obj));
    return true;
  }
  virtual bool Validate(const T& obj) = 0;
};
