// The table's sounds: 0-17 are spoken calls (voice channel), 18-21 effects.
#pragma once

#include <cstdint>
#include <string>

#include "rules/Cards.h"

enum class Sounds : int32_t {
  Hokom = 0,
  San = 1,
  Ashkal = 2,
  Bas = 3,
  HokomThani = 4,
  Wala = 5,
  Bastoni = 6,
  Coppe = 7,
  Spade = 8,
  Denari = 9,
  Warag = 10,
  Awal = 11,
  Thani = 12,
  Sheria = 13,
  Akah = 14,
  Sawa = 15,
  DoubleOpen = 16,
  DoubleLocked = 17,
  DrawCards = 18,
  PlayCard = 19,
  BaitTake = 20,
  ScoreMenuOpen = 21,
};

inline constexpr int kSoundCount = 22;
inline constexpr int kFirstEffect = static_cast<int>(Sounds::DrawCards);

// The member name ("PlayCard"), or the number itself for a value outside the enumeration.
std::string SoundName(int sound);
// The call that names a suit.
Sounds SuitSound(rules::CardType suit);

// Voice calls play on the voice channel, the rest on the effects channel.
inline bool IsVoice(Sounds sound) {
  return static_cast<int>(sound) < kFirstEffect;
}
