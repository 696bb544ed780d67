/*
 * Finds the words seats say in the current language and names suits by their localization keys, so
 * the two functions chain: suit to key, key to text.
 */
#include "match/MatchTexts.h"

#include "foundation/localization/LocalizationKeys.h"
#include "foundation/localization/LocalizationManager.h"

std::string MatchText(std::string_view key) {
  // Without a localization manager (a bare table in tests) the key itself is said.
  if (LocalizationManager::current)
    if (std::string text = LocalizationManager::current->getLocalizedText(key); !text.empty())
      return text;
  // Also reached when the manager returns an empty text.
  return std::string(key);
}

const char* SuitKey(rules::CardType suit) {
  switch (suit) {
    case rules::CardType::Coppe:
      return LocalizationKeys::Coppe;
    case rules::CardType::Spade:
      return LocalizationKeys::Spade;
    case rules::CardType::Denari:
      return LocalizationKeys::Denari;
    case rules::CardType::Bastoni:
      break;
  }
  // Bastoni and any value outside the four cases end here, so every path returns a key.
  return LocalizationKeys::Bastoni;
}
