// The shape of a league series and its payouts in money, by league kind: the
// winners of the last match get `win`, the losers `loss`.
#pragma once

#include "backend/LeagueType.h"

struct LeaguePrize {
  int matches;  // matches in a series
  int win, loss;
};

constexpr LeaguePrize LeaguePrizeOf(LeagueType type) {
  return type == LeagueType::NORMAL ? LeaguePrize{3, 12000, 2400} : LeaguePrize{2, 2000, 400};
}
