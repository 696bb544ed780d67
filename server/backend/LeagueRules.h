// How league matches are formed. Players who ask to join a league of one kind
// fill that kind's oldest waiting room, four to a room; the fourth arrival
// starts the room's match. A finished match opens the series' next room for
// the same four players, until the series' length is reached (the client pays
// the prizes at the end).
#pragma once

#include "backend/Records.h"

namespace backend {

inline constexpr int kPlayersPerLeagueRoom = 4;
inline constexpr int kPlayersPerLeagueTeam = 2;  // the winners of a match

constexpr int SeriesLength(LeagueType type) {
  return type == LeagueType::FAST ? 2 : 3;
}

}  // namespace backend
