// Scene 1, the main menu: the player's card, the offline and online buttons,
// Settings, Map and Log out, and a grid with one button per entry that opens
// the entry's panel. Roots: "MainMenu" (the screen) and "Panels" (every panel,
// drawn over the screen).
#pragma once

#include <vector>

#include "foundation/front/MainMenuEntry.h"
#include "foundation/front/SettingsMenu.h"
#include "platform/engine/Runtime.h"

class MainMenu;

// `settingsRows` go on the settings screen after its own rows.
MainMenu& BuildMainMenuScene(engine::Runtime& runtime, const std::vector<MainMenuEntry>& entries,
                             const std::vector<SettingsRow>& settingsRows = {});
