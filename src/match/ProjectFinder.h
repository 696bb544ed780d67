// Projects of the table's card lists: the rules core finds and values them, this keeps
// them as the cards of the seats' hands.
#pragma once

#include <map>
#include <vector>

#include "match/MatchEnums.h"

class Card;

using CardList = std::vector<Card*>;
// Ordered by type, strongest first: P_400, P_100, P_50, Sara, Blot.
using ProjectMap = std::map<ProjectType, CardList>;

struct Contract {
  ::GameType GameType = ::GameType::Bas;
  CardType HokomType = CardType::Bastoni;
};

class ProjectFinder {
 public:
  static CardList GetCardsOfType(const CardList& cards, CardType type);
  // Every maximal run of at least `minCardsInSeries`, by suit, each from its top card down.
  static std::vector<CardList> GetCardSeries(const CardList& cards, int minCardsInSeries);
  // One project of `type` in `cards`; `hand` is the whole hand (the Blot looks there).
  static CardList GetProjectCards(const CardList& cards, ProjectType type, Contract contract,
                                  const CardList& hand);
  // One entry per type; a card serves in at most one of the first four.
  static ProjectMap GetAvailableProjects(const CardList& baseCards, Contract contract);
  static ProjectType GetStrongestProject(const ProjectMap& projects);
  static int ProjectValue(ProjectType type, ::GameType gameType);
  static int CalculateProjectsValue(const std::vector<ProjectType>& projects, ::GameType gameType);
  // The suit with most cards, ties to the lower suit number.
  static CardType GetCardTypeOfDomination(const CardList& cards);
};
