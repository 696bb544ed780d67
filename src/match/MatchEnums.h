// The enumerations of the table, with the names the log lines print.
#pragma once

#include <cstdint>

#include "rules/Cards.h"

// The rules core owns the game's enumerations; the table uses them under their own names.
using rules::CardType;
using rules::CardValue;
using rules::DoubleType;
using rules::GameType;
using rules::HokomOpenLockedState;
using rules::kDeckRankCount;
using rules::kProjectTypeCount;
using rules::kSuitCount;
using rules::ProjectType;

enum class GamePhase : int32_t { DrawCards = 0, GamePlay = 1 };

enum class BaitState : int32_t { Empty = 0, Open = 1, Closed = 2 };

const char* Name(CardType type);
const char* Name(CardValue value);
const char* Name(GamePhase phase);
const char* Name(GameType type);
const char* Name(HokomOpenLockedState state);
const char* Name(ProjectType type);

// Parses the names above; false when the text is none of them.
bool Parse(const char* text, CardType& out);
bool Parse(const char* text, CardValue& out);
