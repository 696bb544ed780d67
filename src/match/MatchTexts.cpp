#include "match/MatchTexts.h"

#include "foundation/localization/LocalizationManager.h"

std::string MatchText(const std::string& key) {
  // Without a localization manager (a bare table in tests) the key itself is said.
  if (!LocalizationManager::current) return key;
  auto text = LocalizationManager::current->getLocalizedText(key);
  return text.empty() ? key : text;
}
