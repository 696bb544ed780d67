// The main menu's panel entries, in the order its grid shows them.
#pragma once

#include <vector>

#include "foundation/front/MainMenuEntry.h"

namespace app {

std::vector<MainMenuEntry> MainMenuEntries();

}  // namespace app
