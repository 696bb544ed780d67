// The match controller's side of the game's events.
#pragma once

#include "match/MatchEnums.h"

class Bait;

// All ten events are pure virtual, so an implementer such as GameManager must override each one or
// stay abstract.
class IBlotManager {
 public:
  // Virtual, so deleting an implementer through this interface runs its own destructor.
  virtual ~IBlotManager() = default;
  virtual void OnGameStart() = 0;
  virtual void OnGameFinish() = 0;
  virtual void OnRoundStart() = 0;
  virtual void OnRoundFinish() = 0;
  virtual void OnBaitFinish(Bait* finishedBait) = 0;
  virtual void OnSelectGameType(GameType gameType) = 0;
  virtual void OnPlayerTurnFinish() = 0;
  virtual void OnAllPlayersFinishTurn() = 0;
  virtual void OnFinishDrawCards() = 0;
  virtual void OnGamePhaseChanged(::GamePhase gamePhase) = 0;
};
