// The desktop game: opens the window, starts straight into an offline match
// and runs the frame loop on the real clock until the window closes (or, with
// a script, until the script ends, on fixed frames as fast as they draw).
#pragma once

#include "app/FrameStats.h"
#include "app/Options.h"

namespace app {

// Returns the process's exit code: 0, or 1 when the window cannot open or a script fails.
int RunApp(const Options& options, FrameStats::Clock::time_point processStart);

}  // namespace app
