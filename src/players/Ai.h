// The computer's brain for one seat: contract, doubling and trump choices and
// the card to play, decided at once through the same calls a person's menus use.
#pragma once

#include <vector>

#include "match/MatchEnums.h"
#include "platform/engine/Component.h"

class Card;
class Player;

class Ai : public engine::Component {
 public:
  void Init(Player* player) { _player = player; }

  void SelectGameType();
  bool HasGoodSanCards() const;
  bool HasGoodHokomCards() const;
  // The trump of a second-round Hokom, already sent to the match controller.
  CardType SelectHokomType();
  void MakeDoubleDecision();
  void DecideSanDouble();
  void DecideHokomDouble();
  void PlayCard();
  std::vector<Card*> GetAvailableCards() const;
  void CalculateHighestAndLowestCards(std::vector<Card*>& cards, Card*& strongestCard,
                                      int& strongestCardValue, Card*& lowestCard,
                                      int& lowestCardValue) const;

 private:
  void CallHokom();
  void Pass();
  void Play(Card* card);
  // Whether the contract menu would offer `type` to this seat now.
  bool MayBid(GameType type) const;
  Player* _player = nullptr;
};
