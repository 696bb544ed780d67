// The score of a round in bonts, reckoned in contract-team terms so that every device
// settles it alike: card points to bonts, the contract check, projects, doubling (the
// higher side takes it all, equal scores to the contract team) and Kappoot.
#pragma once

#include <array>

#include "rules/Cards.h"
#include "rules/Contract.h"
#include "rules/Projects.h"

namespace rules {

inline constexpr int kLastTrickBonus = 10;
inline constexpr int kHokomRound = 16;
inline constexpr int kNoTrumpRound = 26;
inline constexpr int kGameDoubleScore = 152;
inline constexpr int kHokomKappoot = 25;
inline constexpr int kNoTrumpKappoot = 44;

// Bonts of a team's card points.
int ToBonts(int points, GameType contract);
int KappootBonts(GameType contract);

struct RoundInput {
  GameType contract = GameType::Bas;
  int sheria = -1;  // the contract holder; without one the last trick's winner stands in
  int doubleFactor = 1;
  std::array<int, kSeatCount> seatPoints{};  // card points won, the last trick's 10 included
  int lastWinner = -1;
  ProjectTypes sheriaProjects = 0, otherProjects = 0;
};

// By team (team 0 is seats 0 and 2).
struct RoundScore {
  std::array<int, 2> points{};    // card points, the last trick's 10 included
  std::array<int, 2> baits{};     // card points without the last trick's 10
  std::array<int, 2> projects{};  // project bonts
  std::array<int, 2> score{};     // the bonts the round gives
  int sheriaTeam = 0;
  bool made = false;     // the contract team made its contract
  bool kappoot = false;  // a team took no trick points
};

RoundScore ScoreRound(const RoundInput& round);

}  // namespace rules
