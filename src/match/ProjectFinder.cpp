#include "match/ProjectFinder.h"

#include <algorithm>

#include "match/Card.h"

namespace {
constexpr int kSaraLength = 3;
constexpr int kP50Length = 4;
constexpr int kP100Length = 5;
constexpr int kFourOfAKind = 4;
// Ranks that make four of a kind, examined in this order.
constexpr CardValue kGroupRanks[] = {CardValue::Ace, CardValue::King, CardValue::Queen,
                                     CardValue::Jack, CardValue::_10};
constexpr int kHokomValues[kProjectTypeCount] = {0, 10, 5, 2, 2};
constexpr int kNoTrumpValues[kProjectTypeCount] = {40, 20, 10, 4, 0};

int Rank(const Card* c) {
  return static_cast<int>(c->CardData.CardValue);
}

CardList FirstGroupOfFour(const CardList& cards) {
  for (auto rank : kGroupRanks) {
    CardList group;
    for (auto* c : cards)
      if (c->CardData.CardValue == rank) group.push_back(c);
    if (static_cast<int>(group.size()) == kFourOfAKind) return group;
  }
  return {};
}

// Among the runs of at least `length`, the lowest `length` cards of the run whose
// kept part has the highest top card (ties to the earlier suit).
CardList LowestOfBestRun(const CardList& cards, int length) {
  CardList best;
  for (auto& run : ProjectFinder::GetCardSeries(cards, length)) {
    CardList kept(run.end() - length, run.end());
    if (best.empty() || Rank(kept.front()) < Rank(best.front())) best = kept;
  }
  return best;
}

bool NoTrump(GameType t) {
  return t == GameType::San || t == GameType::Ashkal;
}
}  // namespace

CardList ProjectFinder::GetCardsOfType(const CardList& cards, CardType type) {
  CardList out;
  for (auto* c : cards)
    if (c->CardData.CardType == type) out.push_back(c);
  return out;
}

std::vector<CardList> ProjectFinder::GetCardSeries(const CardList& cards, int minCardsInSeries) {
  std::vector<CardList> series;
  for (int s = 0; s < kSuitCount; ++s) {
    auto suit = GetCardsOfType(cards, static_cast<CardType>(s));
    std::stable_sort(suit.begin(), suit.end(),
                     [](const Card* a, const Card* b) { return Rank(a) < Rank(b); });
    CardList run;
    for (size_t i = 0; i < suit.size(); ++i) {
      if (!run.empty() && Rank(suit[i]) != Rank(run.back()) + 1) {
        if (static_cast<int>(run.size()) >= minCardsInSeries) series.push_back(run);
        run.clear();
      }
      run.push_back(suit[i]);
    }
    if (!run.empty() && static_cast<int>(run.size()) >= minCardsInSeries) series.push_back(run);
  }
  return series;
}

CardList ProjectFinder::GetProjectCards(const CardList& cards, ProjectType type, Contract contract,
                                        const CardList& hand) {
  bool hokom = contract.GameType == GameType::Hokom;
  switch (type) {
    case ProjectType::P_400:
      return NoTrump(contract.GameType) ? FirstGroupOfFour(cards) : CardList{};
    case ProjectType::P_100: {
      if (hokom) {
        auto group = FirstGroupOfFour(cards);
        if (!group.empty()) return group;
      }
      return LowestOfBestRun(cards, kP100Length);
    }
    case ProjectType::P_50:
      return LowestOfBestRun(cards, kP50Length);
    case ProjectType::Sara:
      return LowestOfBestRun(cards, kSaraLength);
    case ProjectType::Blot: {
      if (!hokom) return {};
      Card* king = nullptr;
      Card* queen = nullptr;
      for (auto* c : hand) {
        if (c->CardData.CardType != contract.HokomType) continue;
        if (c->CardData.CardValue == CardValue::King) king = c;
        if (c->CardData.CardValue == CardValue::Queen) queen = c;
      }
      return king && queen ? CardList{king, queen} : CardList{};
    }
  }
  return {};
}

ProjectMap ProjectFinder::GetAvailableProjects(const CardList& baseCards, Contract contract) {
  ProjectMap projects;
  CardList rest = baseCards;
  for (int t = 0; t < kProjectTypeCount; ++t) {
    auto type = static_cast<ProjectType>(t);
    auto found = GetProjectCards(rest, type, contract, baseCards);
    for (auto* c : found) std::erase(rest, c);
    projects[type] = found;
  }
  return projects;
}

ProjectType ProjectFinder::GetStrongestProject(const ProjectMap& projects) {
  for (int t = 0; t < kProjectTypeCount; ++t)
    if (projects.count(static_cast<ProjectType>(t))) return static_cast<ProjectType>(t);
  return ProjectType::Blot;
}

int ProjectFinder::ProjectValue(ProjectType type, GameType gameType) {
  int t = static_cast<int>(type);
  if (t < 0 || t >= kProjectTypeCount) return 0;
  return gameType == GameType::Hokom ? kHokomValues[t] : kNoTrumpValues[t];
}

int ProjectFinder::CalculateProjectsValue(const std::vector<ProjectType>& projects,
                                          GameType gameType) {
  int sum = 0;
  for (auto type : projects) sum += ProjectValue(type, gameType);
  return sum;
}

CardType ProjectFinder::GetCardTypeOfDomination(const CardList& cards) {
  int best = 0;
  size_t bestCount = 0;
  for (int s = 0; s < kSuitCount; ++s) {
    auto count = GetCardsOfType(cards, static_cast<CardType>(s)).size();
    if (count > bestCount) best = s, bestCount = count;
  }
  return static_cast<CardType>(best);
}
