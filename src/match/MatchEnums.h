// The enumerations of the table, with the names the log lines print.
#pragma once

#include <cstdint>

enum class CardType : int32_t { Bastoni = 0, Coppe = 1, Spade = 2, Denari = 3 };

// Ranks _6 to _2 exist in the enumeration only; the deck holds Ace to _7.
enum class CardValue : int32_t {
  Ace = 0,
  King = 1,
  Queen = 2,
  Jack = 3,
  _10 = 4,
  _9 = 5,
  _8 = 6,
  _7 = 7,
  _6 = 8,
  _5 = 9,
  _4 = 10,
  _3 = 11,
  _2 = 12
};

enum class GamePhase : int32_t { DrawCards = 0, GamePlay = 1 };

enum class GameType : int32_t { Hokom = 0, San = 1, Ashkal = 2, Bas = 3 };

// Names the doubling levels; the level in force travels as the float DoubleFactor (2..5).
enum class DoubleType : int32_t { x2 = 0, x3 = 1, x4 = 2, GameDouble = 3 };

enum class HokomOpenLockedState : int32_t { Open = 0, Locked = 1 };

enum class BaitState : int32_t { Empty = 0, Open = 1, Closed = 2 };

// Lower is stronger.
enum class ProjectType : int32_t { P_400 = 0, P_100 = 1, P_50 = 2, Sara = 3, Blot = 4 };

inline constexpr int kSuitCount = 4;
inline constexpr int kDeckRankCount = 8;
inline constexpr int kProjectTypeCount = 5;

const char* Name(CardType type);
const char* Name(CardValue value);
const char* Name(GamePhase phase);
const char* Name(GameType type);
const char* Name(HokomOpenLockedState state);
const char* Name(ProjectType type);

// Parses the names above; false when the text is none of them.
bool Parse(const char* text, CardType& out);
bool Parse(const char* text, CardValue& out);
