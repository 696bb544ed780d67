// One trick on the table: the four cards in the order played with their seats, the led
// suit, the highest trump so far; it animates each card in and then shows the trick going
// to its winner. The round scores it as its fourth card is played.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "match/MatchEnums.h"
#include "platform/engine/Component.h"
#include "rules/Trick.h"

class Card;
class Player;

class Bait : public engine::Component {
 public:
  static constexpr int kCardsPerBait = 4;

  CardType BaitType = CardType::Bastoni;
  BaitState State = BaitState::Empty;
  Card* HokomCard = nullptr;
  // In order of play; the winner's tie-break depends on it.
  std::vector<std::pair<Card*, Player*>> CardsDic;

  void AddCard(Card* card, Player* player, std::function<void()> onAnimationFinish);
  // The result the round gave the full trick.
  void SetResult(Player* winner, int value);

  int Value() const { return _value; }
  Player* Winner() const { return _winner; }
  // The match has taken this trick's result (done once, as the fourth card arrives).
  bool FinishReported() const { return _finishReported; }
  void MarkFinishReported() { _finishReported = true; }
  // The seat that played `card` into this trick, or none.
  Player* PlayerOf(const Card* card) const;

  // The trick as the rules core sees it, under the match's contract or an explicit one.
  rules::Trick Rules() const { return Rules(CurrentGameType(), CurrentHokomType()); }
  rules::Trick Rules(GameType gameType, CardType hokomType) const;

 private:
  void OnCardLanded(Player* player, const std::function<void()>& onAnimationFinish, bool last);
  static GameType CurrentGameType();
  static CardType CurrentHokomType();
  Card* CardOf(rules::CardId id) const;
  int _value = 0;
  Player* _winner = nullptr;
  bool _finishReported = false;
};
