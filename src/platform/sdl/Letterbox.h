// Fits the 1920x1080 canvas into a window of any size, keeping its shape, with
// bars on the long side, and converts points between the two.
#pragma once

#include "platform/engine/Math.h"

namespace sdl {

class Letterbox {
 public:
  Letterbox(int width, int height);

  float Scale() const { return scale_; }  // screen units per canvas unit
  // The canvas area on the screen: left, top and size in screen units.
  float Left() const { return left_; }
  float Top() const { return top_; }
  float Width() const;
  float Height() const;

  // Screen (origin top-left, y down) to canvas (origin at the centre, y up), and back.
  engine::Vec2 ToCanvas(float screenX, float screenY) const;
  engine::Vec2 ToScreen(engine::Vec2 canvas) const;
  bool InsideCanvas(float screenX, float screenY) const;

 private:
  float scale_;
  float left_;
  float top_;
};

}  // namespace sdl
