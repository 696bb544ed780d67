/*
 * Converts the table's enumerations to text and, for card suits and values, back again. Each
 * enumeration has a name table indexed by its numeric value, and the overloads only pick the table
 * for the shared templates.
 */
#include "match/MatchEnums.h"

#include <cstring>
#include <iterator>

namespace {
// Position is meaning in these tables: reordering or inserting a name without changing the
// enumeration shifts every later name.
constexpr const char* kCardTypeNames[] = {"Bastoni", "Coppe", "Spade", "Denari"};
constexpr const char* kCardValueNames[] = {"Ace", "King", "Queen", "Jack", "_10", "_9", "_8",
                                           "_7",  "_6",   "_5",    "_4",   "_3",  "_2"};
constexpr const char* kGamePhaseNames[] = {"DrawCards", "GamePlay"};
constexpr const char* kGameTypeNames[] = {"Hokom", "San", "Ashkal", "Bas"};
constexpr const char* kLockNames[] = {"Open", "Locked"};
constexpr const char* kProjectNames[] = {"P_400", "P_100", "P_50", "Sara", "Blot"};

template <typename E, size_t N>
const char* NameIn(const char* const (&names)[N], E value) {
  // The range check turns a value outside the table into an empty string; for game phases, 1 gives
  // "GamePlay" and 2 gives "".
  auto i = static_cast<int32_t>(value);
  return i >= 0 && i < static_cast<int32_t>(N) ? names[i] : "";
}

template <typename E, size_t N>
bool ParseIn(const char* const (&names)[N], const char* text, E& out) {
  // The match is exact: "_10" gives value 4, while "10" fails and leaves `out` untouched.
  for (size_t i = 0; i < N; ++i)
    if (std::strcmp(names[i], text) == 0) return out = static_cast<E>(i), true;
  return false;
}
}  // namespace

const char* Name(CardType type) {
  return NameIn(kCardTypeNames, type);
}
const char* Name(CardValue value) {
  return NameIn(kCardValueNames, value);
}
const char* Name(GamePhase phase) {
  return NameIn(kGamePhaseNames, phase);
}
const char* Name(GameType type) {
  return NameIn(kGameTypeNames, type);
}
const char* Name(HokomOpenLockedState state) {
  return NameIn(kLockNames, state);
}
const char* Name(ProjectType type) {
  return NameIn(kProjectNames, type);
}

bool Parse(const char* text, CardType& out) {
  return ParseIn(kCardTypeNames, text, out);
}
bool Parse(const char* text, CardValue& out) {
  return ParseIn(kCardValueNames, text, out);
}
