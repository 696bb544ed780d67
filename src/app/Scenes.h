// What the game starts into: the services that live for the whole run, the
// scenes by index (0 start, 1 main menu, 2 match, 3 map), and the first scene.
#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/sdl/Input.h"

namespace app {

// Creates the long-lived services, registers the scenes, routes the keyboard
// (Escape: the in-game menu; typing: the focused field) and starts at scene 0,
// or, with `atTable`, straight at an offline match.
void StartApp(engine::Runtime& runtime, sdl::Input& input, bool atTable);
// Stores the interface language ("ar" or "en"); false when it cannot be stored.
bool SetLanguage(const std::string& code);
// A card the person at the local seat may play now, or nullptr.
engine::GameObject* PlayableCard();
// The button a person who names San when offered and passes on everything else
// taps in the table's open decision menu, or nullptr when none is open.
engine::GameObject* DecisionButton(const engine::Runtime& runtime);
// Whether the score screen is open.
bool RoundOver();
// Whether the match is over (its last score screen is showing or about to).
bool MatchOver();

}  // namespace app
