// Projects: runs of one suit (Sara three, P_50 four, P_100 five), four of a kind (P_400
// under no-trump, P_100 under Hokom), the King and Queen of trumps (Blot); finding them
// in a hand, settling which team's projects survive after the first trick, their value.
#pragma once

#include <array>
#include <vector>

#include "rules/Cards.h"

namespace rules {

// The cards of one project of each type found in a hand (empty when none), indexed by type.
using HandProjects = std::array<Hand, kProjectTypeCount>;
// A set of project types, bit t for ProjectType t.
using ProjectTypes = uint8_t;

constexpr ProjectTypes TypeBit(ProjectType type) {
  return static_cast<ProjectTypes>(1u << static_cast<int>(type));
}

// Every maximal run of at least `min` cards, in suit order.
std::vector<Hand> Runs(Hand cards, int min);
// One project of `type` in `cards`; the Blot looks at the whole `hand`.
Hand FindProject(Hand cards, ProjectType type, GameType contract, CardType trump, Hand hand);
// One project per type, each card serving in at most one of the first four.
HandProjects FindProjects(Hand hand, GameType contract, CardType trump);
// The rank number of a project's top card (the comparison of equal types uses it).
inline int TopRank(Hand project) {
  return RankNumber(project.First());
}

int ProjectValue(ProjectType type, GameType contract);
int ProjectsValue(ProjectTypes types, GameType contract);
// The strongest type in the set (Blot for an empty set).
ProjectType StrongestProject(ProjectTypes types);

// What a seat has declared this round: the cards found and the types in declaration order.
struct SeatProjects {
  HandProjects cards{};
  std::array<ProjectType, kProjectTypeCount> registered{};
  int registeredCount = 0;

  bool Registered(ProjectType type) const;
  void Register(ProjectType type);
  void Unregister(ProjectType type);
  // A computer seat declares everything its hand holds.
  void DeclareAll(const HandProjects& found);
  bool operator==(const SeatProjects&) const = default;
};

// One comparison of two projects of the same type, as the table shows it.
struct ProjectComparison {
  bool equalTops = false;
  int winner = -1;  // seat
  Hand cards;       // the winning project
};

// Whether the first of two projects of one strength wins: the higher top card, else the
// seat nearer after the dealer (the dealer first); on equal distances the second wins.
bool FirstProjectWins(Hand p1, int owner1, Hand p2, int owner2, int dealer);

struct ProjectOutcome {
  ProjectTypes sheriaTypes = 0;  // the types each team scores
  ProjectTypes otherTypes = 0;
  std::array<int8_t, kProjectTypeCount> sheriaOwners{};  // the seat whose project of a type counts
  std::array<int8_t, kProjectTypeCount> otherOwners{};
  std::vector<ProjectComparison> comparisons;  // in the order made
};

// Partners' projects of one type keep the stronger; then the team with the strongest
// project keeps all of its own and the other team loses all. Equal tops go to the seat
// nearer after the dealer. Losing seats' declarations are cleared in `seats`.
ProjectOutcome CompareProjects(std::array<SeatProjects, kSeatCount>& seats, int sheria, int dealer);

}  // namespace rules
