/*
 * Turns a round's card points, contract, projects and double into bonts for both teams. ScoreRound
 * sums the seats by team, converts only the contract team's points with ToBonts, settles the
 * contract and then the double. Kappoot comes last because it overwrites the scores reached before
 * it.
 */
#include "rules/Scoring.h"

namespace rules {

// Hokom rounds a remainder of 6 up, so 65 gives 6 and 66 gives 7. The other contracts count
// double: 64, 65 and 66 give 12, 13 and 14.
int ToBonts(int points, GameType contract) {
  int q = points / 10, r = points % 10;
  if (contract == GameType::Hokom) return r >= 6 ? q + 1 : q;
  if (r >= 6) return 2 * (q + 1);
  return r == 5 ? 2 * q + 1 : 2 * q;
}

int KappootBonts(GameType contract) {
  switch (contract) {
    case GameType::Hokom:
      return kHokomKappoot;
    case GameType::San:
    case GameType::Ashkal:
      return kNoTrumpKappoot;
    case GameType::Bas:
      break;
  }
  return 0;
}

RoundScore ScoreRound(const RoundInput& in) {
  RoundScore s;
  const int sheria = in.sheria >= 0 ? in.sheria : in.lastWinner;
  const int st = TeamOf(sheria), ot = 1 - st;
  s.sheriaTeam = st;
  for (int seat = 0; seat < kSeatCount; ++seat) s.points[TeamOf(seat)] += in.seatPoints[seat];
  s.baits = s.points;
  if (in.lastWinner >= 0) s.baits[TeamOf(in.lastWinner)] -= kLastTrickBonus;

  const int P = ToBonts(s.points[st], in.contract);
  const int A = ProjectsValue(in.sheriaProjects, in.contract);
  const int B = ProjectsValue(in.otherProjects, in.contract);
  s.projects[st] = A;
  s.projects[ot] = B;
  const int C = NoTrump(in.contract) ? kNoTrumpRound : kHokomRound;
  // The other team gets what is left of C, not its own rounding: in Hokom, 96 and 66 points would
  // round to 10 and 7, one more than 16, so it gets 6.
  const int T1 = A + P, T2 = B + C - P;
  s.made = T1 >= C / 2 && T2 <= T1;
  int sheriaScore = s.made ? T1 : 0, otherScore = s.made ? T2 : C + A + B;

  if (in.doubleFactor > 1) {
    const bool sheriaTakes = sheriaScore >= otherScore;
    const int taken = in.doubleFactor >= kMaxDoubleFactor
                          ? kGameDoubleScore
                          : (sheriaTakes ? sheriaScore : otherScore) * in.doubleFactor;
    sheriaScore = sheriaTakes ? taken : 0;
    otherScore = sheriaTakes ? 0 : taken;
  }
  s.score[st] = sheriaScore;
  s.score[ot] = otherScore;
  // At the top factor the fixed score stands, even when a team has no baits.
  if (in.doubleFactor < kMaxDoubleFactor) {
    for (int team = 0; team < 2; ++team) {
      if (s.baits[team] != 0) continue;
      s.score[team] = 0;
      s.score[1 - team] = KappootBonts(in.contract);
      s.kappoot = true;
      break;
    }
  }
  return s;
}

}  // namespace rules
