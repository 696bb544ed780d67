// Runs the fast simulator's matches on --threads threads of this process.
#pragma once

#include <functional>

#include "tools/sim/MatchResult.h"
#include "tools/sim/SimOptions.h"

// Calls `onResult` for every match, one call at a time, in no fixed order.
void RunFast(const SimOptions& options, const std::function<void(const MatchResult&)>& onResult);
