// The translation keys the match code speaks (calls in speech bubbles, score
// titles), in declaration order.
#pragma once

#include <array>

// Names the lookup keys once, so that callers can share one spelling of each.
// LocalizationManager::getLocalizedText compares keys exactly, including case and spaces, and
// returns an empty string when none matches. All gathers the same constants in one array that can
// be walked.
struct LocalizationKeys {
  static constexpr const char* FirstDrawKey = "First Draw";
  static constexpr const char* SecondDrawKey = "Second Draw";
  static constexpr const char* Hokom = "Hokom";
  // The text differs from the member's name: the table is searched for "Hokom Second", and
  // "HokomThani" would not match it.
  static constexpr const char* HokomThani = "Hokom Second";
  static constexpr const char* Hokom_Ensure = "Ensure Hokom";
  static constexpr const char* San = "San";
  static constexpr const char* Ashkal = "Ashkal";
  static constexpr const char* Bas = "Bas";
  static constexpr const char* Wala = "Wala";
  static constexpr const char* Bastoni = "Bastoni";
  static constexpr const char* Coppe = "Coppe";
  static constexpr const char* Spade = "Spade";
  static constexpr const char* Denari = "Denari";
  static constexpr const char* P_400 = "P_400";
  static constexpr const char* P_100 = "P_100";
  static constexpr const char* P_50 = "P_50";
  static constexpr const char* Sara = "Sara";
  static constexpr const char* Blot = "Blot";
  static constexpr const char* Double = "Double";
  static constexpr const char* DoubleOpen = "Double Open";
  static constexpr const char* DoubleLocked = "Double Locked";
  static constexpr const char* Triple = "Triple";
  static constexpr const char* Four = "Four";
  static constexpr const char* Coffee = "Coffee";
  static constexpr const char* GameOver = "Game Over";
  static constexpr const char* NewGame = "New Game";
  // The spaces and the colon at the end belong to the key; a trimmed "Trading Result" is a
  // different key.
  static constexpr const char* TradingResult = "Trading Result : ";
  static constexpr const char* isWin = "is Win";
  static constexpr const char* isLose = "is Losed";
  static constexpr const char* Aka = "Aka";

  // The size is written out, so a new key needs both an entry here and a larger count. With 30
  // left as it is, a 31st entry does not compile, while a count above the number of entries fills
  // the rest with null pointers.
  static constexpr std::array<const char*, 30> All = {
      FirstDrawKey, SecondDrawKey, Hokom,         HokomThani, Hokom_Ensure, San,    Ashkal, Bas,
      Wala,         Bastoni,       Coppe,         Spade,      Denari,       P_400,  P_100,  P_50,
      Sara,         Blot,          Double,        DoubleOpen, DoubleLocked, Triple, Four,   Coffee,
      GameOver,     NewGame,       TradingResult, isWin,      isLose,       Aka};
};
