// Under Hokom, a seat that plays a non-trump card that is the highest still
// unplayed in its suit announces Aka.
#pragma once

#include <vector>

#include "match/CardConditions.h"
#include "match/GameRule.h"

class GameManager;
class Player;

class AkaRule : public GameRule {
 public:
  // Watches every given seat and resets with the match's round start.
  AkaRule(GameManager& manager, const std::vector<Player*>& players);

  ::StrongestCardCondition* StrongestCardCondition = nullptr;
  ::NotHokomType* NotHokomType = nullptr;

  void SayAka();
  void OnCardPlayed(Card* card);

 protected:
  void InitConditions() override;

 private:
  GameManager& manager_;
  std::unique_ptr<::NotHokomType> notHokom_;
  std::unique_ptr<::StrongestCardCondition> strongest_;
};
