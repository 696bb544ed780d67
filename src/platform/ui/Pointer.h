// Routes pointer input to the topmost widget under it, the way a touch screen
// delivers taps and drags. The SDL layer and tests both feed it.
#pragma once

#include <vector>

#include "platform/engine/Runtime.h"
#include "platform/ui/Widget.h"

namespace ui {

// Every active widget in drawing order: by `order`, then depth-first tree order.
std::vector<Widget*> DrawOrder(const engine::Runtime& runtime);

// Topmost active raycast target at `p`, or nullptr.
Widget* HitTest(const engine::Runtime& runtime, engine::Vec2 p);

// The handler for a hit: on the widget's object or its nearest ancestor.
PointerHandler* HandlerFor(Widget* hit);

class Pointer {
 public:
  // A press and release at one place. Returns the object that handled it.
  static engine::GameObject* Tap(engine::Runtime& runtime, engine::Vec2 p);
  static engine::GameObject* BeginDrag(engine::Runtime& runtime, engine::Vec2 p);
  static void Drag(engine::Vec2 p);
  static void EndDrag(engine::Vec2 p);
  static bool Dragging();
  static void Cancel();
};

}  // namespace ui
