// Under Hokom, a seat holding the Blot announces it when it has played both
// the King and the Queen of trumps; at most once a match.
#pragma once

#include "match/CardConditions.h"
#include "match/GameRule.h"

class GameManager;
class Player;

class BlotActivatedRule : public GameRule {
 public:
  BlotActivatedRule(GameManager& manager, Player& player);

  Player& player;
  CardPlayed* Q_CardPlayed = nullptr;
  CardPlayed* K_CardPlayed = nullptr;

  void SayBlot();
  void OnCardPlayed(Card* card);

 protected:
  void InitConditions() override;

 private:
  GameManager& manager_;
  std::unique_ptr<CardPlayed> king_, queen_;
};
