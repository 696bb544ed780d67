// The current language's text of a localization key, for what seats say.
#pragma once

#include <string>

#include "rules/Cards.h"

std::string MatchText(const std::string& key);

// The localization key that names a suit.
const char* SuitKey(rules::CardType suit);
