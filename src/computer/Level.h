// The computer's levels: the specified computer (the default) and the strong one.
#pragma once

#include <optional>
#include <string_view>

#include "computer/StrongPolicy.h"

namespace computer {

enum class Level { Standard, Strong };

// "standard" or "strong".
std::optional<Level> LevelNamed(std::string_view name);
const char* LevelName(Level level);

// The decision the view asks of a computer at `level`. `partnerSuit` (the partner's longest
// suit) serves the standard computer only; the budget the strong one only.
rules::Action DecideAt(Level level, const rules::SeatView& view, rules::RandomStream& stream,
                       rules::CardType partnerSuit, const Budget& budget);

}  // namespace computer
