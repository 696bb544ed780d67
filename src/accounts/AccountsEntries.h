// The main menu's entries for the profile, the leaderboard and the friends: the three
// share one profile screen under the menu's panels, whose store shortcuts lead to the
// store screen built there before them (none: no shortcuts).
#pragma once

#include "foundation/ui/Menu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

Menu& BuildProfileEntry(engine::Runtime& runtime, engine::GameObject& panels);
Menu& BuildLeaderboardEntry(engine::Runtime& runtime, engine::GameObject& panels);
Menu& BuildFriendsEntry(engine::Runtime& runtime, engine::GameObject& panels);
