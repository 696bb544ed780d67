// Base of every on-screen element. The canvas is a virtual 1920x1080 area with
// its origin at the centre and y up, the same space as the world, so cards and
// panels share one coordinate system; the SDL layer scales it to the window.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ui {

inline constexpr float kCanvasWidth = 1920;
inline constexpr float kCanvasHeight = 1080;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // lower-left corner and size
  bool Contains(engine::Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

struct PointerEvent {
  engine::Vec2 position;  // canvas coordinates
  engine::Vec2 delta;     // since the previous drag event
};

// Receives pointer input routed to its object (or to a child without a handler).
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

class Widget : public engine::Component {
 public:
  engine::Vec2 size{100, 100};     // unscaled, in canvas units
  engine::Vec2 pivot{0.5f, 0.5f};  // the transform's position is this point of the rect
  bool raycastTarget = true;       // can be hit by the pointer
  int order = 0;                   // drawing layer; higher draws later (on top)

  // The rect in canvas space: position, pivot and lossy scale (rotation ignored).
  Rect WorldRect() const;
};

}  // namespace ui
