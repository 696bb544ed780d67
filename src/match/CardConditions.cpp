/*
 * Gives the verdicts on a played card. The strongest-card check keeps one list of unplayed ranks
 * per suit, whose front is the highest one left. Played ranks are taken out and a reset refills
 * every list.
 */
#include "match/CardConditions.h"

#include <algorithm>
#include <array>

#include "match/Card.h"
#include "match/GameManager.h"

bool NotHokomType::Validate(Card* const& card) {
  auto trump = GameManager::manager ? GameManager::manager->HokomType() : CardType::Bastoni;
  return card->CardData.CardType != trump;
}

bool CardPlayed::Validate(Card* const& card) {
  return card->CardData.SameCard(cardData);
}

StrongestCardCondition::StrongestCardCondition(GameRule& rule) : ConditionOf(rule) {
  Refill();
}

std::vector<CardValue>& StrongestCardCondition::ListOf(CardType type) {
  switch (type) {
    case CardType::Coppe:
      return CoppeCards;
    case CardType::Spade:
      return SpadeCards;
    case CardType::Denari:
      return DenariCards;
    default:
      return BastoniCards;
  }
}

void StrongestCardCondition::Refill() {
  // Every rank of a suit in rank order, copied in at every deal.
  static const auto kRanks = [] {
    std::array<CardValue, kDeckRankCount> ranks{};
    // Rank number 0 comes first, so a lower number counts as higher in these lists.
    for (int r = 0; r < kDeckRankCount; ++r) ranks[r] = static_cast<CardValue>(r);
    return ranks;
  }();
  for (auto* list : {&BastoniCards, &CoppeCards, &SpadeCards, &DenariCards})
    list->assign(kRanks.begin(), kRanks.end());
}

bool StrongestCardCondition::Validate(Card* const& card) {
  auto& list = ListOf(card->CardData.CardType);
  return !list.empty() && list.front() == card->CardData.CardValue;
}

void StrongestCardCondition::Process(Card* const& card) {
  ConditionOf::Process(card);
  // Removal has to follow the judging: a card whose rank is already gone could never match the
  // front. With ranks 0, 1 and 2 left, playing 1 fails and removes it, then 0 passes, and then 2
  // is the front.
  Remove(card);
}

void StrongestCardCondition::Remove(const Card* card) {
  // Erasing a rank that is no longer listed changes nothing.
  std::erase(ListOf(card->CardData.CardType), card->CardData.CardValue);
}

void StrongestCardCondition::Reset() {
  ConditionOf::Reset();
  Refill();
}
