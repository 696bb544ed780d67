// What features add to the main menu: its panel entries, in the order its grid
// shows them, and rows of its settings screen.
#pragma once

#include <vector>

#include "foundation/front/MainMenuEntry.h"
#include "foundation/front/SettingsMenu.h"

namespace app {

std::vector<MainMenuEntry> MainMenuEntries();
std::vector<SettingsRow> SettingsRows();

}  // namespace app
