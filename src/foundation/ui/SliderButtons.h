// The "Previous" and "Next" buttons every slider factory puts beside its value.
#pragma once

#include <functional>

#include "platform/engine/Runtime.h"

namespace Orvane::UI {

void AddSliderButtons(engine::Runtime& runtime, engine::GameObject& slider,
                      std::function<void()> previous, std::function<void()> next);

}  // namespace Orvane::UI
