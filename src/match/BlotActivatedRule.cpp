/*
 * Feeds each trump the seat plays to two conditions, one for the King and one for the Queen, which
 * stay met once seen. When the rule activates, the seat speaks the announcement. A new round
 * resets the rule.
 */
#include "match/BlotActivatedRule.h"

#include "match/Card.h"
#include "match/GameManager.h"
#include "match/MatchTexts.h"
#include "players/Player.h"

namespace {
constexpr float kAnnounceSeconds = 0.5f;
}

BlotActivatedRule::BlotActivatedRule(GameManager& manager, Player& seat)
    : player(seat), manager_(manager) {
  SingleActivation = true;
  InitConditions();
  manager.E_OnRoundStart.Subscribe([this] { Reset(); });
  OnRuleActivated.Subscribe([this] { SayBlot(); });
  player.OnCardPlayed.Subscribe([this](Card* card) { OnCardPlayed(card); });
}

void BlotActivatedRule::InitConditions() {
  king_ = std::make_unique<CardPlayed>(*this);
  queen_ = std::make_unique<CardPlayed>(*this);
  K_CardPlayed = king_.get();
  Q_CardPlayed = queen_.get();
  conditions = {K_CardPlayed, Q_CardPlayed};
}

void BlotActivatedRule::OnCardPlayed(Card* card) {
  auto trump = manager_.HokomType();
  if (manager_.GameType() != GameType::Hokom || !player.Projects.count(ProjectType::Blot) ||
      card->CardData.CardType != trump)
    return;
  // The trump of this round decides, whatever it was when the rule last looked.
  K_CardPlayed->cardData = {trump, CardValue::King, {}};
  Q_CardPlayed->cardData = {trump, CardValue::Queen, {}};
  // King first: its check finds the Queen still missing. When the Queen comes, the King's locked
  // verdict is kept and the Queen's own Process starts the check with both valid. Later trumps
  // start no check, as both are locked.
  K_CardPlayed->Process(card);
  Q_CardPlayed->Process(card);
}

void BlotActivatedRule::SayBlot() {
  player.Say(MatchText("Blot"), false, kAnnounceSeconds);
}
