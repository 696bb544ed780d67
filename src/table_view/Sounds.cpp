/*
 * Turns sound numbers into names for messages, and suits into the calls that announce them.
 */
#include "table_view/Sounds.h"

#include <array>

namespace {
// Indexed by the value of Sounds, so the order must follow the enumeration. Too few entries would
// still compile and leave null pointers at the end.
constexpr std::array<const char*, kSoundCount> kNames = {
    "Hokom",     "San",      "Ashkal",   "Bas",          "HokomThani", "Wala",
    "Bastoni",   "Coppe",    "Spade",    "Denari",       "Warag",      "Awal",
    "Thani",     "Sheria",   "Akah",     "Sawa",         "DoubleOpen", "DoubleLocked",
    "DrawCards", "PlayCard", "BaitTake", "ScoreMenuOpen"};
}  // namespace

std::string SoundName(int sound) {
  if (sound >= 0 && sound < kSoundCount) return kNames[sound];
  // Out-of-range values are named by their number, as an enumeration prints them.
  return std::to_string(sound);
}

// Bastoni is handled after the switch, which makes it the result for a value outside the four
// suits too.
Sounds SuitSound(rules::CardType suit) {
  switch (suit) {
    case rules::CardType::Coppe:
      return Sounds::Coppe;
    case rules::CardType::Spade:
      return Sounds::Spade;
    case rules::CardType::Denari:
      return Sounds::Denari;
    case rules::CardType::Bastoni:
      break;
  }
  return Sounds::Bastoni;
}
