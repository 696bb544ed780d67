// Scene 2, the match: the table views, the match controller, the deck, the
// four seats (networked objects 10..13) and the table's background.
#pragma once

#include "platform/engine/Runtime.h"

inline constexpr int kMatchSceneIndex = 2;

void BuildMatchScene(engine::Runtime& runtime);
