// A seat's side of the game's events.
#pragma once

class IBlotPlayer {
 public:
  virtual ~IBlotPlayer() = default;
  virtual void OnTurnStart() = 0;
  virtual void OnTurnEnd(bool send) = 0;
  virtual void OnSelectCard() = 0;
  virtual void OnPlayCard() = 0;
  virtual void OnProjectComplete() = 0;
  virtual void OnRoundStart() = 0;
  virtual void OnRoundFinish() = 0;
};
