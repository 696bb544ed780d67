/*
 * Maps the two level names to levels and back, and hands each decision to the policy of the level
 * asked for.
 */
#include "computer/Level.h"

#include "computer/StandardPolicy.h"

namespace computer {

// The match is exact and case-sensitive; an unrecognised name gives nullopt, leaving the fallback
// to the caller.
std::optional<Level> LevelNamed(std::string_view name) {
  if (name == "standard") return Level::Standard;
  if (name == "strong") return Level::Strong;
  return std::nullopt;
}

const char* LevelName(Level level) {
  return level == Level::Strong ? "strong" : "standard";
}

rules::Action DecideAt(Level level, const rules::SeatView& view, rules::RandomStream& stream,
                       rules::CardType partnerSuit, const Budget& budget) {
  if (level == Level::Strong) return DecideStrong(view, stream, budget);
  return Decide(view, stream, partnerSuit);
}

}  // namespace computer
