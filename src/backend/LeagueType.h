// Kinds of league run; the member name is what the backend receives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class LeagueType { FAST = 0, NORMAL = 1 };

std::string LeagueTypeName(LeagueType type);
std::optional<LeagueType> LeagueTypeFromName(std::string_view name);
