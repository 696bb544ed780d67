// A table with dealt hands, for the window until the match scene is built.
#pragma once

#include "platform/engine/Runtime.h"

namespace app {

void BuildPreviewTable(engine::Runtime& runtime);

}  // namespace app
