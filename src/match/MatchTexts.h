// The current language's text of a localization key, for what seats say.
#pragma once

#include <string>
#include <string_view>

#include "rules/Cards.h"

std::string MatchText(std::string_view key);

// The localization key that names a suit.
const char* SuitKey(rules::CardType suit);
