// The main menu's entries of online play, each a panel built under `parent`:
// the stakes screen, the VIP rooms (with their creation screen) and the leagues
// (with their waiting screens).
#pragma once

#include "foundation/ui/Menu.h"
#include "platform/engine/Runtime.h"

Menu& BuildStakesMenu(engine::Runtime& runtime, engine::GameObject& parent);
Menu& BuildVipMenu(engine::Runtime& runtime, engine::GameObject& parent);
Menu& BuildLeagueMenu(engine::Runtime& runtime, engine::GameObject& parent);
