/*
 * Turns a widget's position, pivot and scale into a rect, using absolute scale so that a mirrored
 * widget keeps a positive size.
 */
#include "platform/ui/Widget.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace ui {

Rect Widget::WorldRect() const {
  const engine::Vec3 p = transform().Position();
  const engine::Vec3 s = transform().LossyScale();
  const float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
  return {p.x - pivot.x * w, p.y - pivot.y * h, w, h};
}

}  // namespace ui
