/*
 * Turns card lists into rules::Hand sets, lets the rules core search them, and maps the ids found
 * back to cards. HandOf leads in and CardsIn leads out, so the pointers returned are the caller's
 * own cards and nothing is created or owned here. No state is kept between calls.
 */
#include "match/ProjectFinder.h"

#include "match/Card.h"
#include "match/TableRules.h"
#include "rules/Projects.h"

CardList ProjectFinder::GetCardsOfType(const CardList& cards, CardType type) {
  CardList out;
  for (auto* c : cards)
    if (c->CardData.CardType == type) out.push_back(c);
  return out;
}

std::vector<CardList> ProjectFinder::GetCardSeries(const CardList& cards, int minCardsInSeries) {
  std::vector<CardList> series;
  for (rules::Hand run : rules::Runs(HandOf(cards), minCardsInSeries))
    series.push_back(CardsIn(run, cards));
  return series;
}

// The result is mapped through the list that was searched: a Blot mapped through `cards` would
// lose those of its cards that are only in `hand`.
CardList ProjectFinder::GetProjectCards(const CardList& cards, ProjectType type, Contract contract,
                                        const CardList& hand) {
  auto found =
      rules::FindProject(HandOf(cards), type, contract.GameType, contract.HokomType, HandOf(hand));
  // The Blot is looked for in the whole hand.
  return CardsIn(found, type == ProjectType::Blot ? hand : cards);
}

// A type that was not found still gets its entry, with an empty list.
ProjectMap ProjectFinder::GetAvailableProjects(const CardList& baseCards, Contract contract) {
  ProjectMap projects;
  auto found = rules::FindProjects(HandOf(baseCards), contract.GameType, contract.HokomType);
  for (int t = 0; t < kProjectTypeCount; ++t)
    projects[static_cast<ProjectType>(t)] = CardsIn(found[t], baseCards);
  return projects;
}

// Reads the keys alone: a type whose list is empty counts like the others.
ProjectType ProjectFinder::GetStrongestProject(const ProjectMap& projects) {
  rules::ProjectTypes types = 0;
  for (auto& [type, _] : projects) types |= rules::TypeBit(type);
  return rules::StrongestProject(types);
}

int ProjectFinder::ProjectValue(ProjectType type, GameType gameType) {
  return rules::ProjectValue(type, gameType);
}

// A type listed twice is added twice; an empty list gives 0.
int ProjectFinder::CalculateProjectsValue(const std::vector<ProjectType>& projects,
                                          GameType gameType) {
  int sum = 0;
  for (auto type : projects) sum += rules::ProjectValue(type, gameType);
  return sum;
}

CardType ProjectFinder::GetCardTypeOfDomination(const CardList& cards) {
  return rules::DominantSuit(HandOf(cards));
}
