/*
 * Maps each league kind to its exact upper-case name and back; an unknown name gives nothing, not
 * a default.
 */
#include "backend/LeagueType.h"

std::string LeagueTypeName(LeagueType type) {
  switch (type) {
    case LeagueType::FAST:
      return "FAST";
    case LeagueType::NORMAL:
      return "NORMAL";
  }
  return {};
}

std::optional<LeagueType> LeagueTypeFromName(std::string_view name) {
  if (name == "FAST") return LeagueType::FAST;
  if (name == "NORMAL") return LeagueType::NORMAL;
  return std::nullopt;
}
