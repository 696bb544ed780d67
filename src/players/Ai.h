// The computer's brain for one seat: it asks the specified computer's policy for the
// contract, double, trump or card from what the seat sees, and answers through the same
// calls a person's menus use, with the same spoken calls.
#pragma once

#include <optional>

#include "computer/Level.h"
#include "match/MatchEnums.h"
#include "platform/engine/Component.h"
#include "rules/Round.h"

class Player;

class Ai : public engine::Component {
 public:
  void Init(Player* player) { _player = player; }
  // The level this seat plays at, whoever sits in it (the simulator's choice); without one a
  // computer seat plays at the saved level and a person's seat at the specified one.
  void SetLevel(computer::Level level, const computer::Budget& budget) {
    _level = level;
    _budget = budget;
  }

  void SelectGameType();
  // The trump of a second-round Hokom, already sent to the match controller.
  CardType SelectHokomType();
  void MakeDoubleDecision();
  void PlayCard();

 private:
  rules::SeatView View() const;
  bool Strong() const;
  // The strong computer's answer to the decision the seat is asked.
  rules::Action Strongly(rules::Decision decision) const;
  // This seat's computer's own numbers.
  rules::RandomStream& Stream() const;
  void CallHokom();
  void Pass();
  Player* _player = nullptr;
  std::optional<computer::Level> _level;
  computer::Budget _budget;
};
