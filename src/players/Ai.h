// The computer's brain for one seat: it asks the specified computer's policy for the
// contract, double, trump or card from what the seat sees, and answers through the same
// calls a person's menus use, with the same spoken calls.
#pragma once

#include "match/MatchEnums.h"
#include "platform/engine/Component.h"
#include "rules/Round.h"

class Player;

class Ai : public engine::Component {
 public:
  void Init(Player* player) { _player = player; }

  void SelectGameType();
  // The trump of a second-round Hokom, already sent to the match controller.
  CardType SelectHokomType();
  void MakeDoubleDecision();
  void PlayCard();

 private:
  rules::SeatView View() const;
  // This seat's computer's own numbers.
  rules::RandomStream& Stream() const;
  void CallHokom();
  void Pass();
  Player* _player = nullptr;
};
