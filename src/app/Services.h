// The components that live for the whole run and survive every scene load:
// translations, the session state, the backend client, the room controller on
// the network room service with its status box, the quick error box, push
// messages and the timers. Created once, before the first scene.
#pragma once

#include "platform/engine/Runtime.h"

namespace app {

void CreateServices(engine::Runtime& runtime);

}  // namespace app
