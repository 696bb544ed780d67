// The current language's text of a localization key, for what seats say.
#pragma once

#include <string>

std::string MatchText(const std::string& key);
