// A picture: sprite, tint and fill (0..1, drawn from the fill origin).
#pragma once

#include "platform/engine/Handles.h"
#include "platform/ui/Widget.h"

namespace ui {

class Image : public Widget {
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial };

  engine::Sprite sprite;
  engine::Color color = engine::Color::White();
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;
  bool preserveAspect = false;
};

}  // namespace ui
